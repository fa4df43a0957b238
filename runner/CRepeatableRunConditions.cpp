/*
 * Installs process-wide settings for one run in the constructor: the sound output file variable,
 * std::rand's seed, the script seed, and the clock for scripts, trigger behaviours and the sound
 * file. The destructor sets each hook back to 0 and removes the variable.
 */
#include "runner/CRepeatableRunConditions.h"

#include "behaviours/veskTriggerSupport.h"
#include "script/scriptClock.h"
#include "script/scriptRandomSeed.h"
#include "sound/createSoundDevice.h"

#include <IRandomizer.h>

#include <cstdlib>

using namespace irr;

CRepeatableRunConditions::CRepeatableRunConditions(ITimer* clock, u32 seed, const char* soundPath)
{
	setenv(ondix::SOUND_OUTPUT_FILE_VARIABLE, soundPath, 1);
	std::srand(seed);
	setScriptRandomSeed(seed);
	setScriptClock(clock);
	setTriggerRealTimeClock(clock);
	ondix::setSoundFileClock(clock);
}

CRepeatableRunConditions::~CRepeatableRunConditions()
{
	setScriptRandomSeed(0);
	setScriptClock(0);
	setTriggerRealTimeClock(0);
	ondix::setSoundFileClock(0);
	unsetenv(ondix::SOUND_OUTPUT_FILE_VARIABLE);
}

void CRepeatableRunConditions::prepareDevice(IrrlichtDevice* device, u32 seed)
{
	// Stopped at 0, the engine timer moves only when the run sets it.
	device->getTimer()->stop();
	device->getTimer()->setTime(0);
	device->getRandomizer()->reset(s32(seed));
}
