// A movie's sound track played through the sound engine: resampled to the mixer's rate, timed
// with the pictures, and as loud as the engine's master volume lets it be.
#include "movie/createMovieStream.h"
#include "movie/movieTiming.h"
#include "sound/COndixSoftwareSoundEngine.h"
#include "tests/support/movieTestSupport.h"
#include "tests/support/soundTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace irr;

namespace
{

//! The first frame from first on whose left sample is louder than level; -1 when none is.
s64 firstLoudFrame(const std::vector<s16>& stereo, size_t first, s32 level)
{
	for (size_t frame = first; frame * 2 < stereo.size(); ++frame)
		if (std::abs(s32(stereo[frame * 2])) > level)
			return s64(frame);
	return -1;
}

} // end anonymous namespace

TEST(MovieSound, TheToneOfTheSoundTrackPlaysAtItsTimeInTheMixersFormat)
{
	hxtest::TempFolder folder;
	IrrlichtDevice* device = hxtest::createOpenGLDevice(64, 64);
	ASSERT_NE(device, nullptr);
	device->getTimer()->stop();
	device->getTimer()->setTime(0);
	setMovieTimingExact(true);

	struct SCase
	{
		const char* File;
		const char* Container;
		const char* PictureCodec;
		const char* SoundCodec;
		s32 OutputRate;
		f32 Volume;
	};
	const SCase cases[] = {
		{ "pcm.mkv", "matroska", "mpeg4", "pcm_s16le", 44100, 1.0f },
		{ "vorbis.ogg", "ogg", "libtheora", "libvorbis", 48000, 1.0f },
		{ "quiet.mkv", "matroska", "mpeg4", "pcm_s16le", 22050, 0.25f },
	};
	for (const SCase& c : cases)
	{
		// One second of pictures; the tone sounds from 0.4 s to 0.6 s at half of full scale.
		SClip movie;
		movie.Colours = hxtest::repeatColours({ video::SColor(255, 200, 30, 30) }, 25);
		movie.Container = c.Container;
		movie.PictureCodec = c.PictureCodec;
		movie.SoundCodec = c.SoundCodec;
		movie.ToneStart = 0.4;
		movie.ToneEnd = 0.6;
		const std::string path = folder.file(c.File);
		ASSERT_TRUE(writeClip(path, movie)) << c.File;

		ondix::COndixSoftwareSoundEngine* engine = hxtest::createMixingEngine(c.OutputRate);
		engine->setMasterVolume(c.Volume);
		IVeskMovieStream* stream = createMovieStream(device, engine, path.c_str());
		ASSERT_NE(stream, nullptr) << c.File;
		ASSERT_TRUE(stream->play(false)) << c.File;
		// As a frame loop does: the clock moves on, the movie shows its picture, the mixer
		// catches up with the clock.
		std::vector<s16> mixed;
		for (u32 timeMs = 40; timeMs <= 1200; timeMs += 40)
		{
			device->getTimer()->setTime(timeMs);
			stream->update();
			const std::vector<s16> part = hxtest::mixFrames(engine, c.OutputRate / 25);
			mixed.insert(mixed.end(), part.begin(), part.end());
		}
		EXPECT_TRUE(stream->hasFinished()) << c.File;

		const s32 peak = s32(16384 * c.Volume);
		const s32 loud = peak / 4;
		const s64 onset = firstLoudFrame(mixed, 0, loud);
		// Within one picture (40 ms) of its time.
		EXPECT_NEAR(f64(onset) / c.OutputRate, 0.4, 0.04) << c.File;
		const size_t toneStart = size_t(c.OutputRate * 0.45);
		const size_t toneEnd = size_t(c.OutputRate * 0.55);
		const std::vector<s16> tone(mixed.begin() + toneStart * 2, mixed.begin() + toneEnd * 2);
		EXPECT_NEAR(hxtest::findPeakFrequency(tone, 0, u32(c.OutputRate)), 1000.0, 15.0) << c.File;
		EXPECT_NEAR(hxtest::findPeakLevel(tone, 1), peak, peak * 0.1) << c.File;
		EXPECT_EQ(firstLoudFrame(mixed, size_t(c.OutputRate * 0.65), loud), -1) << c.File;

		stream->stop();
		stream->drop();
		engine->drop();
	}
	setMovieTimingExact(false);
	device->drop();
}
