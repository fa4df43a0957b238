// The on-screen joystick and button: mouse drags become the arrow keys or one key, posted to
// the scene's event list in the order the controls promise, and released when a control goes.
#include "behaviours/CVeskAnimatorCameraFPS.h"
#include "behaviours/CVeskAnimatorOnKeyPress.h"
#include "document/CVeskDocument.h"
#include "format/veskTypeCodes.h"
#include "player/CPlayer.h"
#include "scene/CVesk2DMobileInputNode.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/veskSceneNodeKinds.h"
#include "script/CHXActionExecuteJavaScript.h"
#include "script/IScriptEngine.h"
#include "tests/support/eventBehaviourFixtures.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace irr;

namespace
{

//! Writes "down 39" or "up 39" for every key event that reaches the scene's event list.
class CKeyRecorder : public scene::ISceneNodeAnimator
{
public:
	// The recorder holds a reference to the fixture's Keys vector, which posted() empties by
	// swapping, so every line it logs lands in the vector the tests read.
	explicit CKeyRecorder(std::vector<std::string>& log) : Log(log) {}
	void animateNode(scene::ISceneNode*, u32) override {}
	// Returns no clone, so copying a node never copies the recorder.
	scene::ISceneNodeAnimator* createClone(scene::ISceneNode*, scene::ISceneManager*) override { return 0; }
	bool OnEvent(const SEvent& event) override
	{
		// Only key events are logged, as "down " or "up " followed by the key code as a number; in
		// these tests Left is 37, Up 38, Right 39 and Space 32.
		if (event.EventType == EET_KEY_INPUT_EVENT)
			Log.push_back(std::string(event.KeyInput.PressedDown ? "down " : "up ") +
				std::to_string(int(event.KeyInput.Key)));
		// Returning false leaves the event unconsumed, so the recorder never stops it from
		// reaching other receivers.
		return false;
	}
	std::vector<std::string>& Log;
};

class MobileInput : public hxtest::EventScene
{
protected:
	void SetUp() override
	{
		hxtest::EventScene::SetUp();
		// Gives the driver a known 800x600 screen before any control is placed on it.
		Device->getVideoDriver()->OnResize(core::dimension2du(800, 600));
		CKeyRecorder* recorder = new CKeyRecorder(Keys);
		// Registering the recorder with the scene's event behaviour list is what lets it see the
		// key events the controls post.
		getEventBehaviourList(SceneManager)->registerEventBehaviour(recorder);
		recorder->drop();
	}

	//! A control as the document reader makes it, on (100, 100)-(228, 228) of the screen.
	CVesk2DMobileInputNode* addControl()
	{
		// Built through createVeskSceneNode with kind VESK_NODE_2D_MOBILE_INPUT and id 7, the same
		// path the document reader takes.
		scene::ISceneNode* made = createVeskSceneNode(VESK_NODE_2D_MOBILE_INPUT, 0, SceneManager, 7,
			core::vector3df(0, 0, 0), Cursor);
		// The cast checks that the factory made a mobile input node; EXPECT_NE reports a failure
		// but lets the test run on.
		CVesk2DMobileInputNode* control = dynamic_cast<CVesk2DMobileInputNode*>(made);
		EXPECT_NE(control, nullptr);
		// Adding to the root before dropping the creation reference leaves the scene as the only
		// owner, which the deletion test relies on.
		SceneManager->getRootSceneNode()->addChild(control);
		control->drop();
		// The rectangle runs from (100, 100) to (228, 228), so its centre is (164, 164) and its
		// half-width 64; every mouse position below is measured against these.
		control->setPixelRect(100, 100, 128, 128);
		return control;
	}

	//! True when a behaviour consumed the move (the joystick never does).
	bool moveTo(s32 x, s32 y)
	{
		SEvent event = hxtest::mouseEvent(EMIE_MOUSE_MOVED);
		event.MouseInput.X = x;
		event.MouseInput.Y = y;
		// post reports whether anything consumed the event, which is what the camera test checks.
		return post(event);
	}
	// A joystick must not consume button events, so both press and release expect false.
	void press() { EXPECT_FALSE(post(hxtest::mouseEvent(EMIE_LMOUSE_PRESSED_DOWN))); }
	void release() { EXPECT_FALSE(post(hxtest::mouseEvent(EMIE_LMOUSE_LEFT_UP))); }
	// Each frame moves the clock on by 16 ms, the first one to 16.
	void frame() { frameAt(Frame += 16); }
	//! The keys posted since the last call.
	std::vector<std::string> posted()
	{
		std::vector<std::string> keys;
		// Swapping empties Keys, so each check sees only the keys posted since the one before.
		keys.swap(Keys);
		return keys;
	}

