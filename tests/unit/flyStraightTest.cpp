// The fly-straight behaviour: positions along its way, looping or once, a camera's target, its
// end steps (impact position, impact actions, deletion, removal), bullets that hit game actors,
// its payload, and the actions that move nodes over time with it.
#include "movement/CHXActionChangeSceneNodePosition.h"
#include "movement/CHXActionSetCameraTarget.h"
#include "movement/CVeskAnimatorFlyStraight.h"
#include "format/CVeskSerializer.h"
#include "format/veskChunkTags.h"
#include "format/veskKindRegistry.h"
#include "movement/veskMovementKinds.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskSceneRuntime.h"
#include "scene/veskBehaviours.h"
#include "tests/support/eventBehaviourFixtures.h"
#include "tests/support/movementFixtures.h"
#include "tests/support/veskTestDocuments.h"

#include <cmath>

using namespace irr;
using scene::CVeskAnimatorFlyStraight;

namespace
{

// Adds a fly helper and an action log to the movement scene; each test starts flights at now() and
// drives them with frameAt or the node's own OnAnimate.
class FlyStraight : public hxtest::MovementScene
{
protected:
	//! A flight that starts now and is held by node.
	CVeskAnimatorFlyStraight* fly(scene::ISceneNode* node, const core::vector3df& from, const core::vector3df& to,
		u32 timeMs, bool loop, bool removeWhenDone = false, bool deleteNode = false)
	{
		// Starts at now(); the eighth argument is left false here and is the one the camera target
		// test sets true. The node keeps the flight after the drop, so the returned pointer lives
		// as long as the node holds it.
		CVeskAnimatorFlyStraight* flight = new CVeskAnimatorFlyStraight(SceneManager, from, to, timeMs, loop, now(),
			removeWhenDone, false, deleteNode);
		node->addAnimator(flight);
		flight->drop();
		return flight;
	}

	//! Impact actions that log "impact@node name" into Actions.
	void logImpacts(CVeskAnimatorFlyStraight* flight, s32 maxTime)
	{
		// The list holds one logging action tagged impact; it is given with maxTime, then the
		// test's reference is dropped.
		CHXActionHandler* list = hxtest::listOfActions({ new hxtest::CLoggingAction(Actions, "impact") });
		flight->setImpactActions(list, maxTime);
		list->drop();
	}

	// Entries read tag@node name, in the order the actions ran.
	std::vector<std::string> Actions;
};

} // end anonymous namespace

TEST_F(FlyStraight, ThePlaceAtATimeIsStartPlusDirectionTimesTheTimeInTheWay)
{
	struct SCase
	{
		core::vector3df To;
		u32 TimeMs;
		bool Loop;
		u32 At;
	};
	const SCase cases[] = {
		{ { 100, 0, 0 }, 1000, true, 0 }, { { 100, 0, 0 }, 1000, true, 250 }, { { 100, 0, 0 }, 1000, true, 500 },
		{ { 100, 0, 0 }, 1000, true, 1500 }, { { 100, 0, 0 }, 1000, true, 2999 },
		{ { 100, 0, 0 }, 1000, false, 500 }, { { 100, 0, 0 }, 1000, false, 1000 }, { { 100, 0, 0 }, 1000, false, 4000 },
		{ { 30, 40, -12 }, 700, true, 1234 }, { { 30, 40, -12 }, 700, false, 350 },
	};
	const core::vector3df from(-5, 2, 1);
	for (const SCase& c : cases)
	{
		// A fresh node at the origin for each case, removed at the end, so flights never stack.
		scene::ISceneNode* node = addNode(-1, core::vector3df(0, 0, 0));
		const u32 start = now();
		fly(node, from, c.To, c.TimeMs, c.Loop);
		// OnAnimate is called directly with an absolute time, so no frame of the scene is drawn.
		node->OnAnimate(start + c.At);
		const core::vector3df way = c.To - from;
		core::vector3df expected = c.To;
		// Looping or still on its way, the place is from plus way times the fraction of the pass:
		// for To (100,0,0), 1000 ms, looping at 1500, fmod gives 500, and (-5,2,1) + (105,-2,-1) *
		// 0.5 = (47.5,1,0.5). Once and at or past its time, it stands at To.
		if (c.Loop || c.At < c.TimeMs)
			expected = from + way * (f32(std::fmod(f64(c.At), f64(c.TimeMs))) / f32(c.TimeMs));
		EXPECT_TRUE(node->getPosition().equals(expected, 0.001f))
			<< c.At << (c.Loop ? " loop " : " once ") << node->getPosition().X << ", " << node->getPosition().Y;
		node->remove();
	}
}

