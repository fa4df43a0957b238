#ifndef HX_SCRIPT_DRAWING_NATIVES_H
#define HX_SCRIPT_DRAWING_NATIVES_H

// The natives behind the engine's own functions for textures and node materials, each named
// as the script sees it.

#include <irrTypes.h>

namespace irr
{
class IScriptEngine;
}

irr::s32 hxpLoadTexture(irr::IScriptEngine* engine);
irr::s32 hxpGetTextureWidth(irr::IScriptEngine* engine);
irr::s32 hxpGetTextureHeight(irr::IScriptEngine* engine);
irr::s32 hxpSaveTexture(irr::IScriptEngine* engine);

irr::s32 hxpGetSceneNodeMaterialCount(irr::IScriptEngine* engine);
irr::s32 hxpGetSceneNodeMaterialProperty(irr::IScriptEngine* engine);
irr::s32 hxpSetSceneNodeMaterialProperty(irr::IScriptEngine* engine);

#endif
