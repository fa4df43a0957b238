#ifndef HX_SCRIPT_PLAYER_FUNCTIONS_H
#define HX_SCRIPT_PLAYER_FUNCTIONS_H

namespace irr
{
class IScriptEngine;
}

//! What the player adds to its script engine once it exists: its functions, then the preludes
//! for frame functions, HTTP callbacks and shader callbacks.
void installPlayerScriptFunctions(irr::IScriptEngine* engine);

#endif
