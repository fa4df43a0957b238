// Mixing: 3D attenuation and pan against values worked out here, many voices, looping,
// the preload decision and the sound's life cycle.
#include "tests/support/soundTestSupport.h"

#include "sound/COndixBufferedSamples.h"
#include "sound/sound3DLevels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

using namespace irr;
using namespace ondix;

namespace
{

// Drives a mixing engine at 44,100 Hz and reads its output directly, comparing mixed samples with
// gains and pans computed in the test itself. The fixture loads one second of a constant 16,000 as
// "level.wav", so any mixed sample is 16,000 times the applied gain. That makes the volume,
// distance and pan checks exact within 2. Further tests cover many voices clipping, looping,
// resampler block joins, preloading, source lookup, pausing and finishing, playback speed, and
// settings that are not numbers.
const s16 LEVEL = 16000;

//! A mixing engine at 44,100 Hz with a second of constant samples as "level.wav".
class SoundMixing : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Engine = hxtest::createMixingEngine(44100);
		addConstantSound("level.wav", LEVEL, 44100);
	}
	void TearDown() override { Engine->drop(); }

	void addConstantSound(const char* name, s16 value, size_t frames)
	{
		const std::vector<u8> file = hxtest::makeWave(44100, 1, std::vector<s16>(frames, value));
		ASSERT_TRUE(Engine->createSourceFromMemory(file.data(), s32(file.size()), name));
	}

	//! The level of each channel in the middle of a mixed block.
	std::pair<s32, s32> mixedLevels()
	{
		const std::vector<s16> mixed = hxtest::mixFrames(Engine, 4096);
		return { mixed[2048 * 2], mixed[2048 * 2 + 1] };
	}

	COndixSoftwareSoundEngine* Engine;
};

//! Degrees of a vector in the plane, turning from the first axis towards the negative second.
f64 clockwiseDegrees(f64 x, f64 y)
{
	// atan2 gives counterclockwise degrees in (-180, 180]. Subtracting that from 360 turns the
	// angle clockwise, and fmod folds it into [0, 360). For example, (0, 1) gives 360 - 90 + 360 =
	// 630, which folds to 270.
	return std::fmod(360.0 - std::atan2(y, x) * 180.0 / 3.14159265358979323846 + 360.0, 360.0);
}

struct SAttenuationCase
{
	f32 Volume, Master, MinDistance, MaxDistance, Distance;
	bool Linear;
	f64 Expected;
};

struct SPanCase
{
	core::vector3df Look, Up, Sound;
	//! The two coordinates of the plane across Up: their indices in (X, Y, Z).
	int First, Second;
};

f32 coordinate(const core::vector3df& v, int index)
{
	return index == 0 ? v.X : (index == 1 ? v.Y : v.Z);
}

} // end anonymous namespace

