/*
 * Registers the player's scene-node natives on a script engine, then runs the frame-event,
 * HTTP-callback and shader-callback prelude scripts in that order.
 */
#include "script/scriptPlayerFunctions.h"

#include "script/IScriptEngine.h"
#include "script/scriptPreludes.h"
#include "script/scriptSceneNodeFunctions.h"

void installPlayerScriptFunctions(irr::IScriptEngine* engine)
{
	registerPlayerSceneNodeScriptFunctions(engine);
	engine->executeCode(getFrameEventPrelude());
	engine->executeCode(getHttpCallbackPrelude());
	engine->executeCode(getShaderCallbackPrelude());
}
