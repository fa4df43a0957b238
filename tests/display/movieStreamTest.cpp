// Movies decoded into a texture: pictures at their times on the engine's clock, loops, pauses,
// stops, and the files that cannot play.
#include "movie/createMovieStream.h"
#include "movie/movieTiming.h"
#include "tests/support/movieTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <sys/resource.h>

using namespace irr;

namespace
{

const video::SColor RED(255, 220, 30, 30);
const video::SColor GREEN(255, 30, 200, 40);
const video::SColor BLUE(255, 40, 40, 210);

class MovieStream : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createOpenGLDevice(64, 64);
		ASSERT_NE(Device, nullptr);
		Device->getTimer()->stop();
		Device->getTimer()->setTime(0);
		Device->setEventReceiver(&Log);
		Device->getLogger()->setLogLevel(ELL_WARNING);
		setMovieTimingExact(true);
		// 0.6 s at 25 pictures a second: red, green, blue for 0.2 s each.
		SClip movie;
		movie.Colours = hxtest::repeatColours({ RED, GREEN, BLUE }, 5);
		Clip = Folder.file("clip.mkv");
		ASSERT_TRUE(writeClip(Clip, movie));
	}

	void TearDown() override
	{
		setMovieTimingExact(false);
		if (Device)
		{
			Device->setEventReceiver(0);
			Device->drop();
		}
	}

	IVeskMovieStream* open(const std::string& path, const SMovieLimits& limits = SMovieLimits())
	{
		return createMovieStream(Device, 0, path.c_str(), limits);
	}

	//! The colour in the middle of the stream's texture at the engine time timeMs.
	video::SColor colourAt(IVeskMovieStream* stream, u32 timeMs)
	{
		Device->getTimer()->setTime(timeMs);
		stream->update();
		video::ITexture* texture = stream->getTexture();
		const u8* pixels = static_cast<const u8*>(texture->lock(video::ETLM_READ_ONLY));
		if (!pixels)
			return video::SColor(0);
		const core::dimension2du size = texture->getSize();
		const u8* middle = pixels + (size.Height / 2) * texture->getPitch() + (size.Width / 2) * 4;
		const video::SColor colour(middle[3], middle[2], middle[1], middle[0]);
		texture->unlock();
		return colour;
	}

	struct SPictureAt
	{
		u32 TimeMs;
		video::SColor Colour;
	};

	void expectPictures(IVeskMovieStream* stream, const std::vector<SPictureAt>& pictures)
	{
		for (const SPictureAt& picture : pictures)
		{
			const video::SColor colour = colourAt(stream, picture.TimeMs);
			EXPECT_TRUE(hxtest::isNear(colour, picture.Colour))
				<< "at " << picture.TimeMs << " ms: " << colour.getRed() << " " << colour.getGreen() << " " << colour.getBlue();
		}
	}

	hxtest::TempFolder Folder;
	hxtest::CLogLines Log;
	IrrlichtDevice* Device = 0;
	std::string Clip;
};

} // end anonymous namespace

TEST_F(MovieStream, PicturesFollowTheirTimesAndTheLastOneEndsTheMovie)
{
	IVeskMovieStream* stream = open(Clip);
	ASSERT_NE(stream, nullptr);
	Device->getTimer()->setTime(1000);
	ASSERT_TRUE(stream->play(false));
	EXPECT_FALSE(stream->hasFinished());
	// Times are counted from the moment it started playing.
	expectPictures(stream, { { 1000, RED }, { 1190, RED }, { 1200, GREEN }, { 1390, GREEN }, { 1400, BLUE }, { 1590, BLUE } });
	EXPECT_FALSE(stream->hasFinished());
	// A slow frame skips pictures: the one of its time is shown, none queued before it.
	stream->stop();
	stream->drop();

	stream = open(Clip);
	Device->getTimer()->setTime(0);
	ASSERT_TRUE(stream->play(false));
	expectPictures(stream, { { 450, BLUE } });
	colourAt(stream, 600);
	EXPECT_TRUE(stream->hasFinished());
	// The last picture stays.
	expectPictures(stream, { { 700, BLUE } });
	stream->drop();
}

