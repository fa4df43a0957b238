#ifndef HX_SCRIPT_APPLICATION_NATIVES_H
#define HX_SCRIPT_APPLICATION_NATIVES_H

// The natives behind the engine's own functions for sound, files and the operating system,
// each named as the script sees it.

#include <irrTypes.h>

namespace irr
{
class IScriptEngine;
}

irr::s32 hxpPlaySound(irr::IScriptEngine* engine);
irr::s32 hxpStopSound(irr::IScriptEngine* engine);
irr::s32 hxpPauseAllSounds(irr::IScriptEngine* engine);
irr::s32 hxpSetDopplerEffectParameters(irr::IScriptEngine* engine);

irr::s32 hxpSetWorkingDirectory(irr::IScriptEngine* engine);
irr::s32 hxpReadFileContent(irr::IScriptEngine* engine);
irr::s32 hxpWriteFileContent(irr::IScriptEngine* engine);
irr::s32 hxpFileExist(irr::IScriptEngine* engine);
irr::s32 hxpFileDelete(irr::IScriptEngine* engine);

irr::s32 hxpGetPlatform(irr::IScriptEngine* engine);
irr::s32 hxpRunSystemCommand(irr::IScriptEngine* engine);
irr::s32 hxpCleanMemory(irr::IScriptEngine* engine);

#endif
