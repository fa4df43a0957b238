#ifndef HX_VESK_SCRIPT_ACTION_KINDS_H
#define HX_VESK_SCRIPT_ACTION_KINDS_H

//! Adds the script actions to those action lists make, unless they are there already. Called
//! by the player at start-up, before it reads a document.
void registerScriptActionKinds();

#endif
