/*
 * Builds a sound engine for the requested output driver. Auto-detect picks the WAV file output
 * when the output-file environment variable is set and non-empty, and ALSA otherwise. A temporary
 * logger, wired to the caller's log receiver only while the engine is made, reports a version
 * mismatch and any driver failure. An engine whose device does not work is dropped and null is
 * returned; a working one gets a first listener at the origin.
 */
#include "sound/createSoundDevice.h"
#include "sound/COndixAlsaSoundEngine.h"
#include "sound/COndixNULLSoundEngine.h"
#include "sound/COndixWaveFileSoundEngine.h"
#include "sound/ondixVersion.h"

#include <irrString.h>

#include <cstdlib>
#include <cstring>

using namespace irr;

namespace ondix
{
namespace
{

ITimer* SoundFileClock = 0;

COndixSoundEngine* createEngine(E_SOUND_OUTPUT_DRIVER driver, s32 options, COndixLogger* logger)
{
	switch (driver)
	{
	case ESOD_DIRECT_SOUND_8: logger->log("DirectSound8 is not supported on this system."); return 0;
	case ESOD_DIRECT_SOUND: logger->log("DirectSound is not supported on this system."); return 0;
	case ESOD_WIN_MM: logger->log("WinMM is not supported on this system."); return 0;
	case ESOD_CORE_AUDIO: logger->log("CoreAudio is not supported on this system."); return 0;
	case ESOD_ALSA: return new COndixAlsaSoundEngine(options, logger);
	case ESOD_NULL: logger->log("Using NULL driver"); return new COndixNULLSoundEngine(options, logger);
	case ESOD_WAVE_FILE:
		// getenv may give null here when this driver was asked for directly rather than chosen by
		// auto-detect.
		return new COndixWaveFileSoundEngine(options, std::getenv(SOUND_OUTPUT_FILE_VARIABLE), logger, SoundFileClock);
	// Auto-detect is resolved before createEngine runs, so this case only falls through to the
	// invalid-driver message.
	case ESOD_AUTO_DETECT: break;
	}
	logger->log("Invalid sound driver specified.");
	return 0;
}

} // end anonymous namespace

void setSoundFileClock(ITimer* clock)
{
	SoundFileClock = clock;
}

ISoundEngine* createSoundDevice(E_SOUND_OUTPUT_DRIVER driver, s32 options, const char* deviceId,
	const char* version, ISoundLogReceiver* logReceiver)
{
	COndixLogger* logger = new COndixLogger((options & ESEO_PRINT_DEBUG_INFO_TO_STDOUT) != 0);
	logger->setReceiver(logReceiver);
	if (!version || std::strcmp(version, ONDIX_VERSION) != 0)
	{
		core::stringc message("Warning: the application was built for another version of the sound library: ");
		message += version ? version : "none";
		message += ", this is ";
		message += ONDIX_VERSION;
		logger->log(message.c_str());
	}
	const bool autoDetect = driver == ESOD_AUTO_DETECT;
	if (autoDetect)
	{
		const char* outputFile = std::getenv(SOUND_OUTPUT_FILE_VARIABLE);
		driver = outputFile && *outputFile ? ESOD_WAVE_FILE : ESOD_ALSA;
	}
	COndixSoundEngine* engine = createEngine(driver, options, logger);
	if (engine && !engine->hasWorkingDevice())
	{
		engine->drop();
		engine = 0;
	}
	if (engine)
		engine->setListener(core::vector3df(0, 0, 0), core::vector3df(1, 1, 0));
	else if (autoDetect)
		logger->log("No working sound device: playing without sound");
	// Detaching here limits the caller's receiver to the lines logged while the engine was being
	// made.
	logger->setReceiver(0);
	logger->drop();
	return engine;
}

} // end namespace ondix
