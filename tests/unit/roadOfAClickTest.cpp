// A click travels from the player's event entry through the scene's event list to an
// on-click behaviour whose list switches the scene: on a mesh, or on a 2D overlay button.
#include "actions/CHXActionHandler.h"
#include "actions/CHXActionSwitchToScene.h"
#include "behaviours/CVeskAnimatorOnClick.h"
#include "document/CVeskDocument.h"
#include "player/CPlayer.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"
#include "tests/support/actionTestSupport.h"
#include "tests/support/behaviourFixtures.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{

// One on-click behaviour whose list holds a single switch to "Yard". Each local reference is
// dropped once it has been handed on.
void giveClickToYard(scene::ISceneNode* node)
{
	scene::CVeskAnimatorOnClick* click = new scene::CVeskAnimatorOnClick(node->getSceneManager());
	CHXActionSwitchToScene* toYard = new CHXActionSwitchToScene();
	toYard->SceneName = "Yard";
	CHXActionHandler* list = hxtest::listOf(toYard);
	toYard->drop();
	click->setActions(list);
	list->drop();
	node->addAnimator(click);
	click->drop();
}

//! A cube where the hall's default camera looks, whose click switches to the yard.
void addSwitchingCube(CVesk3DScene* hall)
{
	scene::ISceneManager* manager = hall->getSceneManager();
	// Id 5 lets the test find the cube. Collision is turned on so the click's pick can reach it.
	CVeskMeshSceneNode* node = hxtest::addCarriedCube(manager, 5, core::vector3df(0, 0, 50), 10.f);
	node->setCollision(true);
	giveClickToYard(node);
}

//! An overlay button in the hall's top left corner, (10, 10)-(100, 40), whose click switches to the yard.
void addSwitchingButton(CVesk3DScene* hall)
{
	scene::ISceneManager* manager = hall->getSceneManager();
	CVesk2DOverlayNode* button = new CVesk2DOverlayNode(manager->getRootSceneNode(), manager, 7, 0, 0);
	// The last two values are width and height, since 10 + 90 and 10 + 30 give the corner (100,
	// 40) that the test clicks.
	button->setPixelRect(10, 10, 90, 30);
	giveClickToYard(button);
	button->drop();
}

SEvent clickAt(const core::position2di& pixel, EMOUSE_INPUT_EVENT kind)
{
	// Every click is a separate press and release at the same pixel.
	SEvent event = hxtest::mouseEvent(kind);
	event.MouseInput.X = pixel.X;
	event.MouseInput.Y = pixel.Y;
	return event;
}

} // end anonymous namespace

// A frame is drawn before the first click, so the scene and camera are set up when the cube's
// screen point is projected.
TEST(RoadOfAClick, AClickOnTheCubeSwitchesTheSceneAndOneBesideItDoesNot)
{
	hxtest::TempFolder folder;
	CPlayer* player = hxtest::startPlayer(hxtest::publishTwoScenes(folder, addSwitchingCube), false);
	ASSERT_NE(player->getDocument(), nullptr);
	scene::ISceneManager* hall = player->getDocument()->getScene(0)->getSceneManager();
	scene::ISceneManager* yard = player->getDocument()->getScene(1)->getSceneManager();
	ASSERT_EQ(player->getCurrentSceneManager(), hall);
	player->drawFrame();

	scene::ISceneNode* cube = hall->getSceneNodeFromId(5);
	ASSERT_NE(cube, nullptr);
	const core::position2di onCube = hall->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(
		cube->getAbsolutePosition(), hall->getActiveCamera());
	// Pixel (1,1) is far from the projected centre of the cube, so pressing and releasing there
	// must leave the hall current.
	const core::position2di beside(1, 1);
	player->OnEvent(clickAt(beside, EMIE_LMOUSE_PRESSED_DOWN));
	player->OnEvent(clickAt(beside, EMIE_LMOUSE_LEFT_UP));
	player->drawFrame();
	EXPECT_EQ(player->getCurrentSceneManager(), hall);

	player->OnEvent(clickAt(onCube, EMIE_LMOUSE_PRESSED_DOWN));
	player->OnEvent(clickAt(onCube, EMIE_LMOUSE_LEFT_UP));
	// The switch is seen right after the press and release, before any further frame is drawn.
	EXPECT_EQ(player->getCurrentSceneManager(), yard);
	player->drawFrame();
	delete player;
}

TEST(RoadOfAClick, AClickOnAStoredOverlayButtonSwitchesTheSceneAndOneBesideItDoesNot)
{
	hxtest::TempFolder folder;
	CPlayer* player = hxtest::startPlayer(hxtest::publishTwoScenes(folder, addSwitchingButton), false);
	ASSERT_NE(player->getDocument(), nullptr);
	scene::ISceneManager* hall = player->getDocument()->getScene(0)->getSceneManager();
	ASSERT_NE(hall->getSceneNodeFromId(7), nullptr);
	player->drawFrame();

	// Pixel (101, 25) lies just right of the button's edge at 100.
	const core::position2di beside(101, 25);
	player->OnEvent(clickAt(beside, EMIE_LMOUSE_PRESSED_DOWN));
	player->OnEvent(clickAt(beside, EMIE_LMOUSE_LEFT_UP));
	player->drawFrame();
	EXPECT_EQ(player->getCurrentSceneManager(), hall);

	// The bottom-right corner (100, 40) still counts as on the button.
	const core::position2di onCorner(100, 40);
	player->OnEvent(clickAt(onCorner, EMIE_LMOUSE_PRESSED_DOWN));
	player->OnEvent(clickAt(onCorner, EMIE_LMOUSE_LEFT_UP));
	EXPECT_EQ(player->getCurrentSceneManager(), player->getDocument()->getScene(1)->getSceneManager());
	player->drawFrame();
	delete player;
}
