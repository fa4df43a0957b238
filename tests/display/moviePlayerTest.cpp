// Movies in the player: on an overlay and on a node's material, drawn as the frames' clock
// moves, the actions on their end run once.
#include "movie/CHXActionPlayMovie.h"
#include "movie/movieTiming.h"
#include "player/CPlayer.h"
#include "player/IPlayerFrameObserver.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "tests/support/drawingTestSupport.h"
#include "tests/support/eventBehaviourFixtures.h"
#include "tests/support/movieTestSupport.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace irr;

namespace
{

const u32 WIDTH = 160;
const u32 HEIGHT = 120;
const video::SColor RED(255, 220, 30, 30);
const video::SColor GREEN(255, 30, 200, 40);
const video::SColor BLUE(255, 40, 40, 210);

//! Where the screen overlay and the wall behind it are seen.
const s32 SCREEN_X = 50, SCREEN_Y = 30;
const s32 WALL_X = 130, WALL_Y = 100;

class CPixelReader : public IPlayerFrameObserver
{
public:
	void onFrameComplete(video::IVideoDriver*) override
	{
		Screen = hxtest::readBackBufferPixel(SCREEN_X, SCREEN_Y, HEIGHT);
		Wall = hxtest::readBackBufferPixel(WALL_X, WALL_Y, HEIGHT);
	}
	video::SColor Screen;
	video::SColor Wall;
};

IrrlichtDevice* createStoppedOpenGLDevice(const SIrrlichtCreationParameters& asked)
{
	SIrrlichtCreationParameters parameters = asked;
	parameters.DriverType = video::EDT_OPENGL;
	parameters.Fullscreen = false;
	IrrlichtDevice* device = createDeviceEx(parameters);
	if (device)
	{
		device->getTimer()->stop();
		device->getTimer()->setTime(0);
	}
	return device;
}

class MoviePlayer : public ::testing::Test
{
protected:
	void SetUp() override
	{
		setMovieTimingExact(true);
		SClip movie;
		movie.Colours = hxtest::repeatColours({ RED, GREEN, BLUE }, 5);
		Clip = Folder.file("clip.mkv");
		ASSERT_TRUE(writeClip(Clip, movie));
		io::IReadFile* executable = io::createReadFile(hxtest::publishTwoScenes(Folder).c_str());
		const core::dimension2di size(WIDTH, HEIGHT);
		Player = new CPlayer(executable, false, true, 0, &size, createStoppedOpenGLDevice);
		executable->drop();
		ASSERT_NE(Player->getDevice(), nullptr);
		Player->setFrameObserver(&Pixels);
		Manager = Player->getCurrentSceneManager();
		addWallAndScreen();
	}

	void TearDown() override
	{
		setMovieTimingExact(false);
		delete Player;
	}

	//! A wall that fills the view and a screen overlay before it, both black.
	void addWallAndScreen()
	{
		CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(Manager->getRootSceneNode(), Manager, -1,
			core::vector3df(0, 0, -10), core::vector3df(0, 0, 0));
		Manager->setActiveCamera(camera);
		camera->drop();
		// A quarter of white: the program draws four times texture by colour.
		scene::SMesh* mesh = hxtest::createMesh({ hxtest::createSquare(50, video::SColor(255, 64, 64, 64)) });
		CVeskMeshSceneNode* wall = new CVeskMeshSceneNode(Manager->getRootSceneNode(), Manager, WALL_ID);
		wall->setOwnMesh(mesh);
		mesh->drop();
		wall->drop();
		hxtest::addPanel(Manager, "screen", 10, video::SColor(255, 0, 0, 0))->setID(SCREEN_ID);
	}

	//! A play action for the clip on the node of that id, with lists that say when they run.
	CHXActionPlayMovie* playAction(s32 nodeId, bool looped, const std::string& path)
	{
		CHXActionPlayMovie* action = new CHXActionPlayMovie();
		action->FileName = path.c_str();
		action->Target.NodeId = nodeId;
		action->Looped = looped;
		CHXActionHandler* ended = hxtest::listOfActions({ new hxtest::CLoggingAction(Ran, "ended") });
		action->setActionsOnVideoEnded(ended);
		ended->drop();
		CHXActionHandler* failed = hxtest::listOfActions({ new hxtest::CLoggingAction(Ran, "error") });
		action->setActionsOnError(failed);
		failed->drop();
		return action;
	}

	void run(IHXAction* action)
	{
		action->execute(Manager->getRootSceneNode(), Manager);
	}

	//! Draws the frame of the engine time timeMs.
	void drawAt(u32 timeMs)
	{
		Player->getDevice()->getTimer()->setTime(timeMs);
		Player->drawFrame();
	}

	static const s32 WALL_ID = 30;
	static const s32 SCREEN_ID = 31;
	hxtest::TempFolder Folder;
	std::string Clip;
	CPlayer* Player = 0;
	scene::ISceneManager* Manager = 0;
	CPixelReader Pixels;
	std::vector<std::string> Ran;
};

std::string describe(video::SColor c)
{
	return std::to_string(c.getRed()) + " " + std::to_string(c.getGreen()) + " " + std::to_string(c.getBlue());
}

} // end anonymous namespace