TEST_F(FlyStraight, TheEndStepsRepeatEveryFrameUnlessTheFlightRemovesItself)
{
	scene::ISceneNode* stays = addNode(1, core::vector3df(0, 0, 0));
	stays->setName("stays");
	const u32 start = now();
	CVeskAnimatorFlyStraight* endless = fly(stays, core::vector3df(0, 0, 0), core::vector3df(0, 0, 10), 100, false);
	// maxTime 0 lets the impact actions run whatever time the end came.
	logImpacts(endless, 0);
	// The flight ends at 100 ms; the frames at 100, 150 and 200 each run the end steps again,
	// giving three impacts, and the flight stays on the node.
	for (u32 t : { 50u, 100u, 150u, 200u })
		frameAt(start + t);
	EXPECT_EQ(Actions, std::vector<std::string>({ "impact@stays", "impact@stays", "impact@stays" }));
	EXPECT_EQ(stays->getAnimators().size(), 1u);
	// The end position is recorded in the scene manager's parameters.
	EXPECT_EQ(SceneManager->getParameters()->getAttributeAsVector3d("BulletPositionImpact"), core::vector3df(0, 0, 10));

	Actions.clear();
	scene::ISceneNode* leaves = addNode(2, core::vector3df(0, 0, 0));
	leaves->setName("leaves");
	const u32 second = now();
	CVeskAnimatorFlyStraight* once = fly(leaves, core::vector3df(0, 0, 0), core::vector3df(0, 5, 0), 100, false, true);
	logImpacts(once, 0);
	// Removing the first flight keeps its repeated impacts out of Actions for the second half.
	stays->removeAnimators();
	for (u32 t : { 50u, 100u, 150u })
		frameAt(second + t);
	// With removeWhenDone the flight ends once at 100 and leaves, so the frame at 150 logs nothing
	// more.
	EXPECT_EQ(Actions, std::vector<std::string>({ "impact@leaves" }));
	EXPECT_TRUE(leaves->getAnimators().empty());
	EXPECT_EQ(leaves->getPosition(), core::vector3df(0, 5, 0));
	EXPECT_EQ(SceneManager->getParameters()->getAttributeAsVector3d("BulletPositionImpact"), core::vector3df(0, 5, 0));
}

TEST_F(FlyStraight, ImpactActionsRunOnlyWhenTheEndCameWithinTheirTime)
{
	struct SCase
	{
		s32 MaxTime;
		u32 EndAt;
		bool Runs;
	};
	// Each flight ends at 100 ms but is first animated at 500, so 500 is the time its end came:
	// actions run when maxTime is 0 or less, or at least 500; 499 is too short.
	const SCase cases[] = { { 0, 500, true }, { -3, 500, true }, { 500, 500, true }, { 499, 500, false }, { 600, 500, true } };
	for (const SCase& c : cases)
	{
		Actions.clear();
		scene::ISceneNode* node = addNode(-1, core::vector3df(0, 0, 0));
		const u32 start = now();
		logImpacts(fly(node, core::vector3df(0, 0, 0), core::vector3df(10, 0, 0), 100, false, true), c.MaxTime);
		node->OnAnimate(start + c.EndAt);
		EXPECT_EQ(Actions.size(), c.Runs ? 1u : 0u) << c.MaxTime;
		node->remove();
	}
}

