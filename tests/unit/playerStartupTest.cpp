// The player's command line, frame limiter, loading screen and device parameters.
#include "document/SPublishedTrailer.h"
#include "player/CFrameLimiter.h"
#include "player/CLoadingScreen.h"
#include "player/CPlayer.h"
#include "player/CPlayerDeviceFactory.h"
#include "player/SCommandLineOptions.h"
#include "render/CVeskPostEffects.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace irr;

namespace
{

// The program name is put first as argv[0], so each case lists only its options.
SCommandLineOptions parse(std::vector<const char*> arguments)
{
	arguments.insert(arguments.begin(), "player");
	SCommandLineOptions options;
	options.parse(int(arguments.size()), arguments.data());
	return options;
}

} // end anonymous namespace

TEST(CommandLine, OptionTable)
{
	struct Case
	{
		std::vector<const char*> arguments;
		bool debug, windowed, hmd;
		const char* script;
		bool hasSize;
		s32 width, height;
		// play defaults to empty, so cases that do not test -play leave it out.
		const char* play = "";
	};
	// The rules the table fixes are these. A repeated option keeps the last value that parses:
	// "0x600" after "1024x768" wins, but "800" does not. A size with a width of zero or less
	// parses yet leaves hasWindowSize false. Options match only in exactly one lowercase spelling
	// with one dash, and unknown ones such as -psn_ are ignored. -script: keeps all the text after
	// its colon.
	const Case cases[] = {
		{ {}, false, false, false, "", false, 0, 0 },
		{ { "-resolution:1024x768" }, false, false, false, "", true, 1024, 768 },
		{ { "-resolution:1920x80" }, false, false, false, "", true, 1920, 80 },
		{ { "-resolution:800" }, false, false, false, "", false, 0, 0 },
		{ { "-resolution:0x600" }, false, false, false, "", false, 0, 600 },
		{ { "-resolution:1024x768", "-resolution:0x600" }, false, false, false, "", false, 0, 600 },
		{ { "-resolution:1024x768", "-resolution:800" }, false, false, false, "", true, 1024, 768 },
		{ { "-resolution: 640x-5" }, false, false, false, "", false, 640, -5 },
		{ { "-resolution:+640x 480px" }, false, false, false, "", true, 640, 480 },
		{ { "-script:" }, false, false, false, "", false, 0, 0 },
		{ { "-script:game/start.js" }, false, false, false, "game/start.js", false, 0, 0 },
		{ { "-script:a.js", "-script:b.js" }, false, false, false, "b.js", false, 0, 0 },
		{ { "-DEBUG", "--debug", "-debug-windowed", "debug" }, false, false, false, "", false, 0, 0 },
		{ { "-debug", "-windowed" }, true, true, false, "", false, 0, 0 },
		{ { "-oculusrift", "-psn_0_12345" }, false, false, true, "", false, 0, 0 },
		{ { "-play:" }, false, false, false, "", false, 0, 0, "" },
		{ { "-play:Game.app", "-debug" }, true, false, false, "", false, 0, 0, "Game.app" },
		{ { "-play:a.exe", "-play:C:\\b c.exe" }, false, false, false, "", false, 0, 0, "C:\\b c.exe" },
		{ { "-PLAY:a.exe", "--play:a.exe", "-play", "play:a.exe" }, false, false, false, "", false, 0, 0, "" },
		{ { "-script:-play:a.exe" }, false, false, false, "-play:a.exe", false, 0, 0, "" },
	};
	for (const Case& c : cases)
	{
		const SCommandLineOptions o = parse(c.arguments);
		const std::string label = c.arguments.empty() ? "(none)" : c.arguments[0];
		EXPECT_EQ(o.debug, c.debug) << label;
		EXPECT_EQ(o.windowed, c.windowed) << label;
		EXPECT_EQ(o.headMountedDisplay, c.hmd) << label;
		EXPECT_STREQ(o.scriptPath.c_str(), c.script) << label;
		EXPECT_EQ(o.hasWindowSize, c.hasSize) << label;
		EXPECT_STREQ(o.playPath.c_str(), c.play) << label;
		// Cases with 0 by 0 leave windowSize unchecked, since no size was given or kept.
		if (c.width || c.height)
		{
			EXPECT_EQ(o.windowSize.Width, c.width) << label;
			EXPECT_EQ(o.windowSize.Height, c.height) << label;
		}
	}
}