TEST_F(SoundMixing, ThreeDimensionalSoundsFallOffFromTheirMinimumDistanceAndNeverRiseAboveTheirVolume)
{
	// Inverse falloff is minimum / distance. Linear falloff is 1 - (distance - minimum) / (maximum
	// - minimum); at 4 between 1 and 10 that is 1 - 3/9, about 0.667.
	const SAttenuationCase cases[] = {
		{ 0.8f, 1, 1, 10, 0.5f, false, 0.8 },          // inside the minimum distance: its own volume
		{ 0.8f, 1, 1, 10, 1, false, 0.8 },             // at the minimum distance
		{ 1, 1, 1, 10, 4, false, 1.0 / 4 },            // inverse: minimum / distance
		{ 1, 1, 1, 10, 4, true, 1 - 3.0 / 9 },         // linear: a third of the way to the maximum
		{ 1, 1, 2, 10, 6, false, 2.0 / 6 },
		{ 1, 1, 2, 10, 6, true, 0.5 },                 // 1 - 4/8
		{ 0.25f, 1, 10, 100, 10.5f, false, 0.25 * 10 / 10.5 }, // just outside the minimum: no louder
		{ 0.8f, 0.5f, 10, 100, 10.5f, false, 0.4 * 10 / 10.5 }, // the master volume counts as well
		{ 0.8f, 0.5f, 10, 100, 55, true, 0.4 * 0.5 },
		{ 1, 1, 1, 10, 10, false, 1.0 / 10 },          // at the maximum
		{ 1, 1, 1, 10, 20, false, 0.0 },               // beyond the maximum: silent
		{ 1, 1, 1, 10, 20, true, 0.0 },
		{ 0.2f, 1, 5, 5, 3, false, 0.2 },              // no range between minimum and maximum:
		{ 0.2f, 1, 5, 5, 100, false, 0.0 },            // its volume within, silent beyond
		{ 0.2f, 1, 5, 2, 3, true, 0.2 },
		{ 0.2f, 1, 5, 2, 100, true, 0.0 },
	};
	for (const SAttenuationCase& c : cases)
	{
		EXPECT_NEAR(getAttenuatedVolume(c.Volume * c.Master, c.Distance, c.MinDistance, c.MaxDistance, c.Linear),
			c.Expected, 1e-5)
			<< "distance " << c.Distance;
		// Only the inverse rows are also played through the engine, since the sound started below
		// is never switched to the linear model.
		if (c.Linear)
			continue;
		Engine->setListener(core::vector3df(0, 0, 0), core::vector3df(1, 0, 0));
		Engine->setMasterVolume(c.Master);
		// The listener at the origin looks along +X and the sound lies on that axis, so both
		// channels get the same gain. Starting paused lets the volume and distances be set before
		// the first mixed frame.
		ISound* sound = Engine->startSoundAt("level.wav", core::vector3df(c.Distance, 0, 0), true, true);
		ASSERT_TRUE(sound);
		sound->setVolume(c.Volume);
		sound->setMinDistance(c.MinDistance);
		sound->setMaxDistance(c.MaxDistance);
		sound->setIsPaused(false);
		const std::pair<s32, s32> levels = mixedLevels();
		EXPECT_NEAR(levels.first, LEVEL * c.Expected, 2) << "distance " << c.Distance;
		EXPECT_NEAR(levels.second, LEVEL * c.Expected, 2) << "distance " << c.Distance;
		sound->stop();
		sound->drop();
		Engine->stopEverything();
	}
}