TEST_F(FlyStraight, ANodeThatDeletesItselfLeavesTheSceneAfterTheFrame)
{
	scene::ISceneNode* node = addNode(3, core::vector3df(0, 0, 0));
	const u32 start = now();
	fly(node, core::vector3df(0, 0, 0), core::vector3df(0, 0, 20), 200, false, true, true);
	frameAt(start + 100);
	// Halfway the node is still found by its id.
	EXPECT_EQ(SceneManager->getSceneNodeFromId(3), node);
	frameAt(start + 200);
	// At its end the node asks for deletion and is gone once the frame is over.
	EXPECT_EQ(SceneManager->getSceneNodeFromId(3), nullptr);

	// Without a scene manager nothing is recorded or deleted.
	scene::ISceneNode* kept = addNode(4, core::vector3df(0, 0, 0));
	CVeskAnimatorFlyStraight* bare = new CVeskAnimatorFlyStraight(0, core::vector3df(0, 0, 0), core::vector3df(9, 9, 9),
		10, false, now(), true, false, true);
	kept->addAnimator(bare);
	bare->drop();
	// Cleared so no BulletPositionImpact left by the first flight counts for the bare one.
	SceneManager->getParameters()->clear();
	// Both frames lie past the 10 ms flight's end.
	frameAt(now() + 50);
	frameAt(now() + 50);
	EXPECT_EQ(SceneManager->getSceneNodeFromId(4), kept);
	EXPECT_FALSE(SceneManager->getParameters()->existsAttribute("BulletPositionImpact"));
}

TEST_F(FlyStraight, CameraTargetModeMovesOnlyACamerasTarget)
{
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, 5,
		core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
	camera->drop();
	scene::ISceneNode* plain = addNode(6, core::vector3df(1, 1, 1));
	const u32 start = now();
	for (scene::ISceneNode* node : { static_cast<scene::ISceneNode*>(camera), plain })
	{
		// No scene manager is passed and camera target mode is on; the same kind of flight goes on
		// the camera and on a plain node.
		CVeskAnimatorFlyStraight* flight = new CVeskAnimatorFlyStraight(0, core::vector3df(0, 0, 100),
			core::vector3df(100, 0, 100), 1000, false, start, true, true);
		node->addAnimator(flight);
		flight->drop();
	}
	frameAt(start + 500);
	// At 500 of 1000 ms the target is halfway from (0,0,100) to (100,0,100).
	EXPECT_TRUE(camera->getTarget().equals(core::vector3df(50, 0, 100)));
	EXPECT_EQ(camera->getPosition(), core::vector3df(0, 0, 0));
	// The plain node is not a camera, so the flight leaves it where it was.
	EXPECT_EQ(plain->getPosition(), core::vector3df(1, 1, 1));
	frameAt(start + 1000);
	EXPECT_EQ(camera->getTarget(), core::vector3df(100, 0, 100));
	// removeWhenDone takes the flight off the camera at its end.
	EXPECT_TRUE(camera->getAnimators().empty());
}

