#ifndef HX_PLAYER_GAME_SCRIPT_FUNCTIONS_H
#define HX_PLAYER_GAME_SCRIPT_FUNCTIONS_H

namespace irr
{
class IScriptEngine;
}

//! The player's functions for game objects: physics velocities, the static physics geometry
//! and commands to game characters.
void registerGameScriptFunctions(irr::IScriptEngine* engine);

#endif