	std::vector<std::string> Keys;
	u32 Frame = 0;
};

typedef std::vector<std::string> Posted;

} // end anonymous namespace

TEST_F(MobileInput, JoystickDragPressesAndReleasesTheArrowKeysInOrder)
{
	CVesk2DMobileInputNode* joystick = addControl();
	// The centre of the control, where the stick reads zero and no key is held.
	EXPECT_FALSE(moveTo(164, 164));
	press();
	frame();
	EXPECT_EQ(posted(), Posted{}) << "held in the middle";

	// (228, 164) is the right edge at centre height: the stick reads (1, 0) and only Right (39)
	// goes down.
	EXPECT_FALSE(moveTo(228, 164));
	frame();
	EXPECT_EQ(posted(), Posted{ "down 39" }) << "right edge, vertically centred";
	EXPECT_EQ(joystick->getStick(), core::vector2df(1.f, 0.f));
	frame();
	EXPECT_EQ(posted(), Posted{}) << "a held key is posted once";

	// (209, 119) is 45 pixels right of and above the centre, about 0.7 of the half-width on each
	// axis; Right is already down, so only Up (38) is new.
	moveTo(209, 119);
	frame();
	EXPECT_EQ(posted(), Posted{ "down 38" }) << "the upper right corner holds Right and Up";

	// Let go outside the control: the stick keeps its place until the frame releases it.
	moveTo(500, 500);
	// The button comes up outside the control, and the keys are not released until the next frame.
	release();
	frame();
	// Both held keys come up in one frame, listed 38 before 39.
	EXPECT_EQ(posted(), (Posted{ "up 38", "up 39" }));
	EXPECT_EQ(joystick->getStick(), core::vector2df(0.f, 0.f));
}

TEST_F(MobileInput, HiddenJoystickHoldsItsKeysUntilShownAgain)
{
	CVesk2DMobileInputNode* joystick = addControl();
	moveTo(164, 164);
	press();
	// (100, 164) is the left edge at centre height, which holds Left (37).
	moveTo(100, 164);
	frame();
	EXPECT_EQ(posted(), Posted{ "down 37" });
	// While hidden, the joystick keeps Left down even after the mouse button comes up.
	joystick->setVisible(false);
	release();
	frame();
	EXPECT_EQ(posted(), Posted{});
	joystick->setVisible(true);
	frame();
	// Once shown again, the next frame sees the released button and lets Left up.
	EXPECT_EQ(posted(), Posted{ "up 37" });
}

TEST_F(MobileInput, ButtonPostsItsKeyOncePerPress)
{
	CVesk2DMobileInputNode* button = addControl();
	// In single-key mode the control posts KEY_SPACE (32) in place of the arrow keys.
	button->setInputMode(CVesk2DMobileInputNode::EIM_SINGLE_KEY, KEY_SPACE);
	moveTo(120, 120);
	press();
	frame();
	// Two frames with the button held still post Space only once.
	frame();
	EXPECT_EQ(posted(), Posted{ "down 32" });
	// (300, 120) lies outside the rectangle, so leaving it releases the key even though the mouse
	// button is still down.
	moveTo(300, 120);
	frame();
	EXPECT_EQ(posted(), Posted{ "up 32" }) << "the pointer left the button";
	// Returning while the button is still down presses the key again; the release then brings it
	// up.
	moveTo(120, 120);
	frame();
	release();
	frame();
	frame();
	EXPECT_EQ(posted(), (Posted{ "down 32", "up 32" }));

	// A key of no name (an unknown name reads as 255) posts nothing.
	button->setInputMode(CVesk2DMobileInputNode::EIM_SINGLE_KEY, 255);
	// With key 255 a fresh press posts no key at all.
	press();
	frame();
	EXPECT_EQ(posted(), Posted{});
}

TEST_F(MobileInput, ADeletedControlReleasesItsKeysAndLeavesTheList)
{
	CVesk2DMobileInputNode* joystick = addControl();
	// The grab keeps the control's first animator alive after its node is deleted, so the list can
	// still be asked whether it holds it.
	scene::ISceneNodeAnimator* behaviour = *joystick->getAnimators().begin();
	behaviour->grab();
	EXPECT_TRUE(getEventBehaviourList(SceneManager)->isEventBehaviourRegistered(behaviour));
	moveTo(164, 164);
	press();
	moveTo(209, 119);
	frame();
	// Up and Right are both held, listed 38 before 39.
	EXPECT_EQ(posted(), (Posted{ "down 38", "down 39" }));

	joystick->remove(); // deletes the node: the scene held the only reference
	// The keys come up during remove itself, with no frame in between.
	EXPECT_EQ(posted(), (Posted{ "up 38", "up 39" }));
	EXPECT_FALSE(getEventBehaviourList(SceneManager)->isEventBehaviourRegistered(behaviour));
	// Mouse input after the removal reaches no control, so nothing more is posted.
	moveTo(100, 164);
	release();
	frame();
	EXPECT_EQ(posted(), Posted{});
	// Drops the extra reference taken on the behaviour above.
	behaviour->drop();
}