TEST_F(FlyStraight, ABulletDamagesTheFirstLivingActorItTouchesAndEndsThere)
{
	// Health 0 for dead and 30 for the others; the shooter stands at the bullet's start.
	hxtest::CTestGameActor* dead = addActor(10, core::vector3df(0, 0, 20), 0);
	hxtest::CTestGameActor* target = addActor(11, core::vector3df(0, 0, 40), 30);
	hxtest::CTestGameActor* behind = addActor(12, core::vector3df(0, 0, 60), 30);
	hxtest::CTestGameActor* shooterActor = addActor(13, core::vector3df(0, 0, 0), 30);
	scene::ISceneNode* shooter = SceneManager->getSceneNodeFromId(13);
	scene::ISceneNode* bullet = addNode(14, core::vector3df(0, 0, 0));
	bullet->setName("bullet");
	const u32 start = now();
	// The bullet covers 100 units in 1000 ms, 0.1 a ms, so it reaches the target at z 40 near 400
	// ms.
	CVeskAnimatorFlyStraight* flight = fly(bullet, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100), 1000, false, true, true);
	// 7 is the damage: the target goes from 30 to 23.
	flight->setBulletTest(shooter, 7);
	logImpacts(flight, 1000);

	// At its start it touches its shooter, which it never hits; the dead actor it passes.
	for (u32 t = 0; t <= 300; t += 20)
		frameAt(start + t);
	EXPECT_TRUE(shooterActor->Hits.empty());
	EXPECT_TRUE(dead->Hits.empty());
	EXPECT_TRUE(Actions.empty());
	// Frames go on until the bullet is deleted or 500 ms is reached.
	for (u32 t = 320; t <= 500 && SceneManager->getSceneNodeFromId(14); t += 20)
		frameAt(start + t);
	ASSERT_EQ(target->Hits.size(), 1u);
	EXPECT_EQ(target->Hits[0], SceneManager->getSceneNodeFromId(11));
	EXPECT_EQ(target->Health, 23);
	EXPECT_TRUE(behind->Hits.empty());
	EXPECT_EQ(Actions, std::vector<std::string>({ "impact@bullet" }));
	EXPECT_EQ(SceneManager->getSceneNodeFromId(14), nullptr);
	const core::vector3df impact = SceneManager->getParameters()->getAttributeAsVector3d("BulletPositionImpact");
	// Frames 20 ms apart move the bullet 2 units, so the impact is recorded short of 40; the check
	// allows down to 37.
	EXPECT_GE(impact.Z, 38.f - 1.f);
	EXPECT_LE(impact.Z, 40.f);
}

TEST_F(FlyStraight, ABulletHoldsItsShooterWhileTheShooterIsDeleted)
{
	bool shooterGone = false;
	// Its flag turns true only when the node is destroyed.
	hxtest::CWatchedNode* shooter = new hxtest::CWatchedNode(SceneManager->getRootSceneNode(), SceneManager, shooterGone);
	shooter->drop();
	hxtest::CTestGameActor* target = addActor(21, core::vector3df(0, 0, 50), 10);
	scene::ISceneNode* bullet = addNode(22, core::vector3df(0, 0, 0));
	const u32 start = now();
	CVeskAnimatorFlyStraight* flight = fly(bullet, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100), 100, false, true, true);
	flight->setBulletTest(shooter, 10);
	frameAt(start + 10);
	// Queued for deletion while the bullet still flies.
	getSceneRuntime(SceneManager)->addToDeletionQueue(shooter);
	frameAt(start + 20);
	// After the next frame the shooter is out of the tree but not destroyed, so the bullet still
	// holds it.
	EXPECT_EQ(shooter->getParent(), nullptr);
	EXPECT_FALSE(shooterGone);
	for (u32 t = 30; t <= 100 && !shooterGone; t += 10)
		frameAt(start + t);
	// Damage 10 against health 10 leaves 0; only after the bullet ends does the shooter go.
	EXPECT_EQ(target->Health, 0);
	EXPECT_TRUE(shooterGone);
}