TEST_F(MoviePlayer, AMovieShowsOnAnOverlayAndOnAMaterialAndItsEndRunsItsActionsOnce)
{
	drawAt(0);
	CHXActionPlayMovie* onScreen = playAction(SCREEN_ID, false, Clip);
	CHXActionPlayMovie* onWall = playAction(WALL_ID, true, Clip);
	// The same movie twice is one movie: the wall's is played in a copy of its own name.
	const std::string wallClip = Folder.file("wall.mkv");
	ASSERT_TRUE(hxtest::writeWholeFile(wallClip, hxtest::readWholeFile(Clip)));
	onWall->FileName = wallClip.c_str();
	run(onScreen);
	run(onWall);
	EXPECT_EQ(Player->getMovies().getCount(), 2u);

	struct SFrame
	{
		u32 TimeMs;
		video::SColor Screen;
		video::SColor Wall;
		size_t EndedRuns;
	};
	const SFrame frames[] = {
		{ 20, RED, RED, 0 },
		{ 220, GREEN, GREEN, 0 },
		{ 420, BLUE, BLUE, 0 },
		{ 590, BLUE, BLUE, 0 },
		// The screen's movie ended: its last picture stays; the wall's loops.
		{ 640, BLUE, RED, 1 },
		{ 860, BLUE, GREEN, 1 },
		{ 1850, BLUE, RED, 1 },
	};
	for (const SFrame& frame : frames)
	{
		drawAt(frame.TimeMs);
		EXPECT_TRUE(hxtest::isNear(Pixels.Screen, frame.Screen)) << frame.TimeMs << " ms: " << describe(Pixels.Screen);
		EXPECT_TRUE(hxtest::isNear(Pixels.Wall, frame.Wall)) << frame.TimeMs << " ms: " << describe(Pixels.Wall);
		EXPECT_EQ(Ran.size(), frame.EndedRuns) << frame.TimeMs << " ms";
	}
	EXPECT_EQ(Ran, std::vector<std::string>({ "ended@" }));
	EXPECT_TRUE(Player->getMovies().isAnyPlaying());

	// Stopping the looped one ends the last one playing, and a stop is its end too.
	onWall->Command = CHXActionPlayMovie::EC_STOP;
	run(onWall);
	drawAt(1900);
	EXPECT_FALSE(Player->getMovies().isAnyPlaying());
	EXPECT_EQ(Ran, std::vector<std::string>({ "ended@", "ended@" }));
	drawAt(2000);
	EXPECT_EQ(Ran.size(), 2u);
	onScreen->drop();
	onWall->drop();
}

TEST_F(MoviePlayer, PausingHoldsThePictureOnScreen)
{
	drawAt(0);
	CHXActionPlayMovie* play = playAction(SCREEN_ID, false, Clip);
	run(play);
	drawAt(100);
	play->Command = CHXActionPlayMovie::EC_PAUSE;
	run(play);
	drawAt(1000);
	EXPECT_TRUE(hxtest::isNear(Pixels.Screen, RED)) << describe(Pixels.Screen);
	EXPECT_TRUE(Player->getMovies().isAnyPlaying());
	play->Command = CHXActionPlayMovie::EC_PLAY;
	run(play);
	drawAt(1150);
	EXPECT_TRUE(hxtest::isNear(Pixels.Screen, GREEN)) << describe(Pixels.Screen);
	EXPECT_TRUE(Ran.empty());
	play->drop();
}

TEST_F(MoviePlayer, FramesComeTwiceAsOftenWhileAMoviePlays)
{
	// The loop's own clock in ms: 60 frames a second allow a frame every 16 ms.
	CFrameLimiter limiter(60, 0);
	auto framesDrawn = [&](u32 from, u32 to) {
		u32 frames = 0;
		for (u32 now = from; now < to; ++now)
			frames += Player->runFramePass(limiter, now, true) == CFrameLimiter::ED_DRAW;
		return frames;
	};
	EXPECT_EQ(framesDrawn(0, 160), 10u);
	CHXActionPlayMovie* play = playAction(SCREEN_ID, false, Clip);
	run(play);
	EXPECT_EQ(framesDrawn(160, 320), 20u);
	// The frame at 320 ms is the first past the movie's end: from it on the interval is whole again.
	Player->getDevice()->getTimer()->setTime(1000);
	EXPECT_EQ(framesDrawn(320, 480), 10u);
	EXPECT_EQ(Ran, std::vector<std::string>({ "ended@" }));
	// A looped movie keeps the frames coming twice as often until it is stopped.
	play->Looped = true;
	run(play);
	EXPECT_EQ(framesDrawn(480, 640), 20u);
	play->Command = CHXActionPlayMovie::EC_STOP;
	run(play);
	EXPECT_EQ(framesDrawn(640, 800), 10u);
	play->drop();
}

TEST_F(MoviePlayer, AMovieNamedWithoutItsFolderIsFoundBesideTheApplication)
{
	// The application was published into the folder that holds the clip, not the working one.
	ASSERT_NE(access("clip.mkv", F_OK), 0);
	drawAt(0);
	CHXActionPlayMovie* play = playAction(SCREEN_ID, false, "clip.mkv");
	run(play);
	drawAt(250);
	EXPECT_TRUE(hxtest::isNear(Pixels.Screen, GREEN)) << describe(Pixels.Screen);
	EXPECT_TRUE(Ran.empty());
	// A name of the application's folder that is not there is still an error.
	CHXActionPlayMovie* missing = playAction(SCREEN_ID, false, "missing.mkv");
	run(missing);
	EXPECT_EQ(Ran, std::vector<std::string>({ "error@" }));
	play->drop();
	missing->drop();
}
