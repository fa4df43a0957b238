#ifndef HX_PLAYER_RENDER_TARGET_SCRIPT_FUNCTIONS_H
#define HX_PLAYER_RENDER_TARGET_SCRIPT_FUNCTIONS_H

namespace irr
{
class IScriptEngine;
}

//! The player's functions that draw the scene again: into a node's texture, twice side by side
//! through two cameras, and into a screenshot file.
void registerRenderTargetScriptFunctions(irr::IScriptEngine* engine);

#endif
