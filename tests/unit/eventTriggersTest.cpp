// Timer, key, first-frame and proximity triggers driven by the stopped timer and synthetic
// input, and the safety of lists that delete or copy the node they run for.
#include "actions/CHXActionCloneSceneNode.h"
#include "actions/CHXActionDeleteSceneNode.h"
#include "actions/CHXActionRestartBehaviors.h"
#include "behaviours/CVeskAnimatorOnClick.h"
#include "behaviours/CVeskAnimatorOnCollide.h"
#include "behaviours/CVeskAnimatorOnFirstFrame.h"
#include "behaviours/CVeskAnimatorOnKeyPress.h"
#include "behaviours/CVeskAnimatorTimer.h"
#include "scene/veskBehaviours.h"
#include "tests/support/eventBehaviourFixtures.h"

using namespace irr;
using namespace irr::scene;

namespace
{

// The helpers build actions with Target.UseCurrentNode, so each acts on whatever node its list
// runs for.
class EventTriggers : public hxtest::EventScene
{
protected:
	IHXAction* restartsCurrent()
	{
		CHXActionRestartBehaviors* restart = new CHXActionRestartBehaviors();
		restart->Target.UseCurrentNode = true;
		return restart;
	}
	IHXAction* deletesCurrent()
	{
		CHXActionDeleteSceneNode* remove = new CHXActionDeleteSceneNode();
		remove->Target.UseCurrentNode = true;
		return remove;
	}
	IHXAction* clonesCurrent()
	{
		CHXActionCloneSceneNode* copy = new CHXActionCloneSceneNode();
		copy->Target.UseCurrentNode = true;
		return copy;
	}
	//! A box "ticker" whose timer logs "tick" every second.
	CVeskAnimatorTimer* addTicker(ISceneNode*& node)
	{
		// The ticker is a box with ID 1 standing 50 units along Z.
		node = addBox(1, "ticker", core::vector3df(0, 0, 50), 1.f);
		CVeskAnimatorTimer* timer = attach(node, new CVeskAnimatorTimer(SceneManager));
		timer->IntervalMs = 1000;
		hxtest::giveList(timer, &CVeskAnimatorTimer::setActions, { logs("tick") });
		return timer;
	}
};

} // end anonymous namespace

TEST_F(EventTriggers, TimerFiresOncePerIntervalAndNeverCatchesUp)
{
	ISceneNode* node = 0;
	CVeskAnimatorTimer* timer = addTicker(node);
	// The first frame at 5000 fires once, not five times for the five intervals passed. At 6000
	// exactly 1000 ms have passed and nothing fires, so a tick needs more than IntervalMs.
	frameAt(5000);
	frameAt(6000);
	EXPECT_EQ(Log.size(), 1u);
	frameAt(6001);
	frameAt(6500);
	// 6001 fires because 1001 ms have passed since 5000, and 7002 fires because 1001 ms have
	// passed since 6001, giving three ticks.
	frameAt(7002);
	EXPECT_EQ(Log.size(), 3u);

	// While the node is hidden the frame at 17000 adds no tick. Once it is shown again, 17001
	// fires straight away, and 17100 is too soon after that tick.
	node->setVisible(false);
	frameAt(17000);
	node->setVisible(true);
	frameAt(17001);
	frameAt(17100);
	EXPECT_EQ(Log.size(), 4u);

	// A restart starts the interval over.
	CHXActionHandler* restart = hxtest::listOfActions({ restartsCurrent() });
	frameAt(17900);
	restart->runActions(node, SceneManager);
	restart->drop();
	// Without the restart, 18050 would fire, being 1049 ms after the tick at 17001. With it, the
	// first tick comes at 19051.
	frameAt(18050);
	frameAt(18500);
	EXPECT_EQ(Log.size(), 4u);
	frameAt(19051);
	EXPECT_EQ(Log.size(), 5u);

	// An interval of zero stops the timer entirely, even after 13 seconds.
	timer->IntervalMs = 0;
	frameAt(30000);
	EXPECT_EQ(Log.size(), 5u);
}