// The interval is 1000 / maxFps truncated: 30 gives 33 and 299 gives 3. Values from 1 to 299 are
// used as given, while 0, negative values and 300 fall back to the 16 ms of 60. The half interval
// is the interval halved and truncated, so 33 gives 16 and 3 gives 1.
TEST(FrameLimiter, IntervalFromMaximumFrameRate)
{
	struct Case { s32 maxFps; u32 interval; u32 half; };
	const Case cases[] = { { 60, 16, 8 }, { 0, 16, 8 }, { 300, 16, 8 }, { -5, 16, 8 }, { 1, 1000, 500 },
		{ 299, 3, 1 }, { 30, 33, 16 } };
	for (const Case& c : cases)
	{
		CFrameLimiter limiter(c.maxFps, 0);
		EXPECT_EQ(limiter.getInterval(), c.interval) << c.maxFps;
		EXPECT_EQ(limiter.getHalfInterval(), c.half) << c.maxFps;
	}
}

TEST(FrameLimiter, DrawsOnlyWhenActiveAndDue)
{
	// The second argument is the start time in milliseconds.
	CFrameLimiter limiter(60, 1000);
	// The first frame draws at once, even though no time has passed since the start.
	EXPECT_EQ(limiter.decide(1000, true, false), CFrameLimiter::ED_DRAW); // first frame at once
	// An inactive window sleeps even when a frame is due.
	EXPECT_EQ(limiter.decide(1000, false, false), CFrameLimiter::ED_SLEEP_INACTIVE);
	limiter.frameDrawn(1000);
	// 15 ms after the frame drawn at 1000 is less than the 16 ms interval, so it waits; at 16 ms
	// it draws.
	EXPECT_EQ(limiter.decide(1015, true, false), CFrameLimiter::ED_WAIT);
	EXPECT_EQ(limiter.decide(1016, true, false), CFrameLimiter::ED_DRAW);
	// These calls still measure from 1000, because no frameDrawn followed the draw at 1016. With
	// the third argument true, the half interval of 8 ms is enough: 8 draws and 7 waits.
	EXPECT_EQ(limiter.decide(1008, true, true), CFrameLimiter::ED_DRAW);
	EXPECT_EQ(limiter.decide(1007, true, true), CFrameLimiter::ED_WAIT);
	// An inactive window wins over a due frame.
	EXPECT_EQ(limiter.decide(5000, false, true), CFrameLimiter::ED_SLEEP_INACTIVE);
	// The millisecond timer wraps after 49 days; the frame after the wrap is still due on time.
	CFrameLimiter wrapping(60, 0xFFFFFFF8u);
	wrapping.frameDrawn(0xFFFFFFF8u);
	// Measured with unsigned subtraction, 0x2 is 10 ms after 0xFFFFFFF8, so it waits. 0x8 is 16 ms
	// after, so it draws.
	EXPECT_EQ(wrapping.decide(0x00000002u, true, false), CFrameLimiter::ED_WAIT);
	EXPECT_EQ(wrapping.decide(0x00000008u, true, false), CFrameLimiter::ED_DRAW);
}

TEST(LoadingScreen, LayoutAndTextColour)
{
	// On an 800 by 600 screen the image is centred: (800-256)/2 = 272 and (600-128)/2 = 236. The
	// text goes 14 below the image (236+128+14 = 378), or at 300 when there is no image. The text
	// is white while 0.3R + 0.59G + 0.11B stays below 127.5 and black from there: 127 grey gives
	// white and 128 grey gives black.
	struct Case { u32 background; u32 imageW, imageH; s32 imageX, imageY, textY; u32 textColor; };
	const Case cases[] = {
		{ 0xFF000000, 256, 128, 272, 236, 378, 0xFFFFFFFF },
		{ 0x00000000, 0, 0, 0, 0, 300, 0xFFFFFFFF },
		// White text below half the luminance of white, black from there on.
		{ 0xFF202040, 0, 0, 0, 0, 300, 0xFFFFFFFF },
		{ 0xFF7F7F7F, 0, 0, 0, 0, 300, 0xFFFFFFFF },
		{ 0xFF808080, 0, 0, 0, 0, 300, 0xFF000000 },
		{ 0xFFFF0000, 0, 0, 0, 0, 300, 0xFFFFFFFF },  // red weighs 0.3
		{ 0xFF00FF00, 0, 0, 0, 0, 300, 0xFF000000 },  // green 0.59
		{ 0x00808080, 0, 0, 0, 0, 300, 0xFF000000 },  // the alpha plays no part
		{ 0xFFFFFFFF, 803, 3, -1, 298, 315, 0xFF000000 }, // wider than the screen: halves round toward zero
	};
	for (const Case& c : cases)
	{
		const CLoadingScreen::SLayout layout = CLoadingScreen::computeLayout(core::dimension2du(800, 600),
			core::dimension2du(c.imageW, c.imageH), video::SColor(c.background));
		// The image position is checked only for cases with an image.
		if (c.imageW)
		{
			EXPECT_EQ(layout.imagePosition.X, c.imageX);
			EXPECT_EQ(layout.imagePosition.Y, c.imageY);
		}
		EXPECT_EQ(layout.textY, c.textY) << std::hex << c.background;
		EXPECT_EQ(layout.textColor.color, c.textColor) << std::hex << c.background;
	}
}

