// 2D overlay buttons in a published player on the display, clicked and hovered with the
// real pointer.
#include "actions/CHXActionHandler.h"
#include "actions/CHXActionMakeSceneNodeInvisible.h"
#include "actions/CHXActionSwitchToScene.h"
#include "behaviours/CVeskAnimatorOnClick.h"
#include "behaviours/CVeskAnimatorOnKeyPress.h"
#include "behaviours/CVeskAnimatorOnMouseMove.h"
#include "document/CVeskDocument.h"
#include "document/SVeskEmbeddedFile.h"
#include "render/CVeskSceneManagerExtension.h"
#include "document/veskSceneManagers.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk2DMobileInputNode.h"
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
const char* const GREEN_PIXEL = "srgb(0,255,0)";
const char* const PAD_PIXEL = "srgb(128,128,128)";
const char* const THUMB_PIXEL = "srgb(255,255,255)";

//! An embedded texture of one colour, made under the same name in the writing device.
video::ITexture* embedTexture(CVeskDocument* document, video::IVideoDriver* driver, const char* name, u32 size,
	video::SColor color)
{
	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(size, size));
	image->fill(color);
	SVeskEmbeddedFile entry;
	entry.KindFlags = SVeskEmbeddedFile::KIND_TEXTURE;
	entry.Name = name;
	entry.Data = hxtest::imageFileBytes(driver, image, "png");
	document->addEmbeddedFile(entry);
	video::ITexture* texture = driver->addTexture(name, image);
	image->drop();
	return texture;
}

//! A green panel at (200, 20 + 100 * index), 80 x 40, hidden until the key Right is pressed
//! (index 0) or let go (index 1).
void addPanelShownByRight(scene::ISceneManager* manager, s32 index)
{
	const s32 id = 8 + index;
	CVesk2DOverlayNode* panel = new CVesk2DOverlayNode(manager->getRootSceneNode(), manager, id, 0, 0);
	panel->setPixelRect(200, 20 + 100 * index, 80, 40);
	io::IAttributes* attributes = manager->getFileSystem()->createEmptyAttributes();
	attributes->addColor("Background Color", video::SColor(255, 0, 255, 0));
	attributes->addInt("Alpha", 255);
	panel->deserializeAttributes(attributes);
	attributes->drop();
	panel->setVisible(false);
	panel->drop();

	CHXActionMakeSceneNodeInvisible* show = new CHXActionMakeSceneNodeInvisible();
	show->Mode = CHXActionMakeSceneNodeInvisible::EM_MAKE_VISIBLE;
	show->Target.NodeId = id;
	CHXActionHandler* list = new CHXActionHandler(0);
	list->addAction(show);
	show->drop();
	// The camera carries the key triggers: a hidden node's behaviours do not run.
	scene::CVeskAnimatorOnKeyPress* key = new scene::CVeskAnimatorOnKeyPress(manager);
	key->KeyCode = KEY_RIGHT;
	key->KeyEvent = index == 0 ? scene::CVeskAnimatorOnKeyPress::EKE_PRESSED_DOWN : scene::CVeskAnimatorOnKeyPress::EKE_LEFT_UP;
	key->setActions(list);
	list->drop();
	manager->getSceneNodeFromId(1)->addAnimator(key);
	key->drop();
}

//! Publishes a 320 x 240 application whose hall holds a grey joystick pad on (20, 20)-(120, 120)
//! with a white thumb a quarter of its size, and the two panels that the key Right shows.
//! Runs it with the pointer commands of input; answers the screenshots' prefix.
std::string runHallWithJoystick(const hxtest::TempFolder& folder, const std::string& input)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	CVeskDocument* document = new CVeskDocument(device);
	CVesk3DScene* hall = addScene(device, document, "Hall", HALL_COLOUR);
	scene::ISceneManager* manager = hall->getSceneManager();
	CVesk2DMobileInputNode* joystick = new CVesk2DMobileInputNode(manager->getRootSceneNode(), manager, 7, 0, 0);
	joystick->setPixelRect(20, 20, 100, 100);
	joystick->setImage(embedTexture(document, device->getVideoDriver(), "#pad.png", 32, video::SColor(255, 128, 128, 128)));
	joystick->setCursorImage(embedTexture(document, device->getVideoDriver(), "#thumb.png", 8, video::SColor(255, 255, 255, 255)));
	joystick->drop();
	addPanelShownByRight(manager, 0);
	addPanelShownByRight(manager, 1);
	document->setStartSceneIndex(0);
	const std::string prefix = hxtest::runPublishedOnDisplay(folder, document, "", input);
	document->drop();
	device->drop();
	return prefix;
}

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

TEST(OverlayButtonWindow, DraggingTheJoystickRightHoldsTheKeyRightAndMovesTheThumb)
{
	hxtest::TempFolder folder;
	const std::string held = runHallWithJoystick(folder, "mousemove --window WINDOW 70 70; mousedown 1; sleep 0.3; "
		"mousemove --window WINDOW 95 70; sleep 0.3; mousemove --window WINDOW 120 70; sleep 0.5");
	// At rest the thumb (25 x 25) sits in the middle of the pad.
	EXPECT_EQ(pixelOf(held + ".png", 70, 70), THUMB_PIXEL);
	EXPECT_EQ(pixelOf(held + ".png", 125, 70), HALL_PIXEL);
	EXPECT_EQ(pixelOf(held + ".png", 240, 40), HALL_PIXEL);
	// Held at the right edge: the thumb's middle lies on the edge, Right is down and not up.
	EXPECT_EQ(pixelOf(held + "-after.png", 70, 70), PAD_PIXEL);
	EXPECT_EQ(pixelOf(held + "-after.png", 125, 70), THUMB_PIXEL);
	EXPECT_EQ(pixelOf(held + "-after.png", 240, 40), GREEN_PIXEL);
	EXPECT_EQ(pixelOf(held + "-after.png", 240, 140), HALL_PIXEL);

	const std::string letGo = runHallWithJoystick(folder, "mousemove --window WINDOW 70 70; mousedown 1; sleep 0.3; "
		"mousemove --window WINDOW 120 70; sleep 0.3; mousemove --window WINDOW 300 200; mouseup 1; sleep 0.5");
	// Let go beside the pad: Right came up, and the thumb is back in the middle.
	EXPECT_EQ(pixelOf(letGo + "-after.png", 240, 40), GREEN_PIXEL);
	EXPECT_EQ(pixelOf(letGo + "-after.png", 240, 140), GREEN_PIXEL);
	EXPECT_EQ(pixelOf(letGo + "-after.png", 70, 70), THUMB_PIXEL);
}
