#ifndef HX_PLAYER_PROGRAM_SCRIPT_FUNCTIONS_H
#define HX_PLAYER_PROGRAM_SCRIPT_FUNCTIONS_H

namespace irr
{
class IScriptEngine;
}

//! The player's functions for the program as a whole: the console, ending, Escape, full screen,
//! the game timer, achievements, variables, scene and document switches and action lists.
void registerProgramScriptFunctions(irr::IScriptEngine* engine);

#endif
