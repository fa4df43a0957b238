#ifndef ONDIX_C_ONDIX_WAVE_FILE_SOUND_ENGINE_H
#define ONDIX_C_ONDIX_WAVE_FILE_SOUND_ENGINE_H

#include "sound/COndixSoftwareSoundEngine.h"

#include <ITimer.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace ondix
{

//! Writes the mix to a WAV file instead of a device, paced by the clock as a device would
//! consume it: 16-bit stereo at 44,100 Hz, mixed 25 ms ahead. The clock is the wall clock, read
//! by a thread of the engine's own, or a given clock (not grabbed), read whenever the engine
//! is pumped. A file that cannot be written to is given up: nothing more is mixed into it.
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

	//! Completes the file's header and closes it; the engine writes nothing more. Answers
	//! whether every byte of the file reached it. The destructor closes a file still open.
	bool closeFile();
	//! The system's error number of the first write that failed, 0 while none did.
	int getWriteError() const { return WriteError; }

	static const irr::s32 SAMPLE_RATE = 44100;
	static const irr::u32 UPDATE_INTERVAL_MS = 25;

protected:
	void mixAfterUpdate() override;

private:
	void writeHeader();
	//! Writes size bytes at the file's position; the first failure is logged and kept.
	void writeBytes(const void* bytes, size_t size);
	void writeFailed();

	irr::s64 getElapsedMs() const;

	FILE* File;
	std::string Path;
	int WriteError;
	irr::ITimer* Clock;
	std::chrono::steady_clock::time_point Start;
	irr::u32 ClockStart;
	irr::s64 FramesWritten;
	irr::s16 Block[256 * 2];
};

} // end namespace ondix

#endif
