#ifndef HX_PLAYER_EXTENSION_SCRIPT_FUNCTIONS_H
#define HX_PLAYER_EXTENSION_SCRIPT_FUNCTIONS_H

namespace irr
{
class IScriptEngine;
}

//! hxpRegisterBehaviorEventReceiver (mouse, keys): tells the behaviour written in script whose
//! instance is being made which input it takes.
void registerExtensionScriptFunctions(irr::IScriptEngine* engine);

#endif
