#ifndef ONDIX_C_ONDIX_WAVE_FILE_SOUND_ENGINE_H
#define ONDIX_C_ONDIX_WAVE_FILE_SOUND_ENGINE_H

#include "sound/COndixSoftwareSoundEngine.h"

#include <ITimer.h>

#include <chrono>
#include <cstdio>

namespace ondix
{

//! Writes the mix to a WAV file instead of a device, paced by the clock as a device would
//! consume it: 16-bit stereo at 44,100 Hz, mixed 25 ms ahead. The clock is the wall clock, read
//! by a thread of the engine's own, or a given clock (not grabbed), read whenever the engine
//! is pumped.
class COndixWaveFileSoundEngine : public COndixSoftwareSoundEngine
{
public:
	COndixWaveFileSoundEngine(irr::s32 options, const char* path, COndixLogger* logger, irr::ITimer* clock = 0);
	~COndixWaveFileSoundEngine() override;

	const char* getDriverName() override { return "WaveFile"; }
	bool hasWorkingDevice() const override { return File != 0; }
	bool runsOwnThread() override { return !Clock && COndixSoftwareSoundEngine::runsOwnThread(); }
	//! With a given clock every pump updates and writes, however little time passed.
	void pump() override;

	static const irr::s32 SAMPLE_RATE = 44100;
	static const irr::u32 UPDATE_INTERVAL_MS = 25;

protected:
	void mixAfterUpdate() override;

private:
	void writeHeader();

	irr::s64 getElapsedMs() const;

	FILE* File;
	irr::ITimer* Clock;
	std::chrono::steady_clock::time_point Start;
	irr::u32 ClockStart;
	irr::s64 FramesWritten;
	irr::s16 Block[256 * 2];
};

} // end namespace ondix

#endif
