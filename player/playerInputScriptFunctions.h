#ifndef HX_PLAYER_INPUT_SCRIPT_FUNCTIONS_H
#define HX_PLAYER_INPUT_SCRIPT_FUNCTIONS_H

namespace irr
{
class IScriptEngine;
}

//! The player's input functions: the key and mouse functions it calls on events, the cursor,
//! the screen's size and emulated keys.
void registerInputScriptFunctions(irr::IScriptEngine* engine);

#endif