TEST_F(SoundMixing, ThePanFollowsTheDirectionOfTheSoundAcrossTheListenersUpAxis)
{
	const SPanCase cases[] = {
		{ { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, 0, 2 },
		{ { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, -1 }, 0, 2 },
		{ { 1, 0, 0 }, { 0, 1, 0 }, { 1, 0, 0.05f }, 0, 2 },
		{ { 1, 0, 0 }, { 0, 1, 0 }, { 1, 0, -0.03f }, 0, 2 },
		{ { 0, 0, 1 }, { 0, 1, 0 }, { -1, 3, 0.02f }, 0, 2 },
		{ { 1, 0, 0 }, { 0, 0, 1 }, { 0, 1, 0 }, 0, 1 },
		{ { 0, 1, 0 }, { 1, 0, 0 }, { 0, 0, 1 }, 1, 2 },
		{ { 1, 0, 0 }, { 0, 1, 0 }, { -1, 0, 0 }, 0, 2 },
	};
	for (const SPanCase& c : cases)
	{
		const f64 lookAngle = clockwiseDegrees(coordinate(c.Look, c.First), coordinate(c.Look, c.Second));
		const f64 soundAngle = clockwiseDegrees(coordinate(c.Sound, c.First), coordinate(c.Sound, c.Second));
		// The difference is folded into [-180, 180) and scaled to a pan in [-1, 1). In the first
		// row, the look is 0 degrees and the sound 270; the difference of -270 folds to 90, a pan
		// of 0.5.
		f64 difference = lookAngle - soundAngle;
		while (difference >= 180.0)
			difference -= 360.0;
		while (difference < -180.0)
			difference += 360.0;
		const f64 pan = difference / 180.0;
		// Each side falls by ten times the pan towards the other side and is silent from a pan of
		// 0.1 on. In the third row the pan is about 0.0159, leaving the right side at 0.841 and
		// the left at 1. A sound straight behind gives a pan of -1 and a silent left side.
		const f64 left = pan < 0 ? std::min(std::max(1 + 10 * pan, 0.0), 1.0) : 1.0;
		const f64 right = pan > 0 ? std::min(std::max(1 - 10 * pan, 0.0), 1.0) : 1.0;

		EXPECT_NEAR(getPan(c.Look, c.Up, c.Sound), pan, 1e-4);
		Engine->setListener(core::vector3df(0, 0, 0), c.Look, core::vector3df(0, 0, 0), c.Up);
		ISound* sound = Engine->startSoundAt("level.wav", c.Sound, true, true);
		ASSERT_TRUE(sound);
		// A minimum distance of 1000 keeps every position inside it, so distance adds no falloff
		// and only the pan is measured.
		sound->setMinDistance(1000.0f);
		sound->setIsPaused(false);
		const std::pair<s32, s32> levels = mixedLevels();
		EXPECT_NEAR(levels.first, LEVEL * left, 2) << "pan " << pan;
		EXPECT_NEAR(levels.second, LEVEL * right, 2) << "pan " << pan;
		sound->drop();
		Engine->stopEverything();
	}
}

TEST_F(SoundMixing, SixtyFourVoicesAddUpAndClipWithoutWrappingAround)
{
	addConstantSound("loud.wav", 20000, 44100);
	addConstantSound("quiet.wav", 500, 44100);
	addConstantSound("negative.wav", -20000, 44100);
	struct SVoices
	{
		const char* First;
		const char* Second;
		s32 Expected;
	} cases[] = { { "quiet.wav", "quiet.wav", 64 * 500 }, { "loud.wav", "loud.wav", 32767 },
		{ "negative.wav", "negative.wav", -32768 }, { "loud.wav", "negative.wav", 0 } };
	for (const SVoices& c : cases)
	{
		// The voices alternate between the two files, with odd voices taking Second. 64 × 500 =
		// 32,000 still fits in 16 bits. 64 × 20,000 must saturate at 32,767 or -32,768 rather than
		// wrap, and 32 voices of each sign cancel to 0.
		for (int voice = 0; voice < 64; ++voice)
			Engine->startSound(voice % 2 ? c.Second : c.First, true);
		const std::vector<s16> mixed = hxtest::mixFrames(Engine, 3000);
		for (size_t i = 0; i < mixed.size(); i += 997)
			ASSERT_EQ(mixed[i], c.Expected) << c.First << " and " << c.Second << " at sample " << i;
		Engine->stopEverything();
	}
}

TEST_F(SoundMixing, ALoopedShortSoundRepeatsSeamlesslyAcrossMixingChunks)
{
	std::vector<s16> ramp(1000);
	// The ramp runs 0, 20, …, 19,980. A seam that dropped or repeated frames would break the
	// 1,000-frame period checked below.
	for (size_t i = 0; i < ramp.size(); ++i)
		ramp[i] = s16(i * 20);
	const std::vector<u8> file = hxtest::makeWave(44100, 1, ramp);
	Engine->createSourceFromMemory(file.data(), s32(file.size()), "ramp.wav");
	Engine->startSound("ramp.wav", true);
	const std::vector<s16> mixed = hxtest::mixFrames(Engine, 5000);
	for (size_t frame = 1000; frame < 5000; ++frame)
		ASSERT_NEAR(mixed[frame * 2], mixed[(frame - 1000) * 2], 1) << "frame " << frame;
	EXPECT_GT(hxtest::findPeakLevel(mixed, 0), 19000);
}

TEST_F(SoundMixing, EverySampleComesOutOnceAtTheSameRateAcrossTheResamplersBlocks)
{
	std::vector<s16> ramp(5000);
	for (size_t i = 0; i < ramp.size(); ++i)
		ramp[i] = s16(i * 6);
	const std::vector<u8> file = hxtest::makeWave(44100, 1, ramp);
	Engine->createSourceFromMemory(file.data(), s32(file.size()), "ramp.wav");
	Engine->startSound("ramp.wav");
	const std::vector<s16> mixed = hxtest::mixFrames(Engine, 6000);
	// Source and output both run at 44,100 Hz, so frame n must equal ramp sample n exactly. Once
	// the 5,000 frames are used up, the unlooped sound gives exact zeros.
	for (size_t frame = 0; frame < 6000; ++frame)
		ASSERT_EQ(mixed[frame * 2], frame < ramp.size() ? ramp[frame] : 0) << "frame " << frame;
}

TEST_F(SoundMixing, ShortSoundsArePreloadedAndLongOnesStreamed)
{
	// 500,000 and 600,000 bytes of 16-bit mono samples.
	addConstantSound("short.wav", 100, 250000);
	addConstantSound("long.wav", 100, 300000);
	Engine->startSound("short.wav");
	Engine->startSound("long.wav");
	// After starting, only the short source holds preloaded sample data, and that buffer keeps all
	// 250,000 frames.
	EXPECT_TRUE(Engine->findSource("short.wav", false)->getSampleData());
	EXPECT_FALSE(Engine->findSource("long.wav", false)->getSampleData());
	EXPECT_EQ(Engine->findSource("short.wav", false)->getSampleData()->getFormat().FrameCount, 250000);
}

TEST_F(SoundMixing, SourcesAreFoundByTheirExactName)
{
	// Passing true makes a source for a name not yet found, so "a.wav" and "A.wav" become two
	// sources. Passing false only looks a name up.
	ISoundSource* lower = Engine->findSource("a.wav", true);
	ISoundSource* upper = Engine->findSource("A.wav", true);
	EXPECT_NE(lower, upper);
	EXPECT_EQ(Engine->findSource("a.wav", false), lower);
	EXPECT_EQ(Engine->findSource("A.wav", false), upper);
	EXPECT_EQ(Engine->findSource("b.wav", false), nullptr);
	EXPECT_EQ(Engine->sourceCount(), 3);
	// Index 0 is "A.wav" although it was added after "level.wav" and "a.wav", so the list does not
	// keep creation order.
	EXPECT_STREQ(Engine->sourceAt(0)->getName(), "A.wav");
	ISoundSource* alias = Engine->createSourceAlias(Engine->findSource("level.wav", false), "other name");
	ASSERT_TRUE(alias);
	// The alias reports the length of "level.wav": 44,100 frames at 44,100 Hz is 1000 ms. An alias
	// under a name already taken is refused.
	EXPECT_EQ(alias->getPlayLength(), 1000);
	EXPECT_FALSE(Engine->createSourceAlias(alias, "a.wav"));
}

TEST_F(SoundMixing, PausedSoundsHoldTheirPlaceAndFinishedOnesLeaveAtTheNextUpdate)
{
	// While the sound is paused, half a second of mixing yields silence and leaves its position at
	// 0. Once unpaused, 22,050 frames advance it by 500 ms.
	ISound* sound = Engine->startSound("level.wav", false, true);
	ASSERT_TRUE(sound);
	EXPECT_EQ(hxtest::findPeakLevel(hxtest::mixFrames(Engine, 22050), 0), 0);
	EXPECT_EQ(sound->getPlayPosition(), 0u);
	sound->setIsPaused(false);
	hxtest::mixFrames(Engine, 22050);
	EXPECT_EQ(sound->getPlayPosition(), 500u);
	Engine->setMasterVolume(0.5f);
	Engine->pump();
	// After pump applies the master volume of 0.5, sample 100 (frame 50, left) is 8,000.
	EXPECT_EQ(hxtest::mixFrames(Engine, 100)[100], LEVEL / 2);
	hxtest::mixFrames(Engine, 22050);
	// 22,050 + 100 + 22,050 = 44,200 mixed frames is past the sound's 44,100, so it has finished.
	// The engine still lists it until its next update.
	EXPECT_TRUE(sound->isFinished());
	EXPECT_TRUE(Engine->isPlaying("level.wav"));
	// Without a thread of its own the engine updates when 11 ms have passed since the last time.
	std::this_thread::sleep_for(std::chrono::milliseconds(12));
	Engine->pump();
	EXPECT_FALSE(Engine->isPlaying("level.wav"));
	sound->drop();
}

TEST_F(SoundMixing, PlaybackSpeedIsClampedAndMovesThroughTheSoundFaster)
{
	ISound* sound = Engine->startSound("level.wav", false, false, true);
	ASSERT_TRUE(sound);
	// Speed is held within 0.01 to 5, and an out-of-range request still returns true. At speed 2,
	// 11,025 output frames use 22,050 source frames, which is 500 ms. The next 11,100 output
	// frames bring the total to 44,250 source frames, past the end.
	EXPECT_TRUE(sound->setPlaybackSpeed(10.0f));
	EXPECT_EQ(sound->getPlaybackSpeed(), 5.0f);
	sound->setPlaybackSpeed(0.0f);
	EXPECT_EQ(sound->getPlaybackSpeed(), 0.01f);
	sound->setPlaybackSpeed(2.0f);
	hxtest::mixFrames(Engine, 11025);
	EXPECT_EQ(sound->getPlayPosition(), 500u);
	hxtest::mixFrames(Engine, 11100);
	EXPECT_TRUE(sound->isFinished());
	sound->drop();
}

TEST_F(SoundMixing, VolumesAndDistancesThatAreNoNumbersAreIgnoredAndHugeVolumesClipWithoutWrappingAround)
{
	hxtest::CSoundLogLines* log = new hxtest::CSoundLogLines;
	Engine->setLogReceiver(log);
	ISound* sound = Engine->startSoundAt("level.wav", core::vector3df(3, 0, 0), true, true, true);
	ASSERT_TRUE(sound);
	sound->setVolume(0.5f);
	sound->setMinDistance(2.0f);
	sound->setMaxDistance(10.0f);
	sound->setIsPaused(false);
	// All four setters refuse NaN, +infinity and -infinity, so each log line appears three times
	// and the volume 0.5 and distances 2 and 10 stay in force.
	for (f32 value : { std::nanf(""), HUGE_VALF, -HUGE_VALF })
	{
		sound->setVolume(value);
		sound->setMinDistance(value);
		sound->setMaxDistance(value);
		Engine->setMasterVolume(value);
	}
	for (const char* what : { "a sound volume", "a minimum sound distance", "a maximum sound distance", "a master volume" })
		EXPECT_EQ(log->count(std::string("Ignoring ") + what + " that is not a number"), 3u) << what;
	Engine->pump();
	// At distance 3 with minimum 2 the inverse gain is 2/3, times the volume 0.5, about 5,333.
	EXPECT_NEAR(mixedLevels().first, LEVEL * 0.5 * 2 / 3, 2);
	sound->stop();
	sound->drop();
	ISound* loud = Engine->startSound("level.wav", true, false, true);
	ASSERT_TRUE(loud);
	loud->setVolume(1e30f);
	loud->setIsPaused(false);
	// A volume of 1e30 must saturate at 32,767 rather than overflow the mix.
	EXPECT_EQ(mixedLevels().first, 32767);
	loud->drop();
	log->drop();
}