TEST_F(EventTriggers, TimerCountsRealTimeFromItsCreationAndACopyFromTheMomentOfCopying)
{
	// Made at real time 0, first drawn a second later: the first interval has passed.
	ISceneNode* node = 0;
	CVeskAnimatorTimer* timer = addTicker(node);
	// The timer was created at real time 0, so 1001 ms have passed and it fires.
	frameAt(1001);
	EXPECT_EQ(Log, (std::vector<std::string>{ "tick@ticker" }));

	// The engine timer jumping ahead or standing still does not count; real time does.
	frameAt(9000, 1500);
	EXPECT_EQ(Log.size(), 1u);
	// The engine clock is unchanged while real time reaches 2002, 1001 ms after the last tick, so
	// it fires.
	frameAt(9000, 2002);
	EXPECT_EQ(Log.size(), 2u);

	// A copy made at 2500 and first drawn at 3000 fires a second after it was made.
	RealTime->Now = 2500;
	ISceneNode* other = addBox(2, "copy", core::vector3df(0, 0, 60), 1.f);
	ISceneNodeAnimator* copy = timer->createClone(other);
	other->addAnimator(copy);
	copy->drop();
	Log.clear();
	// At 3000 the original is 998 ms past its tick and the copy 500 ms past its making, so neither
	// fires.
	frameAt(9000, 3000);
	EXPECT_TRUE(Log.empty());
	// At 3501 the original is at 1499 ms and the copy at 1001 ms, so both fire, the original
	// first.
	frameAt(9000, 3501);
	EXPECT_EQ(Log, (std::vector<std::string>{ "tick@ticker", "tick@copy" }));
}

TEST_F(EventTriggers, KeyTriggersMatchTheirKeyOrButtonAndEitherSideOfShift)
{
	struct SCase
	{
		s32 keyCode;
		s32 keyEvent;
		SEvent event;
		bool fires;
	};
	// KEY_SHIFT matches either side, and KEY_CONTROL matches the right one. KeyEvent 0 fires on a
	// press and 1 on a release, so a release never fires a press trigger. KEY_LBUTTON and
	// KEY_RBUTTON match mouse events, while a letter key never does.
	const SCase cases[] = {
		{ KEY_SHIFT, 0, hxtest::keyEvent(KEY_LSHIFT, true), true },
		{ KEY_SHIFT, 0, hxtest::keyEvent(KEY_RSHIFT, true), true },
		{ KEY_SHIFT, 0, hxtest::keyEvent(KEY_LSHIFT, false), false },
		{ KEY_CONTROL, 1, hxtest::keyEvent(KEY_RCONTROL, false), true },
		{ KEY_KEY_C, 0, hxtest::keyEvent(KEY_KEY_C, true), true },
		{ KEY_KEY_C, 0, hxtest::keyEvent(KEY_KEY_D, true), false },
		{ KEY_LBUTTON, 0, hxtest::mouseEvent(EMIE_LMOUSE_PRESSED_DOWN), true },
		{ KEY_LBUTTON, 1, hxtest::mouseEvent(EMIE_LMOUSE_LEFT_UP), true },
		{ KEY_LBUTTON, 1, hxtest::mouseEvent(EMIE_LMOUSE_PRESSED_DOWN), false },
		{ KEY_RBUTTON, 0, hxtest::mouseEvent(EMIE_RMOUSE_PRESSED_DOWN), true },
		{ KEY_KEY_A, 0, hxtest::mouseEvent(EMIE_LMOUSE_PRESSED_DOWN), false },
	};
	s32 row = 0;
	for (const SCase& c : cases)
	{
		ISceneNode* node = addBox(1, "keyed", core::vector3df(0, 0, 50), 1.f);
		CVeskAnimatorOnKeyPress* key = attach(node, new CVeskAnimatorOnKeyPress(SceneManager));
		key->KeyCode = c.keyCode;
		key->KeyEvent = c.keyEvent;
		hxtest::giveList(key, &CVeskAnimatorOnKeyPress::setActions, { logs("key") });
		// Each row draws at a later time, so every new trigger gets its own frame before input
		// arrives.
		frameAt(u32(100 * (row + 1)));
		Log.clear();
		// post returns false whether or not the trigger fires, so the event stays available to
		// others.
		EXPECT_FALSE(post(c.event)) << row;
		EXPECT_EQ(Log.size(), c.fires ? 1u : 0u) << row;

		// Hidden, it stays quiet; removed, it leaves the event list at its next key.
		Log.clear();
		node->setVisible(false);
		post(c.event);
		node->remove();
		post(c.event);
		EXPECT_TRUE(Log.empty()) << row;
		// A removed trigger leaves the event list only on an event that would have fired it; a
		// non-matching event leaves it registered.
		EXPECT_EQ(getEventBehaviourList(SceneManager)->isEventBehaviourRegistered(key), !c.fires) << row;
		++row;
	}
	// Key names round-trip for Z, while F1 has no name: its name is empty and reading "F1" gives
	// 255.
	EXPECT_EQ(CVeskAnimatorOnKeyPress::getKeyCode(CVeskAnimatorOnKeyPress::getKeyName(KEY_KEY_Z)), s32(KEY_KEY_Z));
	EXPECT_EQ(CVeskAnimatorOnKeyPress::getKeyCode("F1"), 255);
	EXPECT_STREQ(CVeskAnimatorOnKeyPress::getKeyName(KEY_F1), "");
}