TEST_F(MovieStream, BehindTheClockThePicturesInBetweenAreSkippedNotShownLate)
{
	// The player's own way: a movie shows what is decoded by then and never waits for it.
	setMovieTimingExact(false);
	SClip movie;
	movie.Colours = hxtest::repeatColours({ RED, GREEN, BLUE, RED, GREEN, BLUE }, 5);
	const std::string clip = Folder.file("long.mkv");
	ASSERT_TRUE(writeClip(clip, movie));
	IVeskMovieStream* stream = open(clip);
	ASSERT_NE(stream, nullptr);
	ASSERT_TRUE(stream->play(false));
	// While nothing is shown, the decoder fills its few places ahead and waits.
	std::this_thread::sleep_for(std::chrono::milliseconds(200));
	// One slow frame later the clock stands at 1 s, in the last blue. The red pictures decoded
	// ahead may still come; after them only pictures of 1 s and later, none of the green and
	// blue between.
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
	video::SColor colour = colourAt(stream, 1000);
	while (hxtest::isNear(colour, RED) && std::chrono::steady_clock::now() < deadline)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
		colour = colourAt(stream, 1000);
	}
	EXPECT_TRUE(hxtest::isNear(colour, BLUE)) << colour.getRed() << " " << colour.getGreen() << " " << colour.getBlue();
	stream->drop();
}

TEST_F(MovieStream, ALoopedMovieStartsAgainWhereItEnded)
{
	IVeskMovieStream* stream = open(Clip);
	ASSERT_NE(stream, nullptr);
	ASSERT_TRUE(stream->play(true));
	expectPictures(stream, { { 500, BLUE }, { 610, RED }, { 810, GREEN }, { 1010, BLUE }, { 1810, RED }, { 6250, GREEN } });
	EXPECT_FALSE(stream->hasFinished());
	// Playing it unlooped from now on lets the loop it is in be its last.
	EXPECT_TRUE(stream->play(false));
	colourAt(stream, 6300);
	EXPECT_FALSE(stream->hasFinished());
	colourAt(stream, 6600);
	EXPECT_TRUE(stream->hasFinished());
	stream->drop();
}

TEST_F(MovieStream, APauseHoldsThePictureAndAStopEndsTheMovie)
{
	IVeskMovieStream* stream = open(Clip);
	ASSERT_NE(stream, nullptr);
	ASSERT_TRUE(stream->play(false));
	expectPictures(stream, { { 100, RED } });
	stream->pause();
	expectPictures(stream, { { 300, RED }, { 5000, RED } });
	EXPECT_FALSE(stream->hasFinished());
	// It goes on from where it paused: 0.1 s in.
	EXPECT_TRUE(stream->play(false));
	expectPictures(stream, { { 5050, RED }, { 5150, GREEN }, { 5350, BLUE } });
	stream->stop();
	EXPECT_TRUE(stream->hasFinished());
	EXPECT_FALSE(stream->play(false));
	expectPictures(stream, { { 5400, BLUE } });
	stream->drop();
}

TEST_F(MovieStream, FilesThatCannotPlayAreRefusedWithOneWarning)
{
	const std::vector<u8> clip = hxtest::readWholeFile(Clip);
	ASSERT_GT(clip.size(), 2000u);
	const std::string garbage = Folder.file("garbage.mkv");
	ASSERT_TRUE(hxtest::writeWholeFile(garbage, std::vector<u8>(3000, 0x5A)));
	const std::string truncated = Folder.file("truncated.mkv");
	ASSERT_TRUE(hxtest::writeWholeFile(truncated, std::vector<u8>(clip.begin(), clip.begin() + 200)));

	struct SCase
	{
		std::string Path;
		const char* Reason;
	};
	const SCase cases[] = {
		{ Folder.file("missing.mkv"), "the file cannot be opened" },
		{ garbage, "not a movie file" },
		{ truncated, "" },
	};
	for (const SCase& c : cases)
	{
		Log.Lines.clear();
		IVeskMovieStream* stream = open(c.Path);
		EXPECT_EQ(stream, nullptr) << c.Path;
		if (stream)
			stream->drop();
		ASSERT_EQ(Log.Lines.size(), 1u) << c.Path;
		EXPECT_NE(Log.Lines[0].find("The movie cannot be played: "), std::string::npos) << Log.Lines[0];
		EXPECT_NE(Log.Lines[0].find(c.Reason), std::string::npos) << Log.Lines[0];
		EXPECT_NE(Log.Lines[0].find(c.Path), std::string::npos) << Log.Lines[0];
	}
}

