/*
 * Implements an engine that renders the software mix into a 16-bit stereo WAV file at the pace of
 * a clock. The constructor opens the file and writes a provisional header before it starts the
 * update thread. Each update's mixAfterUpdate then writes whole 256-frame blocks until the file is
 * 25 ms ahead of elapsed time, and closeFile rewrites the header with the final length. The first
 * write error is kept and logged, and it stops all further mixing.
 */
#include "sound/COndixWaveFileSoundEngine.h"

#include <algorithm>
#include <cerrno>
#include <mutex>

using namespace irr;

namespace ondix
{
namespace
{

typedef std::lock_guard<std::recursive_mutex> SHold;

const s32 BLOCK_FRAMES = 256;
const u32 HEADER_SIZE = 44;

void putLittleEndian(u8* at, u32 value, int bytes)
{
	for (int i = 0; i < bytes; ++i)
		at[i] = u8(value >> (8 * i));
}

} // end anonymous namespace

COndixWaveFileSoundEngine::COndixWaveFileSoundEngine(s32 options, const char* path, COndixLogger* logger, ITimer* clock)
	: COndixSoftwareSoundEngine(options, UPDATE_INTERVAL_MS, SAMPLE_RATE, logger), File(0), Path(path ? path : ""),
	  WriteError(0), Clock(clock), ClockStart(clock ? clock->getRealTime() : 0), FramesWritten(0)
{
	// On failure the constructor returns before starting the thread, and hasWorkingDevice answers
	// false.
	File = path ? std::fopen(path, "wb") : 0;
	if (!File)
	{
		logger->log("Could not open the sound output file", path);
		return;
	}
	writeHeader();
	// Elapsed time counts from here; it is used only when no clock was given.
	Start = std::chrono::steady_clock::now();
	logger->log("Writing the sound output to", path);
	startUpdateThread();
}

COndixWaveFileSoundEngine::~COndixWaveFileSoundEngine()
{
	// The thread is stopped first, so no update writes while the file is being closed.
	stopUpdateThread();
	closeFile();
}

bool COndixWaveFileSoundEngine::closeFile()
{
	SHold hold(getLock());
	if (File)
	{
		// The header is rewritten with the final frame count.
		writeHeader();
		if (std::fclose(File) != 0)
			writeFailed();
		File = 0;
	}
	return WriteError == 0;
}

void COndixWaveFileSoundEngine::writeHeader()
{
	// Each frame is 2 channels of 2 bytes: 44,100 frames give 176,400 data bytes and a RIFF size
	// of 176,436.
	const u32 dataBytes = u32(FramesWritten * 4);
	u8 header[HEADER_SIZE];
	std::copy_n("RIFF", 4, header);
	putLittleEndian(header + 4, 36 + dataBytes, 4);
	std::copy_n("WAVEfmt ", 8, header + 8);
	putLittleEndian(header + 16, 16, 4);
	putLittleEndian(header + 20, 1, 2);
	putLittleEndian(header + 22, 2, 2);
	putLittleEndian(header + 24, SAMPLE_RATE, 4);
	putLittleEndian(header + 28, SAMPLE_RATE * 4, 4);
	putLittleEndian(header + 32, 4, 2);
	putLittleEndian(header + 34, 16, 2);
	std::copy_n("data", 4, header + 36);
	putLittleEndian(header + 40, dataBytes, 4);
	// The header is written over the start of the file, then the position returns to the end so
	// that later blocks append.
	if (std::fseek(File, 0, SEEK_SET) != 0)
		writeFailed();
	writeBytes(header, HEADER_SIZE);
	if (std::fseek(File, 0, SEEK_END) != 0)
		writeFailed();
}

void COndixWaveFileSoundEngine::writeBytes(const void* bytes, size_t size)
{
	if (std::fwrite(bytes, 1, size, File) != size)
		writeFailed();
}

void COndixWaveFileSoundEngine::writeFailed()
{
	if (WriteError)
		return;
	// errno may be 0 after a short fwrite, so EIO keeps getWriteError non-zero.
	WriteError = errno ? errno : EIO;
	getLogger()->log("Could not write the sound output file", Path.c_str());
}

void COndixWaveFileSoundEngine::pump()
{
	// With a given clock, every pump updates; without one, the software engine's pump decides.
	if (Clock)
		update();
	else
		COndixSoftwareSoundEngine::pump();
}

s64 COndixWaveFileSoundEngine::getElapsedMs() const
{
	if (Clock)
		return Clock->getRealTime() - ClockStart;
	return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - Start).count();
}

void COndixWaveFileSoundEngine::mixAfterUpdate()
{
	if (!File || WriteError)
		return;
	const s64 elapsedMs = getElapsedMs();
	// After 1,000 ms, due is (1,000 + 25) * 44,100 / 1,000 = 45,202 frames; whole blocks are
	// written while they fit, ending at 45,056 frames (176 blocks).
	const s64 due = (elapsedMs + UPDATE_INTERVAL_MS) * SAMPLE_RATE / 1000;
	while (FramesWritten + BLOCK_FRAMES <= due && !WriteError)
	{
		mix(Block, BLOCK_FRAMES);
		writeBytes(Block, sizeof(Block));
		FramesWritten += BLOCK_FRAMES;
	}
	// Flushing after each update keeps the file on disk close to the mix.
	if (!WriteError && std::fflush(File) != 0)
		writeFailed();
}

} // end namespace ondix
