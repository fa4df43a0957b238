#ifndef ONDIX_C_ONDIX_WAVE_FILE_SOUND_ENGINE_H
#define ONDIX_C_ONDIX_WAVE_FILE_SOUND_ENGINE_H

#include "sound/COndixSoftwareSoundEngine.h"

#include <chrono>
#include <cstdio>

namespace ondix
{

//! Writes the mix to a WAV file instead of a device, paced by the clock as a device would
//! consume it: 16-bit stereo at 44,100 Hz, mixed 25 ms ahead.
class COndixWaveFileSoundEngine : public COndixSoftwareSoundEngine
{
public:
	COndixWaveFileSoundEngine(irr::s32 options, const char* path, COndixLogger* logger);
	~COndixWaveFileSoundEngine() override;

	const char* getDriverName() override { return "WaveFile"; }
	bool hasWorkingDevice() const override { return File != 0; }

	static const irr::s32 SAMPLE_RATE = 44100;
	static const irr::u32 UPDATE_INTERVAL_MS = 25;

protected:
	void mixAfterUpdate() override;

private:
	void writeHeader();

	FILE* File;
	std::chrono::steady_clock::time_point Start;
	irr::s64 FramesWritten;
	irr::s16 Block[256 * 2];
};

} // end namespace ondix

#endif
