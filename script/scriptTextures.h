#ifndef HX_SCRIPT_TEXTURES_H
#define HX_SCRIPT_TEXTURES_H

#include "script/IScriptEngine.h"

#include <ITexture.h>
#include <irrString.h>

//! The driver's texture of that name, else the image file of that name decoded by the
//! program's own decoders; null when there is neither or the image is refused (logged).
irr::video::ITexture* getScriptTexture(irr::IScriptEngine* engine, const irr::core::stringc& name);

#endif
