// The follow-path behaviour: positions along open and closed paths, facing along the path
// (cameras look along it), the end modes, cameras that move only while active, paths that are
// not found or deleted, and its payload.
#include "actions/CHXActionDeleteSceneNode.h"
#include "format/CVeskSerializer.h"
#include "format/veskChunkTags.h"
#include "format/veskKindRegistry.h"
#include "movement/CVeskAnimatorFollowPath.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskPathSceneNode.h"
#include "tests/support/actionTestSupport.h"
#include "tests/support/eventBehaviourFixtures.h"
#include "tests/support/movementFixtures.h"
#include "tests/support/veskTestDocuments.h"

using namespace irr;
using scene::CVeskAnimatorFollowPath;

namespace
{

class FollowPath : public hxtest::MovementScene
{
protected:
	// Builds a four-corner path named "route" that the follow() helper looks up by name. The third
	// corner is raised to Y 10, so the tangents checked by the facing test are not all flat.
	void SetUp() override
	{
		hxtest::MovementScene::SetUp();
		// The path sits at (5, 0, 5), so its points' world positions differ from the local corners
		// given below, and the expected positions are always asked of the path itself.
		Path = new CVeskPathSceneNode(SceneManager->getRootSceneNode(), SceneManager, 60, core::vector3df(5, 0, 5));
		Path->setName("route");
		core::array<core::vector3df> square;
		for (const core::vector3df& corner : { core::vector3df(0, 0, 0), core::vector3df(40, 0, 0), core::vector3df(40, 10, 40),
				 core::vector3df(0, 0, 40) })
			square.push_back(corner);
		Path->setPoints(square);
		// After this drop the scene root is the path's holder; Path stays valid only while the
		// path remains in the scene.
		Path->drop();
		// Updated here so world positions already include the (5, 0, 5) offset before any frame
		// has run.
		Path->updateAbsolutePosition();
	}

	//! A follower of "route" on node, taking timeNeeded for the path.
	CVeskAnimatorFollowPath* follow(scene::ISceneNode* node, s32 timeNeeded, s32 whenEndReached = 0)
	{
		// The follower is dropped once the node has it, so the node keeps it alive; the returned
		// pointer is only for setting fields before the first frame.
		CVeskAnimatorFollowPath* follower = new CVeskAnimatorFollowPath(SceneManager);
		follower->PathName = "route";
		follower->TimeNeeded = timeNeeded;
		follower->WhenEndReached = whenEndReached;
		node->addAnimator(follower);
		follower->drop();
		return follower;
	}

	CVeskPathSceneNode* Path = nullptr;
	// Filled by each CLoggingAction, one entry per run of an end action, so its size counts how
	// often a path end fired actions.
	std::vector<std::string> Actions;
};

// Compares each axis separately within tolerance and tags every failure with what, because the
// loops in the tests check many positions in a row.
void expectNear(const core::vector3df& actual, const core::vector3df& expected, const std::string& what, f32 tolerance = 1e-3f)
{
	EXPECT_NEAR(actual.X, expected.X, tolerance) << what;
	EXPECT_NEAR(actual.Y, expected.Y, tolerance) << what;
	EXPECT_NEAR(actual.Z, expected.Z, tolerance) << what;
}

} // end anonymous namespace

TEST_F(FollowPath, AClosedPathTakesItsTimeAndComesBackToItsStart)
{
	Path->setClosedCircle(true);
	scene::ISceneNode* node = addNode(61, core::vector3df(0, 0, 0));
	follow(node, 4000);
	const u32 start = now();
	// The first frame fixes the moment from which the follower counts its time.
	frameAt(start);
	// Times past 4000 ms go round again. For example, 5000 ms gives a fraction of 1.25, so the
	// closed path is expected to take fractions beyond 1.
	for (u32 at : { 0u, 500u, 1000u, 1700u, 2000u, 3999u, 4000u, 5000u, 8000u })
	{
		frameAt(start + at);
		expectNear(node->getPosition(), Path->getPathPosition(f32(at) / 4000.f), std::to_string(at));
	}
	// 8000 ms is exactly two rounds of 4000 ms, so the node stands on the first point again.
	expectNear(node->getPosition(), Path->getPointWorldPosition(0), "the start after two rounds");
	// The clock goes back here. The expected position depends only on the time since the first
	// frame: 1000 ms of 4000 ms is a fraction of 0.25, which on a closed four-point path is the
	// second point.
	frameAt(start + 1000);
	expectNear(node->getPosition(), Path->getPointWorldPosition(1), "a quarter of the way");
}