TEST_F(EventTriggers, FirstFrameRunsOnceAndInAReloadedSceneOnlyWhenAsked)
{
	struct SCase
	{
		bool reloaded;
		bool alsoOnReload;
		size_t runs;
	};
	const SCase cases[] = { { false, false, 1 }, { true, false, 0 }, { true, true, 1 } };
	for (const SCase& c : cases)
	{
		// IRR_Reloaded marks the scene as reloaded, and that decides whether AlsoOnReload matters.
		SceneManager->getParameters()->setAttribute("IRR_Reloaded", c.reloaded);
		ISceneNode* node = addBox(1, "starter", core::vector3df(0, 0, 50), 1.f);
		CVeskAnimatorOnFirstFrame* first = attach(node, new CVeskAnimatorOnFirstFrame(SceneManager));
		first->AlsoOnReload = c.alsoOnReload;
		hxtest::giveList(first, &CVeskAnimatorOnFirstFrame::setActions, { logs("start") });
		Log.clear();
		frameAt(10);
		// Restarting between two frames does not make it run a second time.
		restartAnimator(first);
		frameAt(20);
		EXPECT_EQ(Log.size(), c.runs) << c.reloaded << c.alsoOnReload;
		// Removing the node lets the next case reuse ID 1 on a fresh node.
		node->remove();
	}
}

TEST_F(EventTriggers, ProximityFiresOnEnteringAndLeavingWithTheApproachingNodeAsCurrent)
{
	ISceneNode* post = addBox(1, "post", core::vector3df(0, 0, 50), 1.f);
	CVeskAnimatorOnCollide* enters = attach(post, new CVeskAnimatorOnCollide(SceneManager));
	hxtest::giveList(enters, &CVeskAnimatorOnCollide::setActions, { logs("enters") });
	CVeskAnimatorOnCollide* leaves = attach(post, new CVeskAnimatorOnCollide(SceneManager));
	leaves->TriggeredWhen = CVeskAnimatorOnCollide::ETW_LEAVES;
	hxtest::giveList(leaves, &CVeskAnimatorOnCollide::setActions, { logs("leaves") });
	// A box stretched along X, turned a quarter round: it then stretches along Z.
	ISceneNode* gate = addBox(2, "gate", core::vector3df(30, 0, 0), 1.f);
	// The quarter turn about Y swings the box's 20-unit side onto Z.
	gate->setRotation(core::vector3df(0, 90, 0));
	gate->updateAbsolutePosition();
	CVeskAnimatorOnCollide* boxed = attach(gate, new CVeskAnimatorOnCollide(SceneManager));
	boxed->TestArea = CVeskAnimatorOnCollide::ETA_BOX;
	boxed->Size.set(20, 2, 2);
	hxtest::giveList(boxed, &CVeskAnimatorOnCollide::setActions, { logs("gate") });
	// Watching its own node, it never fires.
	CVeskAnimatorOnCollide* self = attach(post, new CVeskAnimatorOnCollide(SceneManager));
	// The self trigger watches node 1, which is post itself, so it never logs.
	self->NearTo = CVeskAnimatorOnCollide::ENT_SCENE_NODE;
	self->NodeId = 1;
	hxtest::giveList(self, &CVeskAnimatorOnCollide::setActions, { logs("self") });

	// The walk starts at distance 50 from the post, then 8 (enters) and 5 (still inside, no
	// repeat), then 20 (leaves). At (30,0,8) the camera is 8 along the gate's Z length and fires
	// it. At (38,0,0) it is outside the gate's 2-wide side, and the gate only fires on entering.
	const core::vector3df walk[] = { { 0, 0, 0 }, { 0, 0, 42 }, { 0, 0, 45 }, { 0, 0, 30 }, { 30, 0, 8 }, { 38, 0, 0 } };
	u32 time = 0;
	for (const core::vector3df& at : walk)
	{
		Camera->setPosition(at);
		frameAt(time += 20);
	}
	// The approaching camera is the current node of each list, as the @camera suffix shows.
	EXPECT_EQ(Log, (std::vector<std::string>{ "enters@camera", "leaves@camera", "gate@camera" }));
}

