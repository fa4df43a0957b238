// Sound through the engine's sound engine; without one, only the argument count is checked.
#include "script/CScriptArguments.h"
#include "script/scriptApplicationNatives.h"

#include "sound/ISoundEngine.h"

using namespace irr;

// Starts the sound named by argument 0; without a sound engine, the call does nothing and logs
// nothing.
s32 hxpPlaySound(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	// Checks for exactly one argument, so extra arguments are refused, not ignored.
	if (arguments.count() != 1)
	{
		arguments.log("Could not play sound, wrong amount of parameters");
		return 0;
	}
	if (ondix::ISoundEngine* sound = engine->getSoundEngine())
		sound->startSound(arguments->getAttributeAsString(0).c_str());
	return 0;
}

s32 hxpStopSound(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 1)
	{
		arguments.log("Could not stop sound, wrong amount of parameters");
		return 0;
	}
	ondix::ISoundEngine* sound = engine->getSoundEngine();
	// The sound engine is checked before findSource is reached; a name with no source stops
	// nothing and is not logged.
	ondix::ISoundSource* source = sound ? sound->findSource(arguments->getAttributeAsString(0).c_str(), false) : 0;
	if (source)
		sound->stopSource(source);
	return 0;
}

s32 hxpPauseAllSounds(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 1)
	{
		arguments.log("Could not pause sound, wrong amount of parameters");
		return 0;
	}
	// Argument 0 is read as a boolean and passed straight to pauseEverything.
	if (ondix::ISoundEngine* sound = engine->getSoundEngine())
		sound->pauseEverything(arguments->getAttributeAsBool(0));
	return 0;
}

s32 hxpSetDopplerEffectParameters(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	// Takes two numbers, passed to setDopplerParameters in argument order.
	if (arguments.count() != 2)
	{
		arguments.log("Could not set dopplereffect, wrong amount of parameters");
		return 0;
	}
	if (ondix::ISoundEngine* sound = engine->getSoundEngine())
		sound->setDopplerParameters(arguments->getAttributeAsFloat(0), arguments->getAttributeAsFloat(1));
	return 0;
}