TEST(LoadingScreen, ProgressPlaceholderIsRemoved)
{
	SPublishedTrailer trailer;
	// Every $PROGRESS$ is removed, including two in a row, and the text around it is kept.
	trailer.setLoadingText("Loading $PROGRESS$...");
	EXPECT_TRUE(CLoadingScreen::makeText(trailer) == L"Loading ...");
	trailer.setLoadingText("$PROGRESS$$PROGRESS$ done");
	EXPECT_TRUE(CLoadingScreen::makeText(trailer) == L" done");
}

TEST(DeviceParameters, FromTrailerAndCommandLine)
{
	SPublishedTrailer trailer;
	trailer.windowWidth = 1280;
	trailer.windowHeight = 720;
	trailer.fullscreen = 1;
	trailer.stencilBuffer = 2;
	trailer.vsync = 1;
	trailer.colorBits = 32;
	trailer.zBufferBits = 24;
	trailer.antiAlias = 4;

	// A stencil value of 2 still turns the stencil buffer on, and the antialias setting is only
	// required to be nonzero.
	SIrrlichtCreationParameters p = CPlayerDeviceFactory::makeParameters(trailer, false, 0, 0);
	EXPECT_EQ(p.DriverType, video::EDT_OPENGL);
	EXPECT_EQ(p.WindowSize, core::dimension2du(1280, 720));
	EXPECT_TRUE(p.Fullscreen);
	EXPECT_TRUE(p.Stencilbuffer);
	EXPECT_TRUE(p.Vsync);
	EXPECT_EQ(p.Bits, 32);
	EXPECT_EQ(p.ZBufferBits, 24);
	EXPECT_NE(p.AntiAlias, 0);
	EXPECT_FALSE(p.WithAlphaChannel);

	// A true second argument turns fullscreen off, and so does ETF_FORCE_WINDOW in the trailer's
	// flags.
	EXPECT_FALSE(CPlayerDeviceFactory::makeParameters(trailer, true, 0, 0).Fullscreen);
	trailer.flags = SPublishedTrailer::ETF_FORCE_WINDOW;
	EXPECT_FALSE(CPlayerDeviceFactory::makeParameters(trailer, false, 0, 0).Fullscreen);

	const core::dimension2di size(640, 480);
	// A given size replaces the trailer's 1280 by 720.
	EXPECT_EQ(CPlayerDeviceFactory::makeParameters(trailer, false, &size, 0).WindowSize, core::dimension2du(640, 480));
}

TEST(DeviceParameters, DriverByte)
{
	// Every published application opens a window: the null driver and unknown numbers are OpenGL.
	struct Case { s8 stored; video::E_DRIVER_TYPE driver; };
	// Only stored 3 and 4 give Direct3D 9. Any other value, negative ones and those past the known
	// codes included, gives OpenGL.
	const Case cases[] = { { 1, video::EDT_OPENGL }, { 2, video::EDT_OPENGL }, { 3, video::EDT_DIRECT3D9 },
		{ 5, video::EDT_OPENGL }, { 0, video::EDT_OPENGL }, { 4, video::EDT_DIRECT3D9 }, { 6, video::EDT_OPENGL },
		{ 77, video::EDT_OPENGL }, { -3, video::EDT_OPENGL }, { -128, video::EDT_OPENGL } };
	for (const Case& c : cases)
		EXPECT_EQ(CPlayerDeviceFactory::mapDriverType(c.stored), c.driver) << int(c.stored);
}