TEST_F(EventTriggers, AListThatDeletesItsOwnNodeFinishesAndTheTriggersGoQuiet)
{
	CVeskMeshSceneNode* box = addBox(1, "doomed", core::vector3df(0, 0, 20), 4.f);
	CVeskAnimatorOnClick* click = attach(box, new CVeskAnimatorOnClick(SceneManager));
	hxtest::giveList(click, &CVeskAnimatorOnClick::setActions, { deletesCurrent(), logs("after") });
	CVeskAnimatorOnKeyPress* key = attach(box, new CVeskAnimatorOnKeyPress(SceneManager));
	hxtest::giveList(key, &CVeskAnimatorOnKeyPress::setActions, { deletesCurrent(), logs("key") });
	CVeskAnimatorTimer* timer = attach(box, new CVeskAnimatorTimer(SceneManager));
	timer->IntervalMs = 10;
	// All three lists delete their own node first and log second.
	hxtest::giveList(timer, &CVeskAnimatorTimer::setActions, { deletesCurrent(), logs("tick") });
	frameAt(0);
	// The pixel is taken after a frame has been drawn, so the box's screen position is current.
	const core::position2di pixel = pixelOf(box);

	clickAt(pixel);
	post(hxtest::keyEvent(KEY_KEY_A, true));
	frameAt(20);
	// Each list runs to its end after deleting the node, and the node's name is still readable for
	// the log.
	EXPECT_EQ(Log, (std::vector<std::string>{ "after@doomed", "key@doomed", "tick@doomed" }));
	frameAt(40);
	// By frame 40 the node is gone from the manager.
	EXPECT_EQ(SceneManager->getSceneNodeFromId(1), nullptr);

	// The event list held the last references; the freed node is not touched.
	clickAt(pixel);
	post(hxtest::keyEvent(KEY_KEY_A, true));
	frameAt(60);
	// The second click, key and frame log nothing: the deleted triggers no longer respond.
	EXPECT_EQ(Log.size(), 3u);
}

TEST_F(EventTriggers, CopiesMadeWhileTheTreeIsWalkedStartOnTheirOwnFirstFrame)
{
	ISceneNode* shelf = SceneManager->addEmptySceneNode();
	ISceneNode* seed = addBox(1, "seed", core::vector3df(0, 0, 50), 1.f, false, shelf);
	CVeskAnimatorTimer* timer = attach(seed, new CVeskAnimatorTimer(SceneManager));
	timer->IntervalMs = 100;
	hxtest::giveList(timer, &CVeskAnimatorTimer::setActions, { clonesCurrent() });
	frameAt(0);
	// 101 ms is past the 100 ms interval, so one copy joins the seed on the shelf.
	frameAt(101);
	EXPECT_EQ(shelf->getChildren().getSize(), 2u);
	// Each copy counts from the frame that made it: every interval doubles the shelf, and
	// no frame copies a copy made in that frame.
	frameAt(150);
	EXPECT_EQ(shelf->getChildren().getSize(), 2u);
	frameAt(202);
	// At 202 both the seed and the copy made at 101 are 101 ms into their intervals, so both copy
	// and the shelf grows from 2 to 4. At 303 it grows to 8.
	EXPECT_EQ(shelf->getChildren().getSize(), 4u);
	frameAt(303);
	EXPECT_EQ(shelf->getChildren().getSize(), 8u);

	// A key that copies its own node makes one copy per node that listened before the key.
	ISceneNode* root = SceneManager->addEmptySceneNode();
	ISceneNode* keyed = addBox(2, "keyed", core::vector3df(0, 0, 50), 1.f, false, root);
	CVeskAnimatorOnKeyPress* key = attach(keyed, new CVeskAnimatorOnKeyPress(SceneManager));
	key->KeyCode = KEY_KEY_C;
	hxtest::giveList(key, &CVeskAnimatorOnKeyPress::setActions, { clonesCurrent() });
	// Stopping the seed's timer keeps the shelf from growing during the key checks.
	timer->IntervalMs = 0;
	frameAt(400);
	post(hxtest::keyEvent(KEY_KEY_C, true));
	// The copy made while the key is handled does not receive that same key, so one key gives one
	// copy.
	EXPECT_EQ(root->getChildren().getSize(), 2u);
	frameAt(450);
	post(hxtest::keyEvent(KEY_KEY_C, true));
	// Both listeners existed before the second key, so each copies itself and the count goes from
	// 2 to 4.
	EXPECT_EQ(root->getChildren().getSize(), 4u);
}
