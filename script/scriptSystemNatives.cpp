// The operating system: the platform's name and its command interpreter.
#include "script/CScriptArguments.h"
#include "script/scriptApplicationNatives.h"

#include <cstdlib>

using namespace irr;

s32 hxpGetPlatform(IScriptEngine* engine)
{
	engine->setReturnValue("linux");
	return 0;
}

s32 hxpRunSystemCommand(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() < 1)
	{
		arguments.log("Could not call system(), wrong amount of parameters.");
		return 0;
	}
	// An authored application may run commands, as any program the user starts may.
	const int status = std::system(arguments->getAttributeAsString(0).c_str());
	if (status == -1)
		arguments.log("Could not call system(), no command interpreter could be started.");
	return 0;
}

s32 hxpCleanMemory(IScriptEngine* engine)
{
	// Garbage is collected every frame when it is due.
	return 0;
}