namespace
{

//! The device tries, as "driver,fullscreen,stencil" each.
std::vector<std::string> DeviceTries;
//! The try that succeeds (with the null driver), or -1 when all fail.
int SucceedingTry = -1;

// Stands in for device creation: it records each try and returns a null device only for the try
// whose index is SucceedingTry, and 0 for every other.
IrrlichtDevice* recordDeviceTry(const SIrrlichtCreationParameters& parameters)
{
	DeviceTries.push_back(std::to_string(int(parameters.DriverType)) + "," + std::to_string(parameters.Fullscreen) + ","
		+ std::to_string(parameters.Stencilbuffer));
	return int(DeviceTries.size()) - 1 == SucceedingTry ? hxtest::createNullDevice() : 0;
}

} // end anonymous namespace

// Tries run from fullscreen with stencil, to windowed with stencil, to windowed without stencil.
// With Direct3D stored, each step tries Direct3D and then OpenGL. They stop at the first success:
// with stored 4 and success at try 3, only four tries are made.
TEST(DeviceParameters, FallBackOrder)
{
	const std::string gl = std::to_string(int(video::EDT_OPENGL));
	const std::string d3d = std::to_string(int(video::EDT_DIRECT3D9));
	struct Case
	{
		s8 stored;
		int succeedingTry;
		std::vector<std::string> tries;
	};
	const Case cases[] = {
		{ 0, -1, { gl + ",1,1", gl + ",0,1", gl + ",0,0" } },
		{ 77, -1, { gl + ",1,1", gl + ",0,1", gl + ",0,0" } },
		{ 4, -1, { d3d + ",1,1", gl + ",1,1", d3d + ",0,1", gl + ",0,1", d3d + ",0,0", gl + ",0,0" } },
		{ 4, 3, { d3d + ",1,1", gl + ",1,1", d3d + ",0,1", gl + ",0,1" } },
		{ 5, 0, { gl + ",1,1" } },
	};
	for (const Case& c : cases)
	{
		SPublishedTrailer trailer;
		trailer.driverType = c.stored;
		trailer.fullscreen = 1;
		trailer.stencilBuffer = 1;
		// Both globals are reset for each case, so the recorded tries are this case's alone.
		DeviceTries.clear();
		SucceedingTry = c.succeedingTry;
		IrrlichtDevice* device = CPlayerDeviceFactory::createDevice(
			CPlayerDeviceFactory::makeParameters(trailer, false, 0, 0), recordDeviceTry);
		EXPECT_EQ(DeviceTries, c.tries) << int(c.stored);
		EXPECT_EQ(device != 0, c.succeedingTry >= 0) << int(c.stored);
		if (device)
			device->drop();
	}
}

// A width or height of zero or less gives 800 by 600 for both. Each side is then capped at the
// desktop: 100000 becomes 1280, and 800 by 600 on a 640 by 400 desktop becomes 640 by 400. A
// desktop of 0 by 0 caps nothing.
TEST(DeviceParameters, WindowSizeFitsTheDesktop)
{
	struct Case { s32 width, height; u32 desktopW, desktopH; u32 fittedW, fittedH; };
	const Case cases[] = {
		{ 1024, 768, 1280, 1024, 1024, 768 },
		{ 0, 0, 1280, 1024, 800, 600 },
		{ -1, -1, 1280, 1024, 800, 600 },
		{ 100000, 600, 1280, 1024, 1280, 600 },
		{ 640, 100000, 1280, 1024, 640, 1024 },
		{ 0, 480, 640, 400, 640, 400 },
		{ 1920, 1080, 0, 0, 1920, 1080 }, // desktop unknown
		{ -5, 0, 0, 0, 800, 600 },
	};
	for (const Case& c : cases)
		EXPECT_EQ(CPlayerDeviceFactory::fitWindowSize(c.width, c.height, core::dimension2du(c.desktopW, c.desktopH)),
			core::dimension2du(c.fittedW, c.fittedH)) << c.width << "x" << c.height;
}