TEST_F(FollowPath, FacingAlongThePathLooksAlongItsTangent)
{
	scene::ISceneNode* node = addNode(62, core::vector3df(0, 0, 0));
	follow(node, 3000)->LookIntoMovementDirection = true;
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, 63,
		core::vector3df(0, 0, 0), core::vector3df(0, 0, 1));
	camera->drop();
	CVeskAnimatorFollowPath* looking = follow(camera, 3000);
	looking->LookIntoMovementDirection = true;
	// Lets this camera move whether or not it is the scene's active camera.
	looking->OnlyMoveWhenCameraActive = false;
	const u32 start = now();
	frameAt(start);
	for (u32 at : { 300u, 1000u, 1600u, 2500u })
	{
		frameAt(start + at);
		const f32 f = f32(at) / 3000.f;
		// A finite difference over a fraction of 0.001 stands in for the path's direction at f.
		// Normalised, it should equal the rotated forward axis.
		core::vector3df tangent = Path->getPathPosition(f + 0.001f) - Path->getPathPosition(f);
		tangent.normalize();
		core::matrix4 facing;
		facing.setRotationDegrees(node->getRotation());
		core::vector3df forward(0, 0, 1);
		facing.rotateVect(forward);
		expectNear(forward, tangent, "node at " + std::to_string(at), 1e-3f);
		// Rotations must come out as angles in [0, 360), not negative or wrapped past a full turn.
		for (f32 angle : { node->getRotation().X, node->getRotation().Y, node->getRotation().Z })
		{
			EXPECT_GE(angle, 0.f);
			EXPECT_LT(angle, 360.f);
		}
		// The target sits 100 units ahead along the tangent. A small angle error grows a
		// hundredfold at that distance, so the tolerance is looser than for the node.
		expectNear(camera->getTarget(), camera->getPosition() + tangent * 100.f, "camera at " + std::to_string(at), 0.05f);
	}
}

TEST_F(FollowPath, TheEndOfAnOpenPathDoesWhatItsModeSays)
{
	CVeskCameraSceneNode* other = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, 64);
	other->setName("other camera");
	other->drop();
	struct SCase
	{
		s32 Mode;
		u32 At;
		f32 ExpectedF;
		size_t Runs;
		bool Switched;
	};
	const SCase cases[] = {
		{ CVeskAnimatorFollowPath::EWER_START_AGAIN, 2500, 0.5f, 0, false },
		{ CVeskAnimatorFollowPath::EWER_STOP, 2500, 1.f, 0, false },
		{ CVeskAnimatorFollowPath::EWER_SWITCH_TO_CAMERA, 2500, 1.f, 0, true },
		{ CVeskAnimatorFollowPath::EWER_START_AGAIN_AND_DO_ACTION, 3500, 0.5f, 3, false },
		{ CVeskAnimatorFollowPath::EWER_STOP_AND_DO_ACTION, 3500, 1.f, 1, false },
	};
	for (const SCase& c : cases)
	{
		Actions.clear();
		// Clears the active camera, so a switch left over from an earlier case cannot satisfy
		// Switched.
		SceneManager->setActiveCamera(0);
		scene::ISceneNode* node = addNode(-1, core::vector3df(0, 0, 0));
		node->setName("walker");
		CVeskAnimatorFollowPath* follower = follow(node, 1000, c.Mode);
		follower->CameraName = "other camera";
		hxtest::giveList(follower, &CVeskAnimatorFollowPath::setActions, { new hxtest::CLoggingAction(Actions, "end") });
		// The scene's first frame is the start of every follower; each case runs the clock
		// from there again.
		const u32 start = 1000;
		frameAt(start);
		ASSERT_EQ(Extension->getFirstDrawTime(), start);
		for (u32 t = 0; t <= c.At; t += 100)
			frameAt(start + t + (t == c.At ? 0 : 50));
		SCOPED_TRACE(c.Mode);
		expectNear(node->getPosition(), Path->getPathPosition(c.ExpectedF), "position");
		// Over 3500 ms a 1000 ms path ends at 1000, 2000 and 3000. Starting again with the action
		// gives three runs; stopping with the action gives a single run.
		EXPECT_EQ(Actions.size(), c.Runs);
		EXPECT_EQ(SceneManager->getActiveCamera() == other, c.Switched);
		// Removing the walker takes its follower with it, so the next case starts with only its
		// own follower.
		node->remove();
	}
}

