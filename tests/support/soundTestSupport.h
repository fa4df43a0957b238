#ifndef HX_SOUND_TEST_SUPPORT_H
#define HX_SOUND_TEST_SUPPORT_H

#include "sound/COndixSoftwareSoundEngine.h"
#include "sound/ISoundLogReceiver.h"
#include "tests/support/testSupport.h"

#include <irrTypes.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hxtest
{

//! A PCM WAV file of a sine at frequency Hz, every channel alike.
std::vector<irr::u8> makeSineWave(irr::u32 sampleRate, irr::u32 bitsPerSample, irr::u32 channels,
	irr::f64 frequency, irr::f64 seconds, irr::f64 amplitude = 0.5);
//! A PCM WAV file holding exactly these 16-bit samples.
std::vector<irr::u8> makeWave(irr::u32 sampleRate, irr::u32 channels, const std::vector<irr::s16>& samples);
//! An Ogg Vorbis file of a sine, encoded here; its header claims claimedSampleRate when that
//! is not 0 (what a damaged or hostile file may say).
std::vector<irr::u8> makeSineOgg(irr::u32 sampleRate, irr::u32 channels, irr::f64 frequency, irr::f64 seconds,
	irr::u32 claimedSampleRate = 0);
//! A four-channel Protracker module of one pattern (64 rows at speed 6, 125 BPM: 7.68 s) that
//! plays a looped sample.
std::vector<irr::u8> makeProtrackerModule();
//! A two-channel XM module of one pattern (64 rows at speed 6, 125 BPM: 7.68 s).
std::vector<irr::u8> makeExtendedModule();

//! An Impulse Tracker module of one empty pattern whose header asks for the given initial
//! speed and tempo (0 for both is what a damaged file may say).
std::vector<irr::u8> makeImpulseModule(irr::u8 speed, irr::u8 tempo);

//! The strongest frequency between low and high Hz of one channel of interleaved stereo.
irr::f64 findPeakFrequency(const std::vector<irr::s16>& stereo, int channel, irr::u32 sampleRate,
	irr::f64 low = 100.0, irr::f64 high = 4000.0);
//! The largest magnitude in one channel of interleaved stereo.
irr::s32 findPeakLevel(const std::vector<irr::s16>& stereo, int channel, size_t firstFrame = 0);

//! The samples of a 16-bit stereo WAV file this program wrote, after its 44-byte header;
//! dataSizeInHeader (may be null) gets the size its header gives.
std::vector<irr::s16> readWaveSamples(const std::string& path, irr::u32* dataSizeInHeader = 0);
//! Raw interleaved floats as 16-bit samples; a value beyond -1..1 fails the calling test.
std::vector<irr::s16> readFloatSamples(const std::string& path);

//! Sets an environment variable (null: removes it) for the life of the object.
class CScopedEnvironmentVariable
{
public:
	CScopedEnvironmentVariable(const char* name, const char* value);
	~CScopedEnvironmentVariable();

private:
	std::string Name;
	std::string OldValue;
	bool HadValue;
};

//! ALSA's default device for the life of the object: its file plugin writes what is played to
//! target (a file, or "|command" for a pipe into a command), over the null device, which keeps
//! no time.
class CScopedAlsaFileDevice
{
public:
	CScopedAlsaFileDevice(const TempFolder& folder, const std::string& target);

private:
	CScopedEnvironmentVariable Configuration;
};

//! ALSA's default device for the life of the object, playing into a pipe that nobody reads
//! until release() or the deadline: once the pipe is full, the device takes no more data, as a
//! stalled device does. Nothing of it outlives the object.
class CStalledAlsaDevice
{
public:
	CStalledAlsaDevice(const TempFolder& folder, std::chrono::milliseconds deadline);
	~CStalledAlsaDevice();

	//! Reads the pipe from now on until the device's side of it is closed (at most ten seconds).
	void finish();

private:
	void release();
	void readAfterRelease(std::chrono::milliseconds deadline);

	std::string Fifo;
	CScopedAlsaFileDevice Device;
	std::mutex Lock;
	std::condition_variable ReleasedChanged;
	bool Released;
	std::thread Reader;
};

//! A software mixing engine without a thread of its own; mix() hands out its output.
ondix::COndixSoftwareSoundEngine* createMixingEngine(irr::s32 outputRate, irr::s32 options = 0);
//! Mixes frames of stereo.
std::vector<irr::s16> mixFrames(ondix::COndixSoftwareSoundEngine* engine, irr::s32 frames);

//! Keeps every line the sound library logs.
class CSoundLogLines : public ondix::ISoundLogReceiver
{
public:
	void onSoundLogLine(const char* line) override;
	std::vector<std::string> lines();
	//! How many lines contain text.
	size_t count(const std::string& text);

private:
	std::mutex Lock;
	std::vector<std::string> Lines;
};

} // end namespace hxtest

#endif