TEST(LoadingScreen, RemainingDisplayTime)
{
	struct Case { u32 start, now, remaining; };
	// The image stays 4000 ms: the remainder is 4000 minus the time elapsed, never below 0. A
	// clock that stepped back counts as no time elapsed. 0x100 after 0xFFFFFF00 counts as 512 ms
	// elapsed across the wrap, leaving 3488.
	const Case cases[] = {
		{ 1000, 1000, 4000 },
		{ 1000, 2500, 2500 },
		{ 1000, 4999, 1 },
		{ 1000, 5000, 0 },
		{ 1000, 90000, 0 },
		{ 1000, 900, 4000 }, // a clock that went back never makes it longer
		{ 0xFFFFFF00u, 0x100u, 3488 }, // across the wrap of the millisecond clock
	};
	for (const Case& c : cases)
		EXPECT_EQ(CLoadingScreen::getRemainingDisplayTime(c.start, c.now), c.remaining) << c.start << " " << c.now;
}

TEST(LoadingScreen, ImageStaysUpFourSecondsUnlessDebugging)
{
	// The one check on the real clock: a loading image keeps the player in start-up.
	hxtest::TempFolder folder;
	IrrlichtDevice* device = hxtest::createNullDevice();
	const std::vector<u8> image = hxtest::pngBytes(device->getVideoDriver(), 4, 4);
	device->drop();
	// The PNG bytes are passed as the loading image of this published file.
	const std::string path = hxtest::writePublished(folder, std::vector<u8>(16, 0x7F), hxtest::twoScenesDocument(), image,
		SPublishedTrailer());
	for (bool debug : { false, true })
	{
		const auto start = std::chrono::steady_clock::now();
		CPlayer* player = hxtest::startPlayer(path, debug);
		const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
		// In both runs the loading image is found as a texture.
		ASSERT_NE(player->getDevice()->getVideoDriver()->findTexture("#helixpane"), nullptr);
		player->drop();
		if (debug)
			EXPECT_LT(took.count(), 3000) << "-debug skips the wait";
		else
			EXPECT_GE(took.count(), 3990);
	}
}

TEST(PlayerProcess, SaysSoAndFailsWhenNoDeviceCanBeMade)
{
	// Without a display no window can be opened: one line on standard error, nothing on
	// standard output, and a status a launcher can tell from a normal close.
	hxtest::TempFolder folder;
	const std::string player = hxtest::builtProgram("helixpane-player");
	const std::string out = folder.file("out.txt");
	const std::string errors = folder.file("errors.txt");
	// Debug flags, a size and a missing script file all fail the same way, because the window is
	// the first thing that fails.
	const char* argumentSets[] = { "", "-debug -windowed", "-resolution:1024x768 -script:/nonexistent.js", "-DEBUG --debug" };
	for (const char* arguments : argumentSets)
	{
		// The display is removed so no window can open, and timeout keeps a hanging player from
		// stalling the test. Exit status 1 is what is expected.
		EXPECT_EQ(hxtest::runCommand("env -u DISPLAY timeout 20 " + player + " " + arguments + " >'" + out + "' 2>'" + errors + "'"), 1)
			<< arguments;
		const std::vector<u8> said = hxtest::readWholeFile(errors);
		EXPECT_EQ(std::string(said.begin(), said.end()), "helixpane-player: no OpenGL window could be opened: DISPLAY is not set\n")
			<< arguments;
		EXPECT_TRUE(hxtest::readWholeFile(out).empty()) << arguments;
	}
}

TEST(PlayerStartup, TheTrailerCanSwitchPostEffectsOffForTheWholeRun)
{
	// Whether post effects are available is state shared across the process, so it is reset before
	// the loop and again after it for later tests.
	setPostEffectsUnavailable(false);
	for (bool noEffects : { false, true })
	{
		hxtest::TempFolder folder;
		SPublishedTrailer trailer;
		trailer.flags = noEffects ? SPublishedTrailer::ETF_NO_POST_EFFECTS : 0;
		CPlayer* player = hxtest::startPlayer(
			hxtest::writePublished(folder, std::vector<u8>(16, 0x7F), hxtest::twoScenesDocument(), std::vector<u8>(), trailer), false);
		ASSERT_NE(player, nullptr);
		// The flag in the trailer alone decides it: on makes post effects unavailable, off leaves
		// them available.
		EXPECT_EQ(arePostEffectsUnavailable(), noEffects);
		player->drop();
	}
	setPostEffectsUnavailable(false);
}
