// The demo's movie: the intro plays it and leads on to the courtyard by itself when it ends,
// and the gallery's screen loops it while the gallery is shown.
#include "actions/IHXActionHandler.h"
#include "behaviours/CVeskAnimatorOnClick.h"
#include "document/CVeskDocument.h"
#include "movie/movieTiming.h"
#include "player/CPlayer.h"
#include "player/IPlayerFrameObserver.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVeskScene.h"
#include "tests/support/behaviourFixtures.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace irr;

namespace
{

const s32 WIDTH = 320;
const s32 HEIGHT = 200;

class CMiddlePixel : public IPlayerFrameObserver
{
public:
	void onFrameComplete(video::IVideoDriver*) override { Colour = hxtest::readBackBufferPixel(WIDTH / 2, HEIGHT / 2, HEIGHT); }
	video::SColor Colour;
};

class DemoMovie : public ::testing::Test
{
protected:
	void SetUp() override
	{
		setMovieTimingExact(true);
		const std::string published = hxtest::publishDemo(Folder);
		ASSERT_FALSE(published.empty());
		Player = hxtest::startOpenGLPlayer(published, WIDTH, HEIGHT);
		ASSERT_NE(Player->getDevice(), nullptr);
		Player->getDevice()->getTimer()->stop();
		Player->setFrameObserver(&Middle);
	}
	void TearDown() override
	{
		setMovieTimingExact(false);
		if (!Player)
			return;
		// The courtyard's physics world holds the device: a window kept beyond the player
		// would lie over the players of later window tests.
		IrrlichtDevice* device = Player->getDevice();
		device->grab();
		Player->drop();
		EXPECT_EQ(device->getReferenceCount(), 1);
		device->drop();
	}
	void drawAt(u32 timeMs)
	{
		Player->getDevice()->getTimer()->setTime(timeMs);
		Player->drawFrame();
	}
	std::string currentScene() const
	{
		for (s32 i = 0; i < Player->getDocument()->getSceneCount(); ++i)
			if (Player->getDocument()->getScene(i)->getSceneManager() == Player->getCurrentSceneManager())
				return Player->getDocument()->getScene(i)->getName().c_str();
		return std::string();
	}
	static bool isMovieTexture(video::ITexture* texture)
	{
		return texture && core::stringc(texture->getName().getPath()).find("#movie ") == 0;
	}

	hxtest::TempFolder Folder;
	CPlayer* Player = nullptr;
	CMiddlePixel Middle;
};

} // end anonymous namespace

TEST_F(DemoMovie, TheIntroPlaysTheMovieAndLeadsOnToTheCourtyardWhenItEnds)
{
	drawAt(1000);
	ASSERT_EQ(currentScene(), "Intro");
	CVesk2DOverlayNode* picture =
		static_cast<CVesk2DOverlayNode*>(Player->getCurrentSceneManager()->getSceneNodeFromName("intro movie"));
	ASSERT_NE(picture, nullptr);
	EXPECT_TRUE(isMovieTexture(picture->getImage()));
	// Red at first, green 1.2 s in: the pictures follow the clock.
	drawAt(1040);
	EXPECT_GT(Middle.Colour.getRed(), Middle.Colour.getGreen() + 60);
	drawAt(2240);
	EXPECT_GT(Middle.Colour.getGreen(), Middle.Colour.getRed() + 60);
	drawAt(3900);
	EXPECT_EQ(currentScene(), "Intro");
	EXPECT_TRUE(Player->getMovies().isAnyPlaying());
	// Three seconds after it started the movie ends; the next frame runs its end.
	drawAt(4010);
	drawAt(4030);
	EXPECT_EQ(currentScene(), "Courtyard");
	EXPECT_FALSE(Player->getMovies().isAnyPlaying());
}

TEST_F(DemoMovie, SpaceEndsTheIntroEarly)
{
	drawAt(1000);
	Player->OnEvent(hxtest::keyEvent(KEY_SPACE, true));
	Player->OnEvent(hxtest::keyEvent(KEY_SPACE, false));
	drawAt(1016);
	drawAt(1032);
	EXPECT_EQ(currentScene(), "Courtyard");
	EXPECT_FALSE(Player->getMovies().isAnyPlaying());
}

TEST_F(DemoMovie, TheGallerysScreenLoopsTheMovieUntilTheGalleryIsLeft)
{
	Player->switchToScene("Gallery");
	drawAt(1000);
	scene::ISceneManager* gallery = Player->getCurrentSceneManager();
	scene::ISceneNode* screen = gallery->getSceneNodeFromName("screen");
	ASSERT_NE(screen, nullptr);
	EXPECT_TRUE(isMovieTexture(screen->getMaterial(0).getTexture(0)));
	// Well beyond its three seconds it still plays.
	drawAt(8000);
	EXPECT_TRUE(Player->getMovies().isAnyPlaying());
	// The menu's way to the yard stops it.
	scene::ISceneNode* toYard = gallery->getSceneNodeFromId(62);
	ASSERT_NE(toYard, nullptr);
	scene::CVeskAnimatorOnClick* click = static_cast<scene::CVeskAnimatorOnClick*>(*toYard->getAnimators().begin());
	click->getActions()->runActions(toYard, gallery);
	drawAt(8016);
	EXPECT_FALSE(Player->getMovies().isAnyPlaying());
	// Coming back plays it again: the screen's timer counts real time.
	Player->switchToScene("Gallery");
	drawAt(8032);
	std::this_thread::sleep_for(std::chrono::milliseconds(600));
	drawAt(8048);
	EXPECT_TRUE(Player->getMovies().isAnyPlaying());
}
