// The engine with its own thread: the mix written to a WAV file paced by the clock, engine
// creation without a device, sounds started, paused, stopped and dropped from the main thread
// while the mixer runs (the test to run under ThreadSanitizer), and ALSA devices that stop
// taking data or lose their reader.
#include "tests/support/soundTestSupport.h"
#include "tests/support/testSupport.h"

#include "platform/CAudioOutputDevice.h"
#include "sound/COndixLogger.h"
#include "sound/COndixWaveFileSoundEngine.h"
#include "sound/createSoundDevice.h"
#include "sound/ondixVersion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <unistd.h>
#include <random>
#include <thread>

using namespace irr;
using namespace ondix;

namespace
{

//! Plays 0.4 s of a 1 kHz tone at sampleRate for 0.7 s, then drops the engine; answers the
//! seconds from the start of the sound to the end of the engine.
double playToneAndDrop(ISoundEngine* engine, u32 sampleRate)
{
	// Runs the engine with its own mixing thread against real outputs: a WAV file named by an
	// environment variable, ALSA devices prepared by test helpers, and outputs that fail. The
	// shared step plays a 0.4 s tone of 1 kHz, sleeps 0.7 s, drops the engine and returns the wall
	// time. The written or played length is compared against that time. In these checks the output
	// is read back as 44,100 Hz interleaved stereo, and each test makes and drops its own log
	// receiver and engine.
	const std::vector<u8> tone = hxtest::makeSineWave(sampleRate, 16, 1, 1000.0, 0.4);
	engine->createSourceFromMemory(tone.data(), s32(tone.size()), "tone.wav");
	const auto start = std::chrono::steady_clock::now();
	engine->startSound("tone.wav");
	std::this_thread::sleep_for(std::chrono::milliseconds(700));
	engine->drop();
	// The time includes dropping the engine, so a drop that hangs shows up in the callers' bounds.
	return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class CStopCounter : public ISoundStopEventReceiver
{
public:
	// Counts the stop events of every sound it is attached to; the stress test only needs the
	// count to grow.
	void onSoundStopped(ISound*, E_STOP_EVENT_CAUSE, void*) override { ++Count; }
	int Count = 0;
};

} // end anonymous namespace

TEST(SoundOutput, TheWaveFileOutputWritesTheMixAsADeviceWouldPlayIt)
{
	hxtest::TempFolder folder;
	const std::string path = folder.file("mix.wav");
	hxtest::CScopedEnvironmentVariable output(SOUND_OUTPUT_FILE_VARIABLE, path.c_str());
	hxtest::CSoundLogLines* log = new hxtest::CSoundLogLines;
	// With the variable set, auto-detection chooses the file writer, and the log names the path
	// once.
	ISoundEngine* engine = createSoundDevice(ESOD_AUTO_DETECT, ESEO_MULTI_THREADED, 0, ONDIX_VERSION, log);
	ASSERT_TRUE(engine);
	EXPECT_STREQ(engine->getDriverName(), "WaveFile");
	EXPECT_EQ(log->count("Writing the sound output to: " + path), 1u);
	const double seconds = playToneAndDrop(engine, 22050);
	u32 dataSize = 0;
	const std::vector<s16> samples = hxtest::readWaveSamples(path, &dataSize);
	// The data size in the header must match the samples actually in the file, so the header was
	// completed when the engine was dropped.
	EXPECT_EQ(dataSize, samples.size() * 2);
	// Written as fast as the clock goes, a little ahead of it.
	EXPECT_NEAR(samples.size() / 2.0 / 44100.0, seconds, 0.1);
	ASSERT_GT(samples.size(), size_t(44100));
	// The first 17,640 frames are the 0.4 s of tone, resampled from 22,050 Hz; the right channel
	// is checked here.
	EXPECT_NEAR(hxtest::findPeakFrequency(std::vector<s16>(samples.begin(), samples.begin() + 2 * 17640), 1, 44100),
		1000.0, 5.0);
	// The tone ends after 0.4 s; silence follows.
	EXPECT_EQ(hxtest::findPeakLevel(samples, 0, 44100 * 45 / 100), 0);
	log->drop();
}

TEST(SoundOutput, AWaveFileThatTakesNoMoreBytesIsGivenUpAndSaysSoOnce)
{
	// /dev/full takes nothing, as a full disk would.
	hxtest::TempFolder folder;
	const struct
	{
		std::string Path;
		int Error;
	} cases[] = { { folder.file("mix.wav"), 0 }, { "/dev/full", ENOSPC } };
	for (const auto& c : cases)
	{
		hxtest::CScopedEnvironmentVariable output(SOUND_OUTPUT_FILE_VARIABLE, c.Path.c_str());
		hxtest::CSoundLogLines* log = new hxtest::CSoundLogLines;
		ISoundEngine* engine = createSoundDevice(ESOD_AUTO_DETECT, ESEO_MULTI_THREADED, 0, ONDIX_VERSION, log);
		COndixWaveFileSoundEngine* file = dynamic_cast<COndixWaveFileSoundEngine*>(engine);
		ASSERT_TRUE(file) << c.Path;
		// 200 ms gives the mixer thread time to write before the file is closed.
		std::this_thread::sleep_for(std::chrono::milliseconds(200));
		EXPECT_EQ(file->closeFile(), c.Error == 0) << c.Path;
		EXPECT_EQ(file->getWriteError(), c.Error) << c.Path;
		engine->drop();
		EXPECT_EQ(log->count("Could not write the sound output file: " + c.Path), c.Error ? 1u : 0u) << c.Path;
		log->drop();
	}
	u32 dataSize = 0;
	// The file case is read after both engines are gone: its header size matches its data, and
	// some mix was written.
	EXPECT_EQ(hxtest::readWaveSamples(folder.file("mix.wav"), &dataSize).size() * 2, dataSize);
	EXPECT_GT(dataSize, 0u);
}

TEST(SoundOutput, WithoutAWorkingDeviceNoEngineIsMadeAndTheLogSaysSoOnce)
{
	hxtest::CScopedEnvironmentVariable output(SOUND_OUTPUT_FILE_VARIABLE, "/nonexistent-folder/mix.wav");
	hxtest::CSoundLogLines* log = new hxtest::CSoundLogLines;
	// An output file in a folder that does not exist makes auto-detection fail altogether, with
	// one log line.
	EXPECT_FALSE(createSoundDevice(ESOD_AUTO_DETECT, ESEO_DEFAULT_OPTIONS, 0, ONDIX_VERSION, log));
	EXPECT_EQ(log->count("No working sound device: playing without sound"), 1u);
	EXPECT_FALSE(createSoundDevice(ESOD_DIRECT_SOUND_8, 0, 0, ONDIX_VERSION, log));
	EXPECT_EQ(log->count("DirectSound8 is not supported on this system."), 1u);
	ISoundEngine* silent = createSoundDevice(ESOD_NULL, 0, 0, "1.5.0", log);
	ASSERT_TRUE(silent);
	EXPECT_STREQ(silent->getDriverName(), "NULL");
	// The version string passed in shows up in the log exactly once.
	EXPECT_EQ(log->count("1.5.0"), 1u);
	EXPECT_FALSE(silent->setMixedOutputReceiver(0));
	silent->drop();
	// Making the null engine adds no further line of that kind.
	EXPECT_EQ(log->count("No working sound device"), 1u);
	log->drop();
}

TEST(SoundOutput, TheDefaultAlsaDevicePlaysTheMixAsFloatsInRealTime)
{
	hxtest::TempFolder folder;
	const std::string played = folder.file("played.raw");
	hxtest::CScopedAlsaFileDevice device(folder, played);
	hxtest::CScopedEnvironmentVariable output(SOUND_OUTPUT_FILE_VARIABLE, 0);
	hxtest::CSoundLogLines* log = new hxtest::CSoundLogLines;
	ISoundEngine* engine = createSoundDevice(ESOD_AUTO_DETECT, ESEO_MULTI_THREADED, 0, ONDIX_VERSION, log);
	ASSERT_TRUE(engine);
	EXPECT_STREQ(engine->getDriverName(), "ALSA");
	EXPECT_EQ(log->count("Using ALSA driver"), 1u);
	const double seconds = playToneAndDrop(engine, 44100);
	const std::vector<s16> samples = hxtest::readFloatSamples(played);
	EXPECT_NEAR(samples.size() / 2.0 / 44100.0, seconds, 0.1);
	// The tone starts within the first updates and is heard for 0.4 s.
	size_t first = 0;
	while (first < samples.size() && samples[first] == 0)
		++first;
	first -= first % 2;
	// The tone must begin within a quarter second (11,025 frames). From there, 17,000 frames
	// (about 0.39 s) are analysed, inside the 0.4 s tone.
	ASSERT_LT(first / 2, size_t(44100 / 4));
	const std::vector<s16> heard(samples.begin() + long(first), samples.begin() + long(first) + 2 * 17000);
	EXPECT_NEAR(hxtest::findPeakFrequency(heard, 0, 44100), 1000.0, 5.0);
	// After the float round trip the right channel peaks at half of full scale, within 300.
	EXPECT_NEAR(hxtest::findPeakLevel(heard, 1), 16384, 300);
	log->drop();
}

TEST(SoundOutput, WithoutAnAlsaDefaultDeviceThePlayerGoesOnSilently)
{
	hxtest::TempFolder folder;
	const std::string configuration = "pcm.other { type null }\n";
	ASSERT_TRUE(hxtest::writeWholeFile(folder.file("alsa.conf"), std::vector<u8>(configuration.begin(), configuration.end())));
	// ALSA is pointed at a configuration that defines only a device named "other", so no default
	// can be opened, and with no file variable no device works.
	hxtest::CScopedEnvironmentVariable alsaConfiguration("ALSA_CONFIG_PATH", folder.file("alsa.conf").c_str());
	hxtest::CScopedEnvironmentVariable output(SOUND_OUTPUT_FILE_VARIABLE, 0);
	hxtest::CSoundLogLines* log = new hxtest::CSoundLogLines;
	EXPECT_FALSE(createSoundDevice(ESOD_AUTO_DETECT, ESEO_MULTI_THREADED, 0, ONDIX_VERSION, log));
	EXPECT_EQ(log->count("Could not open the default ALSA output device"), 1u);
	EXPECT_EQ(log->count("No working sound device: playing without sound"), 1u);
	log->drop();
}

TEST(SoundOutput, PlugInsComeOnlyFromTheFolderTheyAreLoadedFrom)
{
	hxtest::TempFolder folder;
	const std::vector<u8> notALibrary(64, 0);
	for (const char* name : { "oxpbroken.so", "oxp.so", "oxpnotes.txt", "player.so" })
		ASSERT_TRUE(hxtest::writeWholeFile(folder.file(name), notALibrary));
	hxtest::CSoundLogLines* log = new hxtest::CSoundLogLines;
	// Started in that folder, with plug-ins asked for: nothing of the working folder is loaded.
	char workingFolder[4096];
	ASSERT_TRUE(getcwd(workingFolder, sizeof(workingFolder)));
	ASSERT_EQ(chdir(folder.path().c_str()), 0);
	// The engine is made with plug-ins asked for while the working folder holds these files; no
	// "plugin" line in the log means none of them was tried.
	ISoundEngine* engine = createSoundDevice(ESOD_NULL, ESEO_LOAD_PLUGINS, 0, ONDIX_VERSION, log);
	ASSERT_EQ(chdir(workingFolder), 0);
	ASSERT_TRUE(engine);
	EXPECT_EQ(log->count("plugin"), 0u);
	engine->setLogReceiver(log);
	// Loading from the folder by name fails, and only "oxpbroken.so" gets a line; the other three
	// files are passed over without one.
	EXPECT_FALSE(engine->loadPlugins(folder.path().c_str()));
	EXPECT_EQ(log->count("Could not load plugin: oxpbroken.so"), 1u);
	EXPECT_EQ(log->count("plugin"), 1u);
	engine->drop();
	log->drop();
}

TEST(SoundOutput, SoundsChangedFromTheMainThreadWhileTheMixerRunsStaySound)
{
	hxtest::TempFolder folder;
	COndixLogger* logger = new COndixLogger(false);
	COndixWaveFileSoundEngine* engine =
		new COndixWaveFileSoundEngine(ESEO_MULTI_THREADED, folder.file("stress.wav").c_str(), logger);
	logger->drop();
	ASSERT_TRUE(engine->hasWorkingDevice());
	const std::vector<u8> shortTone = hxtest::makeSineWave(11025, 8, 1, 500.0, 0.03);
	const std::vector<u8> longTone = hxtest::makeSineWave(44100, 16, 2, 300.0, 0.7);
	const std::vector<u8> song = hxtest::makeProtrackerModule();
	CStopCounter stops;
	// A fixed seed makes the sequence of calls the same on every run.
	std::mt19937 random(99);
	std::vector<ISound*> held;
	const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
	int started = 0;
	while (std::chrono::steady_clock::now() < end)
	{
		// Case 6 may have dropped a source in an earlier pass, so each one is made again when it
		// is missing.
		if (!engine->findSource("short.wav", false))
			engine->createSourceFromMemory(shortTone.data(), s32(shortTone.size()), "short.wav");
		if (!engine->findSource("long.wav", false))
			engine->createSourceFromMemory(longTone.data(), s32(longTone.size()), "long.wav");
		if (!engine->findSource("song.mod", false))
			engine->createSourceFromMemory(song.data(), s32(song.size()), "song.mod");
		const char* names[] = { "short.wav", "long.wav", "song.mod" };
		const char* name = names[random() % 3];
		switch (random() % 9)
		{
		case 0:
			engine->startSound(name, random() % 2 == 0);
			++started;
			break;
		case 1:
		case 2:
			// Only sounds started this way are held, with the stop counter attached, so the later
			// cases can pause, stop or drop them.
			if (ISound* sound = engine->startSoundAt(name, core::vector3df(f32(random() % 20), 0, 3), random() % 2 == 0,
					random() % 2 == 0, true))
			{
				sound->setSoundStopEventReceiver(&stops);
				held.push_back(sound);
				++started;
			}
			break;
		case 3:
			if (!held.empty())
				held[random() % held.size()]->setIsPaused(random() % 2 == 0);
			break;
		case 4:
			if (!held.empty())
				held[random() % held.size()]->stop();
			break;
		case 5:
			if (!held.empty())
			{
				const size_t which = random() % held.size();
				// The receiver is detached before this sound is dropped and erased from the list,
				// so the counter takes no events from it afterwards.
				held[which]->setSoundStopEventReceiver(0);
				held[which]->drop();
				held.erase(held.begin() + long(which));
			}
			break;
		case 6:
			engine->dropSource(name);
			break;
		case 7:
			engine->setListener(core::vector3df(f32(random() % 10), 0, 0), core::vector3df(0, 0, 1));
			engine->setMasterVolume(f32(random() % 100) / 100.0f);
			break;
		default:
			if (random() % 20 == 0)
				engine->stopEverything();
			else
				engine->pauseEverything(random() % 4 == 0);
			break;
		}
		// 300 µs between calls lets the mixer thread run in between, over 1.5 s in all.
		std::this_thread::sleep_for(std::chrono::microseconds(300));
	}
	EXPECT_GT(started, 100);
	engine->drop();
	// Sounds held past their engine still answer.
	for (ISound* sound : held)
	{
		EXPECT_TRUE(sound->isFinished());
		sound->setVolume(0.5f);
		sound->setSoundStopEventReceiver(0);
		sound->drop();
	}
	// Stops were reported at least once, and the file holds more than a second of stereo mix.
	EXPECT_GT(stops.Count, 0);
	EXPECT_GT(hxtest::readWaveSamples(folder.file("stress.wav")).size(), size_t(44100 * 2));
}

TEST(SoundOutput, ADeviceThatStopsTakingDataStopsInTimeAndIsNeverAskedForDataAgain)
{
	hxtest::TempFolder folder;
	hxtest::CStalledAlsaDevice stalled(folder, std::chrono::seconds(6));
	std::string error;
	hx::platform::CAudioOutputDevice* device = hx::platform::CAudioOutputDevice::openDefault(error);
	ASSERT_TRUE(device) << error;
	std::atomic<int> cycles(0);
	// The callback fills each cycle with silence and counts it; its context pointer is the atomic
	// counter.
	ASSERT_TRUE(device->addIOProc(
		[](void* count, float* output, unsigned frames, unsigned channels) {
			std::fill(output, output + frames * channels, 0.0f);
			++*static_cast<std::atomic<int>*>(count);
		},
		&cycles));
	ASSERT_TRUE(device->start());
	// The pipe holds about 0.2 s of float stereo: then every write waits.
	std::this_thread::sleep_for(std::chrono::milliseconds(700));
	// By now every write waits. Deleting the device must still return within 1.5 s.
	const auto start = std::chrono::steady_clock::now();
	delete device;
	EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.5);
	const int cyclesUntilStopped = cycles;
	EXPECT_GT(cyclesUntilStopped, 10);
	// Once the pipe is read again, the write that waited returns, and its cycle ends there.
	stalled.finish();
	// Unblocking the waiting write must not let the callback run again.
	EXPECT_EQ(cycles, cyclesUntilStopped);
}

TEST(SoundOutput, ADeviceWhosePipeReaderIsGoneLeavesTheProgramRunning)
{
	hxtest::TempFolder folder;
	// The command reads the first thousand bytes and ends; every later write finds no reader.
	hxtest::CScopedAlsaFileDevice device(folder, "|head -c 1000 > /dev/null");
	hxtest::CScopedEnvironmentVariable output(SOUND_OUTPUT_FILE_VARIABLE, 0);
	hxtest::CSoundLogLines* log = new hxtest::CSoundLogLines;
	ISoundEngine* engine = createSoundDevice(ESOD_AUTO_DETECT, ESEO_MULTI_THREADED, 0, ONDIX_VERSION, log);
	ASSERT_TRUE(engine);
	EXPECT_STREQ(engine->getDriverName(), "ALSA");
	// Past the reader's first thousand bytes, playing on and dropping the engine must still return
	// within 1.5 s, with the process alive.
	EXPECT_LT(playToneAndDrop(engine, 44100), 1.5);
	log->drop();
}