TEST_F(FollowPath, EndActionsNeverRunInsideAnEditingHost)
{
	// With the editor flag set, the loop below crosses the path end three times, yet no action may
	// run.
	SceneManager->getParameters()->setAttribute(scene::IRR_SCENE_MANAGER_IS_EDITOR, true);
	scene::ISceneNode* node = addNode(65, core::vector3df(0, 0, 0));
	CVeskAnimatorFollowPath* follower = follow(node, 1000, CVeskAnimatorFollowPath::EWER_START_AGAIN_AND_DO_ACTION);
	hxtest::giveList(follower, &CVeskAnimatorFollowPath::setActions, { new hxtest::CLoggingAction(Actions, "end") });
	const u32 start = now();
	frameAt(start);
	for (u32 t = 100; t <= 3500; t += 100)
		frameAt(start + t);
	EXPECT_TRUE(Actions.empty());
	// 3500 ms of a 1000 ms path that starts again leaves the node halfway.
	expectNear(node->getPosition(), Path->getPathPosition(0.5f), "it still moves");
}

TEST_F(FollowPath, ACameraThatMovesOnlyWhileActiveWaitsOnTheFirstPointAndStartsAfresh)
{
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, 66);
	camera->drop();
	CVeskCameraSceneNode* elsewhere = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, 67);
	elsewhere->drop();
	SceneManager->setActiveCamera(elsewhere);
	follow(camera, 2000, CVeskAnimatorFollowPath::EWER_STOP);
	const u32 start = now();
	frameAt(start);
	// While another camera is active, 700 ms pass without movement.
	frameAt(start + 700);
	expectNear(camera->getPosition(), Path->getPointWorldPosition(0), "waiting");
	SceneManager->setActiveCamera(camera);
	// The first active frame becomes the new start, so at 1000 ms the camera is still on the first
	// point.
	frameAt(start + 1000);
	expectNear(camera->getPosition(), Path->getPointWorldPosition(0), "the first active frame");
	frameAt(start + 2000);
	// 1000 ms after becoming active, out of 2000 ms, the camera is at a fraction of 0.5.
	expectNear(camera->getPosition(), Path->getPathPosition(0.5f), "half the way");
	SceneManager->setActiveCamera(elsewhere);
	frameAt(start + 2500);
	// Losing activity puts the camera back on the first point rather than leaving it where it
	// stopped.
	expectNear(camera->getPosition(), Path->getPointWorldPosition(0), "back on the first point");
	SceneManager->setActiveCamera(camera);
	frameAt(start + 3000);
	frameAt(start + 3500);
	// Activation restarts the clock at 3000 ms, so 500 ms of 2000 ms gives 0.25, not a
	// continuation from 0.5.
	expectNear(camera->getPosition(), Path->getPathPosition(0.25f), "again from the beginning");
}

TEST_F(FollowPath, ANameThatIsNoPathStopsTheLookupsForGood)
{
	scene::ISceneNode* node = addNode(68, core::vector3df(3, 3, 3));
	CVeskAnimatorFollowPath* follower = follow(node, 1000);
	// Set before any frame, so the first lookups run with a name no node has.
	follower->PathName = "nothing";
	const u32 start = now();
	frameAt(start);
	frameAt(start + 100);
	// Renaming the path after the failed lookups must not make the follower find it.
	Path->setName("nothing");
	frameAt(start + 200);
	EXPECT_EQ(node->getPosition(), core::vector3df(3, 3, 3));
	EXPECT_EQ(follower->getPath(), nullptr);
}

TEST_F(FollowPath, PayloadsOfEveryModeAreWrittenBackExactly)
{
	IVeskSerializationSupport* payload = 0;
	// Creates a follower through the registry along with its payload interface; read is the same
	// object seen as a follower.
	scene::ISceneNodeAnimator* made = createRegisteredBehaviour(SceneManager, EVBT_FOLLOW_PATH, &payload);
	ASSERT_NE(made, nullptr);
	CVeskAnimatorFollowPath* read = static_cast<CVeskAnimatorFollowPath*>(made);
	EXPECT_EQ(read->TimeNeeded, 5000);
	EXPECT_TRUE(read->OnlyMoveWhenCameraActive);
	// Each of the five end modes is paired with a zero and a negative time displacement.
	for (s32 mode = 0; mode <= 4; ++mode)
		for (s32 displacement : { 0, -250 })
		{
			CVeskAnimatorFollowPath source(SceneManager);
			source.TimeNeeded = 1234;
			source.LookIntoMovementDirection = true;
			source.PathName = "route";
			source.OnlyMoveWhenCameraActive = false;
			source.AdditionalRotation.set(0, 90, 0);
			source.WhenEndReached = mode;
			source.CameraName = "cam";
			source.TimeDisplacement = displacement;
			CHXActionDeleteSceneNode* action = new CHXActionDeleteSceneNode();
			// After these drops the test holds no reference of its own; the list now rests with
			// source.
			CHXActionHandler* list = hxtest::listOf(action);
			action->drop();
			source.setActions(list);
			list->drop();
			const std::vector<u8> bytes = hxtest::framedPayload(&source);
			EXPECT_TRUE(hxtest::readFramedPayload(Device, payload, bytes)) << mode;
			// Writing the read payload back and comparing bytes shows that every field, including
			// the mode and the displacement, came back exactly.
			EXPECT_TRUE(hxtest::framedPayload(payload) == bytes) << mode;
			EXPECT_EQ(read->TimeDisplacement, displacement);
			EXPECT_EQ(read->PathName, core::stringc("route"));
			// Only modes 3 and 4 keep their action list through the round trip.
			EXPECT_EQ(read->getActionOfType(EHAT_DELETE_SCENE_NODE) != nullptr, mode >= 3) << mode;
		}

	// An unknown end mode is logged; the follower rests at the end of an open path.
	CVeskAnimatorFollowPath odd(SceneManager);
	odd.WhenEndReached = 9;
	EXPECT_TRUE(hxtest::readFramedPayload(Device, payload, hxtest::framedPayload(&odd)));
	EXPECT_TRUE(Log.contains("end mode is unknown"));
	// The registry's follower belongs to the test and is released here.
	made->drop();
}

