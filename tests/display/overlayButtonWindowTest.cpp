// 2D overlay buttons in a published player on the display, clicked and hovered with the
// real pointer.
#include "actions/CHXActionHandler.h"
#include "actions/CHXActionSwitchToScene.h"
#include "behaviours/CVeskAnimatorOnClick.h"
#include "behaviours/CVeskAnimatorOnMouseMove.h"
#include "document/CVeskDocument.h"
#include "render/CVeskSceneManagerExtension.h"
#include "document/veskSceneManagers.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskCameraSceneNode.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <functional>

using namespace irr;

namespace
{

const video::SColor HALL_COLOUR(255, 200, 0, 0);
const video::SColor YARD_COLOUR(255, 0, 0, 200);

//! A scene with a camera that leaves the pointer alone (no behaviour looks with the mouse).
CVesk3DScene* addScene(IrrlichtDevice* device, CVeskDocument* document, const char* name, video::SColor background)
{
	CVesk3DScene* scene = new CVesk3DScene();
	scene->setName(name);
	scene::ISceneManager* manager = createVeskSceneManager(device);
	scene->setSceneManager(manager);
	manager->drop();
	getSceneExtension(manager)->getSettings().BackgroundColor = background;
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(manager->getRootSceneNode(), manager, 1,
		core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
	camera->setActive(true);
	camera->drop();
	document->addScene(scene);
	scene->drop();
	return scene;
}

CHXActionHandler* switchesToYard()
{
	CHXActionSwitchToScene* toYard = new CHXActionSwitchToScene();
	toYard->SceneName = "Yard";
	CHXActionHandler* list = new CHXActionHandler(0);
	list->addAction(toYard);
	toYard->drop();
	return list;
}

//! Publishes a 320 x 240 application whose hall holds a grey button at (20, 20)-(100, 50)
//! carrying the behaviour that giveBehaviour attaches, and runs it with the pointer commands
//! of input. Answers the prefix of the screenshots before and after the input.
std::string runHallWithButton(const hxtest::TempFolder& folder,
	const std::function<void(scene::ISceneManager*, scene::ISceneNode*)>& giveBehaviour, const std::string& input)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	CVeskDocument* document = new CVeskDocument(device);
	CVesk3DScene* hall = addScene(device, document, "Hall", HALL_COLOUR);
	addScene(device, document, "Yard", YARD_COLOUR);
	scene::ISceneManager* manager = hall->getSceneManager();
	CVesk2DOverlayNode* button = new CVesk2DOverlayNode(manager->getRootSceneNode(), manager, 7, 0, 0);
	button->setPixelRect(20, 20, 80, 30);
	giveBehaviour(manager, button);
	button->drop();
	document->setStartSceneIndex(0);
	const std::string prefix = hxtest::runPublishedOnDisplay(folder, document, "", input);
	document->drop();
	device->drop();
	return prefix;
}

std::string pixelOf(const std::string& picture, s32 x, s32 y)
{
	hxtest::TempFolder folder;
	const std::string out = folder.file("pixel.txt");
	hxtest::runCommand("convert '" + picture + "' -format '%[pixel:p{" + std::to_string(x) + "," + std::to_string(y)
		+ "}]' info: > '" + out + "' 2>/dev/null");
	const std::vector<u8> text = hxtest::readWholeFile(out);
	return std::string(text.begin(), text.end());
}

const char* const HALL_PIXEL = "srgb(200,0,0)";
const char* const YARD_PIXEL = "srgb(0,0,200)";

} // end anonymous namespace

TEST(OverlayButtonWindow, ClickingTheButtonSwitchesTheSceneAndClickingBesideItDoesNot)
{
	hxtest::TempFolder folder;
	const auto clickable = [](scene::ISceneManager* manager, scene::ISceneNode* button) {
		scene::CVeskAnimatorOnClick* click = new scene::CVeskAnimatorOnClick(manager);
		CHXActionHandler* list = switchesToYard();
		click->setActions(list);
		list->drop();
		button->addAnimator(click);
		click->drop();
	};
	const std::string beside = runHallWithButton(folder, clickable, "mousemove --window WINDOW 160 160; click 1");
	EXPECT_EQ(pixelOf(beside + ".png", 200, 200), HALL_PIXEL);
	EXPECT_EQ(pixelOf(beside + "-after.png", 200, 200), HALL_PIXEL);

	const std::string on = runHallWithButton(folder, clickable, "mousemove --window WINDOW 60 35; click 1");
	EXPECT_EQ(pixelOf(on + ".png", 200, 200), HALL_PIXEL);
	EXPECT_EQ(pixelOf(on + "-after.png", 200, 200), YARD_PIXEL);
}

TEST(OverlayButtonWindow, MovingThePointerOntoTheButtonRunsItsEnterList)
{
	hxtest::TempFolder folder;
	const auto hoverable = [](scene::ISceneManager* manager, scene::ISceneNode* button) {
		scene::CVeskAnimatorOnMouseMove* hover = new scene::CVeskAnimatorOnMouseMove(manager, 0);
		CHXActionHandler* list = switchesToYard();
		hover->setEnterActions(list);
		list->drop();
		button->addAnimator(hover);
		hover->drop();
	};
	const std::string prefix = runHallWithButton(folder, hoverable, "mousemove --window WINDOW 160 160; sleep 0.5; "
		"mousemove --window WINDOW 60 35; sleep 0.5");
	EXPECT_EQ(pixelOf(prefix + ".png", 200, 200), HALL_PIXEL);
	EXPECT_EQ(pixelOf(prefix + "-after.png", 200, 200), YARD_PIXEL);
}
