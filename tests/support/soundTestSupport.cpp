/*
 * Builds test sound data in memory and inspects mixed output. WAV, Ogg Vorbis and three tracker
 * module formats are assembled byte by byte or through libvorbis, and decoded or mixed stereo is
 * examined with a Goertzel frequency scan and a peak search. Readers load back what a player wrote
 * as a WAV or raw float file. The scoped classes redirect ALSA's default device through
 * ALSA_CONFIG_PATH to a file, a command or a FIFO that a reader thread drains only after release()
 * or a deadline, and they restore the environment when destroyed. The mixing helpers drive a
 * software engine directly, and CSoundLogLines collects the library's log lines under a mutex.
 */
#include "soundTestSupport.h"

#include "sound/COndixLogger.h"
#include "tests/support/testSupport.h"
#include "tests/support/trackerModuleTestSupport.h"

#include <gtest/gtest.h>

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace irr;

namespace hxtest
{
namespace
{

// Appends value little-endian in size bytes, lowest first; bits above those bytes are dropped, so
// put(bytes, u32(-2), 2) adds 0xFE 0xFF.
void put(std::vector<u8>& bytes, u32 value, int size)
{
	for (int i = 0; i < size; ++i)
		bytes.push_back(u8(value >> (8 * i)));
}

void putText(std::vector<u8>& bytes, const char* text)
{
	bytes.insert(bytes.end(), text, text + std::strlen(text));
}

// Protracker headers store their 16-bit fields high byte first, unlike the WAV fields that put
// writes.
void putBigEndian16(std::vector<u8>& bytes, u32 value)
{
	bytes.push_back(u8(value >> 8));
	bytes.push_back(u8(value));
}

// Builds the canonical 44-byte PCM header. The RIFF size is the file size less its first 8 bytes,
// hence 36 + dataBytes. For 44100 Hz, 16 bits and stereo, the byte rate is 44100 × 2 × 2 = 176400
// and the block align is 4.
std::vector<u8> waveHeader(u32 sampleRate, u32 bitsPerSample, u32 channels, u32 dataBytes)
{
	std::vector<u8> bytes;
	putText(bytes, "RIFF");
	put(bytes, 36 + dataBytes, 4);
	putText(bytes, "WAVEfmt ");
	put(bytes, 16, 4);
	put(bytes, 1, 2);
	put(bytes, channels, 2);
	put(bytes, sampleRate, 4);
	put(bytes, sampleRate * channels * bitsPerSample / 8, 4);
	put(bytes, channels * bitsPerSample / 8, 2);
	put(bytes, bitsPerSample, 2);
	putText(bytes, "data");
	put(bytes, dataBytes, 4);
	return bytes;
}

const f64 PI = 3.14159265358979323846;

} // end anonymous namespace

std::vector<u8> makeSineWave(u32 sampleRate, u32 bitsPerSample, u32 channels, f64 frequency, f64 seconds,
	f64 amplitude)
{
	// Frames are truncated, so 44100 Hz over 0.25 s gives 11025 frames, and the data size comes
	// from that count so header and samples agree.
	const u32 frames = u32(sampleRate * seconds);
	std::vector<u8> bytes = waveHeader(sampleRate, bitsPerSample, channels, frames * channels * bitsPerSample / 8);
	for (u32 frame = 0; frame < frames; ++frame)
	{
		const f64 value = amplitude * std::sin(2.0 * PI * frequency * frame / sampleRate);
		for (u32 channel = 0; channel < channels; ++channel)
		{
			// 8-bit WAV is unsigned around 128 and 16-bit is signed; a negative 16-bit value keeps
			// its two's complement in the low two bytes, so -16384 is written as 0x00 0xC0.
			if (bitsPerSample == 8)
				bytes.push_back(u8(std::lround(128.0 + 127.0 * value)));
			else
				put(bytes, u32(s32(std::lround(32767.0 * value))), 2);
		}
	}
	return bytes;
}

std::vector<u8> makeWave(u32 sampleRate, u32 channels, const std::vector<s16>& samples)
{
	// Two bytes per sample whatever the channel count, so the caller passes the samples already
	// interleaved.
	std::vector<u8> bytes = waveHeader(sampleRate, 16, channels, u32(samples.size() * 2));
	for (s16 sample : samples)
		put(bytes, u32(sample), 2);
	return bytes;
}

std::vector<u8> makeSineOgg(u32 sampleRate, u32 channels, f64 frequency, f64 seconds, u32 claimedSampleRate)
{
	std::vector<u8> bytes;
	vorbis_info info;
	vorbis_info_init(&info);
	vorbis_encode_init_vbr(&info, long(channels), long(sampleRate), 0.4f);
	vorbis_comment comment;
	vorbis_comment_init(&comment);
	vorbis_dsp_state dsp;
	vorbis_analysis_init(&dsp, &info);
	vorbis_block block;
	vorbis_block_init(&dsp, &block);
	ogg_stream_state stream;
	ogg_stream_init(&stream, 1);
	ogg_page page;
	ogg_packet packet;
	// Moves finished pages into bytes: pageout returns only full pages, while flush forces out
	// whatever is buffered, which is needed after the headers and at the end.
	auto writePages = [&](bool flush) {
		while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
		{
			bytes.insert(bytes.end(), page.header, page.header + page.header_len);
			bytes.insert(bytes.end(), page.body, page.body + page.body_len);
		}
	};
	ogg_packet header, headerComment, headerCode;
	// The encoder is set up for the true rate; only the header that is written says otherwise.
	if (claimedSampleRate)
		info.rate = long(claimedSampleRate);
	vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
	ogg_stream_packetin(&stream, &header);
	ogg_stream_packetin(&stream, &headerComment);
	ogg_stream_packetin(&stream, &headerCode);
	// Flushing here puts the three header packets on pages of their own before any audio packet.
	writePages(true);
	const u32 frames = u32(sampleRate * seconds);
	const u32 blockFrames = 1024;
	auto encodeBlocks = [&]() {
		while (vorbis_analysis_blockout(&dsp, &block) == 1)
		{
			vorbis_analysis(&block, 0);
			vorbis_bitrate_addblock(&block);
			while (vorbis_bitrate_flushpacket(&dsp, &packet))
			{
				ogg_stream_packetin(&stream, &packet);
				writePages(false);
			}
		}
	};
	// Feeds at most 1024 frames per call, so 2500 frames go in as 1024, 1024 and 452; every
	// channel gets the same sine at a fixed 0.5 amplitude.
	for (u32 start = 0; start < frames; start += blockFrames)
	{
		const u32 count = frames - start < blockFrames ? frames - start : blockFrames;
		float** buffer = vorbis_analysis_buffer(&dsp, int(count));
		for (u32 i = 0; i < count; ++i)
			for (u32 channel = 0; channel < channels; ++channel)
				buffer[channel][i] = float(0.5 * std::sin(2.0 * PI * frequency * (start + i) / sampleRate));
		vorbis_analysis_wrote(&dsp, int(count));
		encodeBlocks();
	}
	// Writing 0 frames marks the end of input, so the encoder emits its last blocks and final
	// packet, which the last flush then writes out.
	vorbis_analysis_wrote(&dsp, 0);
	encodeBlocks();
	writePages(true);
	ogg_stream_clear(&stream);
	vorbis_block_clear(&block);
	vorbis_dsp_clear(&dsp);
	vorbis_comment_clear(&comment);
	vorbis_info_clear(&info);
	return bytes;
}

std::vector<u8> makeProtrackerModule()
{
	// A 20-byte title of zeros comes first, then 31 sample headers of 30 bytes each: 22 name
	// bytes, length in words, finetune, volume, loop start and loop length.
	std::vector<u8> bytes(20, 0);
	const u32 sampleWords = 16;
	for (int sample = 0; sample < 31; ++sample)
	{
		bytes.insert(bytes.end(), 22, 0);
		// Only the first sample has data: 16 words (32 bytes), volume 64 and a loop over all of
		// it; the others are empty with a loop length of 1.
		putBigEndian16(bytes, sample == 0 ? sampleWords : 0);
		bytes.push_back(0);
		bytes.push_back(sample == 0 ? 64 : 0);
		putBigEndian16(bytes, 0);
		putBigEndian16(bytes, sample == 0 ? sampleWords : 1);
	}
	// Song length 1, then the 128-entry order list, every entry pointing at pattern 0.
	bytes.push_back(1);
	bytes.push_back(127);
	bytes.insert(bytes.end(), 128, 0);
	putText(bytes, "M.K.");
	// One pattern of 64 rows by 4 channels at 4 bytes per cell, 1024 bytes in all, with a single
	// note on the first row of the first channel.
	for (int row = 0; row < 64; ++row)
		for (int channel = 0; channel < 4; ++channel)
		{
			const bool note = row == 0 && channel == 0;
			const u32 period = 428;
			bytes.push_back(note ? u8(period >> 8) : 0);
			bytes.push_back(note ? u8(period) : 0);
			bytes.push_back(note ? 0x10 : 0);
			bytes.push_back(0);
		}
	// Sample data is 16 bytes of 100 then 16 of -100 as signed bytes, one square period that the
	// loop repeats; the whole file comes to 2140 bytes.
	for (u32 i = 0; i < sampleWords * 2; ++i)
		bytes.push_back(u8(i < sampleWords ? 100 : -100));
	return bytes;
}

std::vector<u8> makeExtendedModule()
{
	// After the module header comes one pattern: its header, then a packed body of one byte per
	// cell, 64 rows × 2 channels = 128 bytes, matching the packed size written just before it.
	std::vector<u8> bytes = makeExtendedModuleHeader(0);
	const u32 rows = 64, channels = 2;
	put(bytes, 9, 4);
	bytes.push_back(0);
	put(bytes, rows, 2);
	put(bytes, rows * channels, 2);
	bytes.insert(bytes.end(), rows * channels, 0x80);
	return bytes;
}

std::vector<u8> makeImpulseModule(u8 speed, u8 tempo)
{
	const u32 orderCount = 2;
	// A 0xC0-byte header with every field not set below left zero; the order list is appended
	// right after it and holds the two entries counted at 0x20.
	std::vector<u8> bytes(0xC0, 0);
	std::memcpy(bytes.data(), "IMPM", 4);
	bytes[0x20] = u8(orderCount);
	bytes[0x28] = 0x14; // made with and for version 2.14
	bytes[0x29] = 0x02;
	bytes[0x2A] = 0x14;
	bytes[0x2B] = 0x02;
	bytes[0x30] = 128; // global volume
	bytes[0x31] = 48;  // mixing volume
	bytes[0x32] = speed;
	bytes[0x33] = tempo;
	for (int channel = 0; channel < 64; ++channel)
	{
		bytes[0x40 + channel] = 32; // centre
		bytes[0x80 + channel] = 64; // full volume
	}
	bytes.push_back(0);   // the first (empty) pattern
	bytes.push_back(255); // end of song
	return bytes;
}

f64 findPeakFrequency(const std::vector<s16>& stereo, int channel, u32 sampleRate, f64 low, f64 high)
{
	const size_t frames = stereo.size() / 2;
	// Goertzel filter: runs the recurrence over one channel and returns the squared magnitude at
	// one frequency, without a full transform.
	auto power = [&](f64 frequency) {
		const f64 coefficient = 2.0 * std::cos(2.0 * PI * frequency / sampleRate);
		f64 previous = 0, beforePrevious = 0;
		for (size_t i = 0; i < frames; ++i)
		{
			const f64 current = stereo[i * 2 + channel] + coefficient * previous - beforePrevious;
			beforePrevious = previous;
			previous = current;
		}
		return previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
	};
	// Scans from to to in steps and keeps the strongest; bestPower starts at -1 so the first
	// frequency is always taken, and a tie keeps the lower frequency.
	auto strongest = [&](f64 from, f64 to, f64 step) {
		f64 best = from, bestPower = -1;
		for (f64 frequency = from; frequency <= to; frequency += step)
		{
			const f64 p = power(frequency);
			if (p > bestPower)
			{
				bestPower = p;
				best = frequency;
			}
		}
		return best;
	};
	// Coarse 10 Hz steps first, then 0.25 Hz steps within 10 Hz of the winner; a 1000 Hz tone with
	// low 100 wins the coarse pass at 1000 and is refined over 990 to 1010.
	const f64 coarse = strongest(low, high, 10.0);
	return strongest(coarse - 10.0, coarse + 10.0, 0.25);
}

s32 findPeakLevel(const std::vector<s16>& stereo, int channel, size_t firstFrame)
{
	s32 peak = 0;
	// Starts at this channel's sample of firstFrame and skips the other channel's; a firstFrame
	// past the end yields 0.
	for (size_t i = firstFrame * 2 + size_t(channel); i < stereo.size(); i += 2)
		peak = std::max(peak, std::abs(s32(stereo[i])));
	return peak;
}

std::vector<s16> readWaveSamples(const std::string& path, u32* dataSizeInHeader)
{
	const std::vector<u8> bytes = readWholeFile(path);
	std::vector<s16> samples;
	// Assumes the canonical 44-byte header; a shorter file gives no samples and leaves
	// *dataSizeInHeader untouched.
	if (bytes.size() < 44)
		return samples;
	if (dataSizeInHeader)
		*dataSizeInHeader = u32(bytes[40]) | (u32(bytes[41]) << 8) | (u32(bytes[42]) << 16) | (u32(bytes[43]) << 24);
	// Samples are taken from every byte pair after the header, whatever size the header gives; an
	// odd last byte is dropped.
	for (size_t i = 44; i + 1 < bytes.size(); i += 2)
		samples.push_back(s16(u16(bytes[i] | (bytes[i + 1] << 8))));
	return samples;
}

std::vector<s16> readFloatSamples(const std::string& path)
{
	const std::vector<u8> bytes = readWholeFile(path);
	// Four bytes per float in host byte order, and a trailing partial float is dropped; the check
	// records a failure but the sample is still converted.
	std::vector<s16> samples(bytes.size() / 4);
	for (size_t i = 0; i < samples.size(); ++i)
	{
		float value;
		std::memcpy(&value, bytes.data() + i * 4, 4);
		EXPECT_LE(std::fabs(value), 1.0f) << "sample " << i;
		samples[i] = s16(std::lround(value * 32767.0f));
	}
	return samples;
}

// Remembers whether the variable existed and its old value, so the destructor can restore exactly
// that state; several objects on one name must be destroyed in reverse order.
CScopedEnvironmentVariable::CScopedEnvironmentVariable(const char* name, const char* value) : Name(name)
{
	const char* old = std::getenv(name);
	HadValue = old != 0;
	if (old)
		OldValue = old;
	if (value)
		setenv(name, value, 1);
	else
		unsetenv(name);
}

CScopedEnvironmentVariable::~CScopedEnvironmentVariable()
{
	if (HadValue)
		setenv(Name.c_str(), OldValue.c_str(), 1);
	else
		unsetenv(Name.c_str());
}

namespace
{

// Overrides ALSA's default PCM with the file plugin over a null slave, writing raw frames with no
// header to target.
std::string writeAlsaConfiguration(const TempFolder& folder, const std::string& target)
{
	const std::string path = folder.file("alsa.conf");
	const std::string configuration =
		"pcm.!default { type file slave.pcm { type null } file \"" + target + "\" format \"raw\" }\n";
	EXPECT_TRUE(writeWholeFile(path, std::vector<u8>(configuration.begin(), configuration.end())));
	return path;
}

} // end anonymous namespace

// The configuration file is written while the argument is built, so it exists before
// ALSA_CONFIG_PATH points at it.
CScopedAlsaFileDevice::CScopedAlsaFileDevice(const TempFolder& folder, const std::string& target)
	: Configuration("ALSA_CONFIG_PATH", writeAlsaConfiguration(folder, target).c_str())
{
}

// Members are built in declaration order, so the FIFO path and the device exist before the thread
// starts, Reader being last.
CStalledAlsaDevice::CStalledAlsaDevice(const TempFolder& folder, std::chrono::milliseconds deadline)
	: Fifo(folder.file("stalled.fifo")), Device(folder, "|cat > '" + Fifo + "'"), Released(false)
{
	// cat waits to open the FIFO until someone reads it, and reads nothing from the pipe before.
	EXPECT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
	Reader = std::thread([this, deadline]() { readAfterRelease(deadline); });
}

CStalledAlsaDevice::~CStalledAlsaDevice()
{
	finish();
}

// Can be called again, as the destructor does: release only sets the flag, and a joined thread is
// no longer joinable.
void CStalledAlsaDevice::finish()
{
	release();
	if (Reader.joinable())
		Reader.join();
}

void CStalledAlsaDevice::release()
{
	std::lock_guard<std::mutex> hold(Lock);
	Released = true;
	ReleasedChanged.notify_all();
}

void CStalledAlsaDevice::readAfterRelease(std::chrono::milliseconds deadline)
{
	{
		std::unique_lock<std::mutex> hold(Lock);
		// Wakes when release() sets Released or once deadline passes; the predicate also guards
		// against spurious wakeups.
		ReleasedChanged.wait_for(hold, deadline, [this]() { return Released; });
	}
	// Non-blocking, so opening the read end does not wait for a writer; once it is open, cat's
	// blocked open and its writes can go on.
	const int fifo = open(Fifo.c_str(), O_RDONLY | O_NONBLOCK);
	if (fifo < 0)
		return;
	// Until the writer closes its side after data came; no data at all within the time: no writer.
	const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	bool dataCame = false;
	char buffer[65536];
	while (std::chrono::steady_clock::now() < end)
	{
		// A read of 0 before any data only means no writer yet, and -1 means the pipe is
		// momentarily empty; both wait 5 ms and try again.
		const ssize_t count = read(fifo, buffer, sizeof(buffer));
		if (count > 0)
			dataCame = true;
		else if (count == 0 && dataCame)
			break;
		else
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	close(fifo);
}

ondix::COndixSoftwareSoundEngine* createMixingEngine(s32 outputRate, s32 options)
{
	// The engine is given the logger, and then the reference made here is dropped.
	ondix::COndixLogger* logger = new ondix::COndixLogger(false);
	ondix::COndixSoftwareSoundEngine* engine = new ondix::COndixSoftwareSoundEngine(options, outputRate, logger);
	logger->drop();
	return engine;
}

std::vector<s16> mixFrames(ondix::COndixSoftwareSoundEngine* engine, s32 frames)
{
	// Two samples per stereo frame, so 1024 frames fill 2048 values.
	std::vector<s16> samples(size_t(frames) * 2);
	engine->mix(samples.data(), frames);
	return samples;
}

void CSoundLogLines::onSoundLogLine(const char* line)
{
	// Every member takes Lock, so lines logged on another thread never overlap the test's reads.
	std::lock_guard<std::mutex> hold(Lock);
	Lines.push_back(line);
}

std::vector<std::string> CSoundLogLines::lines()
{
	std::lock_guard<std::mutex> hold(Lock);
	// Returns a copy taken under the lock.
	return Lines;
}

size_t CSoundLogLines::count(const std::string& text)
{
	std::lock_guard<std::mutex> hold(Lock);
	size_t found = 0;
	for (const std::string& line : Lines)
		if (line.find(text) != std::string::npos)
			++found;
	return found;
}

} // end namespace hxtest