TEST_F(MobileInput, FirstPersonCameraTakesTheMovesBeforeTheJoystick)
{
	addControl();
	// An FPS camera animator on the fixture's camera; from here on moveTo returns true because the
	// camera consumes the moves.
	scene::CVeskAnimatorCameraFPS* look = new scene::CVeskAnimatorCameraFPS(SceneManager, 0);
	Camera->addAnimator(look);
	look->drop();
	EXPECT_TRUE(moveTo(164, 164));
	press();
	EXPECT_TRUE(moveTo(228, 164));
	frame();
	// Moves the camera consumed never reach the joystick, so no arrow key is posted.
	EXPECT_EQ(posted(), Posted{});
}

TEST(MobileInputInAPlayer, AJoystickDeletedWhileHeldReleasesItsKeys)
{
	// The hall: a camera that leaves the mouse to the controls, the joystick, and a trigger that
	// notes when Right comes up.
	hxtest::TempFolder folder;
	CPlayer* player = hxtest::startPlayer(hxtest::publishTwoScenes(
		folder,
		[](CVesk3DScene* hall) {
			scene::ISceneManager* manager = hall->getSceneManager();
			scene::ISceneNode* root = manager->getRootSceneNode();
			CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(root, manager, 1);
			camera->setActive(true);
			camera->drop();
			// Built directly rather than through the factory, with id 7 and no cursor, and named
			// so the script can find it.
			CVesk2DMobileInputNode* stick = new CVesk2DMobileInputNode(root, manager, 7, manager->getGUIEnvironment(), 0);
			stick->setName("stick");
			stick->setPixelRect(100, 100, 128, 128);
			stick->drop();
			// A cube at z 10 carries the key behaviour that runs the script.
			scene::ISceneNode* listener = hxtest::addCarriedCube(manager, 8, core::vector3df(0, 0, 10), 1.f);
			scene::CVeskAnimatorOnKeyPress* released = new scene::CVeskAnimatorOnKeyPress(manager);
			// EKE_LEFT_UP with KEY_RIGHT runs the actions when Right comes up.
			released->KeyEvent = scene::CVeskAnimatorOnKeyPress::EKE_LEFT_UP;
			released->KeyCode = KEY_RIGHT;
			CHXActionExecuteJavaScript* noting = new CHXActionExecuteJavaScript();
			noting->Script = "rightUp = true;";
			// giveList hands the single script action to the behaviour through setActions.
			hxtest::giveList(released, &scene::CVeskAnimatorOnKeyPress::setActions, { noting });
			listener->addAnimator(released);
			released->drop();
		},
		[](CVeskDocument* document) { document->setScriptText("var rightUp = false;"); }), false);
	ASSERT_NE(player->getCurrentSceneManager()->getSceneNodeFromName("stick"), nullptr);
	// One frame is drawn before any input arrives.
	player->drawFrame();
	// Moves to the centre and presses there, then drags to the right edge, which holds Right.
	for (const core::position2di& at : { core::position2di(164, 164), core::position2di(228, 164) })
	{
		SEvent move = hxtest::mouseEvent(EMIE_MOUSE_MOVED);
		move.MouseInput.X = at.X;
		move.MouseInput.Y = at.Y;
		player->OnEvent(move);
		if (at.X == 164)
			player->OnEvent(hxtest::mouseEvent(EMIE_LMOUSE_PRESSED_DOWN));
	}
	// This frame posts Right down, so the trigger has not fired yet.
	player->drawFrame();
	ASSERT_EQ(hxtest::scriptValue(player, "rightUp"), "false");
	// The stick is removed from script while Right is still held.
	player->getScriptEngine()->executeCode("hxpRemoveSceneNode(hxpGetSceneNodeFromName('stick'));");
	player->drawFrame();
	EXPECT_EQ(player->getCurrentSceneManager()->getSceneNodeFromName("stick"), nullptr);
	// Removing the stick released Right; the key behaviour saw it come up and the script set the
	// flag.
	EXPECT_EQ(hxtest::scriptValue(player, "rightUp"), "true");
	player->drop();
}