TEST_F(FlyStraight, ThePayloadIsReadByTheSceneAndWrittenBackExactly)
{
	IVeskSerializationSupport* payload = 0;
	// The registered kind hands back both the behaviour and its payload interface, which are one
	// object.
	scene::ISceneNodeAnimator* made = createRegisteredBehaviour(SceneManager, EVBT_FLY_STRAIGHT, &payload);
	ASSERT_NE(made, nullptr);
	ASSERT_EQ(payload, dynamic_cast<IVeskSerializationSupport*>(made));
	CVeskAnimatorFlyStraight* flight = static_cast<CVeskAnimatorFlyStraight*>(made);
	// A registered flight starts with end (100,100,100), 10000 ms and looping on.
	EXPECT_EQ(flight->getEnd(), core::vector3df(100, 100, 100));
	EXPECT_EQ(flight->getTimeForWay(), 10000u);
	EXPECT_TRUE(flight->getLoop());

	CVeskAnimatorFlyStraight* source = new CVeskAnimatorFlyStraight(0, core::vector3df(1, 2, 3), core::vector3df(-4, 5, 6),
		750, false, 0);
	// Bytes written from source are read into flight; writing flight again must give the same
	// bytes.
	const std::vector<u8> bytes = hxtest::framedPayload(source);
	EXPECT_TRUE(hxtest::readFramedPayload(Device, flight, bytes));
	EXPECT_EQ(flight->getStart(), core::vector3df(1, 2, 3));
	EXPECT_EQ(flight->getEnd(), core::vector3df(-4, 5, 6));
	EXPECT_EQ(flight->getTimeForWay(), 750u);
	EXPECT_FALSE(flight->getLoop());
	EXPECT_TRUE(hxtest::framedPayload(flight) == bytes);
	source->drop();

	// A negative time is logged and stands the node at the end.
	const std::vector<u8> negative = hxtest::writtenBytes([](CVeskSerializer* writer) {
		// Same layout as the payload: start, end, time as an int, loop.
		writer->beginChunk(EVCT_NODE_PAYLOAD);
		writer->writeVector(core::vector3df(0, 0, 0));
		writer->writeVector(core::vector3df(8, 0, 0));
		writer->writeInt(-20);
		writer->writeBool(true);
		writer->endChunk();
	});
	EXPECT_TRUE(hxtest::readFramedPayload(Device, flight, negative));
	// The read still succeeds; the negative time is only logged.
	EXPECT_TRUE(Log.contains("time is negative"));
	scene::ISceneNode* node = addNode(30, core::vector3df(0, 0, 0));
	node->addAnimator(flight);
	node->OnAnimate(now() + 5);
	// With a negative time the node stands at the end at once.
	EXPECT_EQ(node->getPosition(), core::vector3df(8, 0, 0));
	// made is dropped last; node also holds it by now.
	made->drop();
}

TEST_F(FlyStraight, TheActionsThatMoveOverTimeFlyStraightAndRemoveTheFlightAtTheEnd)
{
	scene::ISceneNode* box = addNode(40, core::vector3df(0, 0, 0));
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, 41,
		core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
	camera->drop();
	CHXActionChangeSceneNodePosition* move = new CHXActionChangeSceneNodePosition();
	move->Target.NodeId = 40;
	move->Vector.set(0, 30, 0);
	// Animated with a time, the move goes to (0,30,0) over 300 ms rather than at once.
	move->Animated = 1;
	move->TimeMs = 300;
	CHXActionSetCameraTarget* look = new CHXActionSetCameraTarget();
	look->Target.NodeId = 41;
	look->Vector.set(60, 0, 100);
	look->Animated = 1;
	look->TimeMs = 600;
	CHXActionHandler* list = hxtest::listOfActions({ move, look });
	const u32 start = now();
	// Running the list puts a fly-straight on the box and one on the camera.
	list->runActions(box, SceneManager);
	// Dropped at once; the flights are already on their nodes.
	list->drop();
	for (scene::ISceneNode* node : { box, static_cast<scene::ISceneNode*>(camera) })
	{
		CVeskAnimatorFlyStraight* flight = dynamic_cast<CVeskAnimatorFlyStraight*>(findAnimatorOfType(node, EVBT_FLY_STRAIGHT));
		ASSERT_NE(flight, nullptr) << node->getID();
		EXPECT_FALSE(flight->getLoop());
	}
	// At 150 ms the box is half of its 300 ms way, y 15, and the camera target a quarter of its
	// 600 ms way, x 15.
	frameAt(start + 150);
	EXPECT_TRUE(box->getPosition().equals(core::vector3df(0, 15, 0)));
	EXPECT_TRUE(camera->getTarget().equals(core::vector3df(15, 0, 100)));
	// At 600 both are at their ends and both flights have taken themselves off.
	frameAt(start + 600);
	EXPECT_EQ(box->getPosition(), core::vector3df(0, 30, 0));
	EXPECT_EQ(camera->getTarget(), core::vector3df(60, 0, 100));
	EXPECT_TRUE(box->getAnimators().empty());
	EXPECT_TRUE(camera->getAnimators().empty());
}
