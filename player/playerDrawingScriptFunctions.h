#ifndef HX_PLAYER_DRAWING_SCRIPT_FUNCTIONS_H
#define HX_PLAYER_DRAWING_SCRIPT_FUNCTIONS_H

namespace irr
{
class IScriptEngine;
}

//! The player's 2D drawing functions, which draw only while the frame functions run.
void registerDrawingScriptFunctions(irr::IScriptEngine* engine);

#endif