TEST_F(MovieStream, AFileNamedOnWindowsIsFoundUnderItsSpellingHere)
{
	// The clip's path with a drive letter, backslashes and its file name in capitals.
	std::string windowsName = "C:" + Clip.substr(0, Clip.rfind('/') + 1) + "CLIP.MKV";
	std::replace(windowsName.begin(), windowsName.end(), '/', '\\');
	IVeskMovieStream* stream = open(windowsName);
	ASSERT_NE(stream, nullptr) << windowsName;
	EXPECT_TRUE(stream->play(false));
	EXPECT_TRUE(hxtest::isNear(colourAt(stream, 40), RED));
	stream->drop();
}

TEST_F(MovieStream, APictureLargerThanTheLimitIsRefusedBeforeItIsDecoded)
{
	SMovieLimits small;
	small.MaxPictureSide = 32;
	IVeskMovieStream* stream = open(Clip, small);
	EXPECT_EQ(stream, nullptr);
	ASSERT_EQ(Log.Lines.size(), 1u);
	EXPECT_NE(Log.Lines[0].find("its picture of 64 x 48 is larger than movies may be"), std::string::npos) << Log.Lines[0];
}

namespace
{

//! Sets a 16-bit big-endian value.
void putBigEndian16(std::vector<u8>& bytes, size_t at, u16 value)
{
	bytes[at] = u8(value >> 8);
	bytes[at + 1] = u8(value);
}

//! The clip's JPEG pictures claim 60000 × 60000 pixels; with inContainer the AVI's stream
//! header claims it as well.
std::vector<u8> claimHugePictures(std::vector<u8> bytes, bool inContainer)
{
	for (size_t i = 0; i + 9 < bytes.size(); ++i)
		if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0)
		{
			putBigEndian16(bytes, i + 5, 60000);
			putBigEndian16(bytes, i + 7, 60000);
		}
	for (size_t i = 0; inContainer && i + 20 < bytes.size(); ++i)
		if (std::equal(bytes.begin() + i, bytes.begin() + i + 4, "strf"))
			for (size_t field : { i + 12, i + 16 })
			{
				bytes[field] = 0x60;
				bytes[field + 1] = 0xEA;
			}
	return bytes;
}

long peakMemoryKiB()
{
	rusage usage;
	getrusage(RUSAGE_SELF, &usage);
	return usage.ru_maxrss;
}

} // end anonymous namespace

TEST_F(MovieStream, AMovieClaimingAHugePictureIsRefusedWithoutAllocatingIt)
{
	SClip movie;
	movie.Colours = hxtest::repeatColours({ RED }, 3);
	movie.Container = "avi";
	movie.PictureCodec = "mjpeg";
	movie.SoundCodec.clear();
	const std::string clip = Folder.file("jpegs.avi");
	ASSERT_TRUE(writeClip(clip, movie));
	const long peakBefore = peakMemoryKiB();

	// The container's claim is refused as it opens; the pictures' own, as they are decoded.
	const std::string claimedByContainer = Folder.file("container.avi");
	ASSERT_TRUE(hxtest::writeWholeFile(claimedByContainer, claimHugePictures(hxtest::readWholeFile(clip), true)));
	EXPECT_EQ(open(claimedByContainer), nullptr);
	ASSERT_EQ(Log.Lines.size(), 1u);
	EXPECT_NE(Log.Lines[0].find("The movie cannot be played: "), std::string::npos) << Log.Lines[0];

	Log.Lines.clear();
	const std::string claimedByPictures = Folder.file("pictures.avi");
	ASSERT_TRUE(hxtest::writeWholeFile(claimedByPictures, claimHugePictures(hxtest::readWholeFile(clip), false)));
	IVeskMovieStream* stream = open(claimedByPictures);
	ASSERT_NE(stream, nullptr);
	EXPECT_FALSE(stream->play(false));
	EXPECT_TRUE(stream->hasFinished());
	stream->drop();
	ASSERT_EQ(Log.Lines.size(), 1u);
	EXPECT_NE(Log.Lines[0].find("its pictures cannot be decoded"), std::string::npos) << Log.Lines[0];

	// A 60000 × 60000 picture alone would be gigabytes.
	EXPECT_LT(peakMemoryKiB() - peakBefore, 100 * 1024);
}
