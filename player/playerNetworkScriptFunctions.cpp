/*
 * Two script functions for HTTP requests through the player's network support object.
 * doHttpRequest starts a request with the player passed along and returns its id to the script.
 * cancelHttpRequest stops a request by id and calls back into script to remove its stored
 * callback. Both copy what they need out of getParameters and drop it before acting.
 */
#include "player/playerNetworkScriptFunctions.h"

#include "net/INetworkSupport.h"
#include "player/CPlayer.h"
#include "script/IScriptEngine.h"

#include <IAttributes.h>

using namespace irr;

namespace
{

s32 doHttpRequest(IScriptEngine* engine)
{
	CPlayer* player = CPlayer::getInstance();
	net::INetworkSupport* network = player ? player->getNetworkSupport() : 0;
	io::IAttributes* arguments = engine->getParameters();
	const core::stringc url = arguments->getAttributeCount() > 0 ? arguments->getAttributeAsString(0) : core::stringc();
	// The parameters object is dropped here, after the url has been copied out.
	arguments->drop();
	// With no network or an empty url, no return value is set.
	if (network && !url.empty())
		engine->setReturnValue(network->makeRequest(url.c_str(), player));
	return 0;
}

s32 cancelHttpRequest(IScriptEngine* engine)
{
	CPlayer* player = CPlayer::getInstance();
	net::INetworkSupport* network = player ? player->getNetworkSupport() : 0;
	io::IAttributes* arguments = engine->getParameters();
	const bool oneArgument = arguments->getAttributeCount() == 1;
	const s32 id = oneArgument ? arguments->getAttributeAsInt(0) : 0;
	arguments->drop();
	// Only a call with exactly one argument cancels; any other count does nothing.
	if (!network || !oneArgument)
		return 0;
	network->cancelRequest(id);
	// A cancelled request never calls back: its callback leaves the script's table.
	engine->callFunction("hxpTakeHTTPCallbackImpl", id);
	return 0;
}

} // end anonymous namespace

void registerNetworkScriptFunctions(IScriptEngine* engine)
{
	engine->registerFunction(&doHttpRequest, "hxpDoHTTPRequestImpl");
	engine->registerFunction(&cancelHttpRequest, "hxpCancelHTTPRequest");
}