TEST_F(FollowPath, AClonedFollowerKeepsItsPathAndActions)
{
	scene::ISceneNode* node = addNode(69, core::vector3df(0, 0, 0));
	CVeskAnimatorFollowPath* follower = follow(node, 2000, CVeskAnimatorFollowPath::EWER_STOP_AND_DO_ACTION);
	hxtest::giveList(follower, &CVeskAnimatorFollowPath::setActions, { new hxtest::CLoggingAction(Actions, "end") });
	const u32 start = now();
	frameAt(start);
	// Two frames let the follower resolve its path by name before it is cloned.
	frameAt(start + 100);
	ASSERT_EQ(follower->getPath(), Path);
	CVeskAnimatorFollowPath* copy = static_cast<CVeskAnimatorFollowPath*>(follower->createClone(node));
	EXPECT_EQ(copy->getPath(), Path);
	EXPECT_EQ(copy->TimeNeeded, 2000);
	EXPECT_EQ(copy->WhenEndReached, CVeskAnimatorFollowPath::EWER_STOP_AND_DO_ACTION);
	EXPECT_NE(copy->getActionOfType(99), nullptr);
	// The clone has an action of that type of its own, a different object from the original's.
	EXPECT_NE(copy->getActionOfType(99), follower->getActionOfType(99));
	// The clone is attached to no node, so the test releases it itself.
	copy->drop();
}

TEST_F(FollowPath, AFollowerBelowItsOwnPathLetsBothGoWithTheScene)
{
	// The path holds its children; a follower among them that held the path back would keep
	// both alive after the scene is gone. The same holds for a path that follows itself.
	scene::ISceneNode* below = addNode(70, core::vector3df(0, 0, 0));
	Path->addChild(below);
	follow(below, 1000);
	// A path that follows itself must not count as a holder of itself either; the count checked
	// below leaves no room for that.
	follow(Path, 1000);
	scene::ISceneNode* outside = addNode(71, core::vector3df(0, 0, 0));
	follow(outside, 1000);
	const u32 start = now();
	for (u32 at : { 0u, 100u, 200u })
		frameAt(start + at);
	// 200 ms of 1000 ms puts the child at a fraction of 0.2.
	EXPECT_EQ(below->getPosition(), Path->getPathPosition(0.2f)) << "a follower below its path still follows it";
	EXPECT_EQ(Path->getReferenceCount(), 2) << "held by its parent and by the follower outside it";

	// Moved out from under its path, the follower holds the path again; the path, deleted,
	// is still followed by what holds it.
	SceneManager->getRootSceneNode()->addChild(below);
	// The count is read after a frame has run with the node in its new place.
	frameAt(start + 300);
	// The root, the outside follower and now the moved follower each hold the path.
	EXPECT_EQ(Path->getReferenceCount(), 3);

	// Keeps the path alive so its count can still be read after both followers are removed.
	Path->grab();
	outside->remove();
	below->remove();
	frameAt(start + 400);
	// Removing the two nodes released both followers' holds: 4 − 2 = 2.
	EXPECT_EQ(Path->getReferenceCount(), 2) << "held by its parent and by this test";
	Path->remove();
	EXPECT_EQ(Path->getReferenceCount(), 1) << "nothing but this test holds the path once it is out of the scene";
	// The last reference goes, and the path is freed.
	Path->drop();
}
