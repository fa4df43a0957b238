#ifndef ONDIX_CREATE_SOUND_DEVICE_H
#define ONDIX_CREATE_SOUND_DEVICE_H

#include "sound/ISoundEngine.h"

namespace irr
{
class ITimer;
}

namespace ondix
{

enum E_SOUND_OUTPUT_DRIVER
{
	ESOD_AUTO_DETECT = 0,
	ESOD_DIRECT_SOUND_8,
	ESOD_DIRECT_SOUND,
	ESOD_WIN_MM,
	ESOD_ALSA,
	ESOD_CORE_AUDIO,
	ESOD_NULL,
	//! The mix written to the WAV file that SOUND_OUTPUT_FILE_VARIABLE names.
	ESOD_WAVE_FILE
};

//! When this environment variable names a file, the auto-detected output writes the mix
//! there as a WAV file instead of playing it on the sound device.
const char* const SOUND_OUTPUT_FILE_VARIABLE = "HELIXPANE_SOUND_FILE";

//! The WAV file output made from now on follows clock instead of the wall clock (null: the wall
//! clock again; not grabbed): it runs no thread of its own and, each time it is pumped, writes
//! the mix up to clock's real time. A caller that moves the clock and pumps on the same frames
//! gets the same file every time.
void setSoundFileClock(irr::ITimer* clock);

//! A new engine (options: E_SOUND_ENGINE_OPTIONS), or null when the driver has no working
//! device; that is logged once. version names the library version the caller was built
//! for; logReceiver (may be null) also gets the lines logged while the engine is made.
ISoundEngine* createSoundDevice(E_SOUND_OUTPUT_DRIVER driver, irr::s32 options, const char* deviceId,
	const char* version, ISoundLogReceiver* logReceiver = 0);

} // end namespace ondix

#endif
