#ifndef HX_PLAYER_NETWORK_SCRIPT_FUNCTIONS_H
#define HX_PLAYER_NETWORK_SCRIPT_FUNCTIONS_H

namespace irr
{
class IScriptEngine;
}

//! The script functions behind hxpDoHTTPRequest: hxpDoHTTPRequestImpl (url) starts a request of
//! the player's network object and answers its id, hxpCancelHTTPRequest (id) stops one and
//! drops its callback.
void registerNetworkScriptFunctions(irr::IScriptEngine* engine);

#endif
