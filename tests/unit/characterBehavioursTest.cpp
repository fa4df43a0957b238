// The keyboard-controlled character and the third-person camera on a stopped timer: keys move,
// turn and jump the character and choose its named animations; the camera follows from behind
// and keeps in front of walls. Also the collision response's way through a physics world.
#include "behaviours/CVeskEventBehaviourList.h"
#include "characters/CVeskAnimator3rdPersonCamera.h"
#include "characters/CVeskAnimatorCollisionResponse.h"
#include "characters/CVeskAnimatorKeyboardControlled.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "physics/CBulletPhysicsSimulation.h"
#include "physics/CVeskScenePhysics.h"
#include "physics/IBody.h"
#include "document/CVeskDocument.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskScene.h"
#include "scene/veskBehaviours.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskSkinnedMeshData.h"
#include "tests/support/behaviourFixtures.h"
#include "tests/support/characterFixtures.h"
#include "tests/support/veskTestDocuments.h"
#include "tests/support/watchedNode.h"

#include <cmath>

using namespace irr;
using scene::CVeskAnimator3rdPersonCamera;
using scene::CVeskAnimatorCollisionResponse;
using scene::CVeskAnimatorKeyboardControlled;

namespace
{

// The height at which the character's origin rests on the floor. Tests start it here to stand, or
// higher to fall, and expect it back here after landing.
const f32 STANDING_HEIGHT = 15.f;
// The tolerance allowed around a resting height.
const f32 SURFACE_GAP = 0.2f;

//! A skinned mesh of one joint, 60 frames long, with four named ranges of frames per ms.
scene::ISkinnedMesh* createRangedMesh(scene::ISceneManager* manager)
{
	scene::ISkinnedMesh* mesh = manager->createSkinnedMesh();
	scene::ISkinnedMesh::SJoint* joint = mesh->addJoint();
	// Position keys at frames 0 and 60 span the 60-frame animation that the ranges below divide
	// up.
	for (f32 frame : { 0.f, 60.f })
	{
		scene::ISkinnedMesh::SPositionKey* key = mesh->addPositionKey(joint);
		key->frame = frame;
		key->position.set(0, frame, 0);
	}
	mesh->finalize();
	CVeskSkinnedMeshData* data = new CVeskSkinnedMeshData();
	// Each range gives its first and last frame and its speed in frames per ms. Walk's 0.02 per ms
	// is the 20 frames per second the tests read back from getAnimationSpeed.
	const SVeskAnimationRange ranges[] = {
		{ "Stand", 0, 9, 0.01f }, { "Walk", 10, 19, 0.02f }, { "Run", 20, 29, 0.04f }, { "Jump", 30, 39, 0.03f } };
	for (const SVeskAnimationRange& range : ranges)
		data->Ranges.push_back(range);
	// The data goes with the mesh, and TearDown detaches it before dropping the mesh.
	CVeskSkinnedMeshData::attach(mesh, data);
	data->drop();
	return mesh;
}

class CharacterBehaviours : public hxtest::CharacterLevel
{
protected:
	void TearDown() override
	{
		// Mesh and Cursor exist only if addCharacter ran, so both are checked before release.
		if (Mesh)
		{
			CVeskSkinnedMeshData::detach(Mesh);
			Mesh->drop();
		}
		if (Cursor)
			Cursor->drop();
		hxtest::CharacterLevel::TearDown();
	}

	//! An animated skinned character standing on the floor, with a collision response and the
	//! keyboard behaviour (animations named as the mesh spells them, in other letter cases).
	CVeskAnimatorKeyboardControlled* addCharacter(const core::vector3df& position = core::vector3df(0, STANDING_HEIGHT, 0))
	{
		Cursor = new hxtest::CTestCursorControl();
		Mesh = createRangedMesh(SceneManager);
		// Id 20 is the node that addFollowingCamera's follower, and several tests, look for.
		Animated = SceneManager->addAnimatedMeshSceneNode(Mesh, 0, 20, position);
		Response = new CVeskAnimatorCollisionResponse(SceneManager);
		Response->setWorld(World);
		Animated->addAnimator(Response);
		Response->drop();
		CVeskAnimatorKeyboardControlled* keys = new CVeskAnimatorKeyboardControlled(SceneManager, Cursor);
		// These names differ in letter case from the mesh's, so a match in playing() shows that
		// the lookup ignores case.
		keys->setAnimationNames("stand", "WALK", "run", "jump");
		Animated->addAnimator(keys);
		keys->drop();
		// One frame, so both behaviours have run once before the test acts.
		frameAt(Now + 16);
		return keys;
	}
	bool key(EKEY_CODE code, bool down, bool shift = false)
	{
		SEvent event = hxtest::keyEvent(code, down);
		// Shift held with a walking key makes the character run, as the first test checks.
		event.KeyInput.Shift = shift;
		return getEventBehaviourList(SceneManager)->postEventFromUser(event);
	}
	core::vector3df where() const { return Animated->getPosition(); }
	//! The named range the character plays, or "" for none.
	std::string playing() const
	{
		const CVeskSkinnedMeshData* data = CVeskSkinnedMeshData::find(Mesh);
		// Matches both the start and the end frame, so a range is reported only when the node
		// plays exactly that range.
		for (u32 i = 0; i < data->Ranges.size(); ++i)
			if (Animated->getStartFrame() == data->Ranges[i].FirstFrame && Animated->getEndFrame() == data->Ranges[i].LastFrame)
				return data->Ranges[i].Name.c_str();
		return "";
	}
	CVeskCameraSceneNode* addFollowingCamera(const core::vector3df& position, CVeskAnimator3rdPersonCamera*& outFollower)
	{
		CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, 3, position,
			core::vector3df(0, 0, 0));
		camera->drop();
		SceneManager->setActiveCamera(camera);
		outFollower = new CVeskAnimator3rdPersonCamera(SceneManager, Cursor);
		// Follows node 20 by id, and collides with the same World so that walls can stop it.
		outFollower->setFollowedNodeId(20);
		outFollower->setWorldSelector(World);
		camera->addAnimator(outFollower);
		outFollower->drop();
		return camera;
	}

	//! On the floor, a character and, 60 behind and 20 above it, the active camera following it.
	CVeskCameraSceneNode* addFollowedCharacter(CVeskAnimator3rdPersonCamera*& outFollower)
	{
		addFloor();
		addCharacter();
		// The camera sits 60 behind and 20 above the standing character, which gives the offset
		// the tests compare against.
		CVeskCameraSceneNode* camera = addFollowingCamera(core::vector3df(0, STANDING_HEIGHT + 20.f, -60.f), outFollower);
		// Two frames, so the follower can find node 20 by its id.
		frames(2);
		EXPECT_EQ(outFollower->getFollowedNode(), Animated);
		return camera;
	}

	hxtest::CTestCursorControl* Cursor = 0;
	scene::ISkinnedMesh* Mesh = 0;
	scene::IAnimatedMeshSceneNode* Animated = 0;
	CVeskAnimatorCollisionResponse* Response = 0;
};

TEST_F(CharacterBehaviours, KeysWalkRunTurnAndBackTheCharacterAlongItsFacing)
{
	addFloor();
	addCharacter();
	// Walking keys are not consumed, so other behaviours still receive them.
	EXPECT_FALSE(key(KEY_UP, true));
	// Ten frames of 16 ms make 160 ms, which at 0.1 per ms is 16 units.
	frames(10);
	// 0.1 units per ms along +Z.
	EXPECT_NEAR(where().Z, 16.f, 0.01f);
	EXPECT_EQ(playing(), "Walk");
	// Walk's 0.02 frames per ms, reported as 20 frames per second.
	EXPECT_FLOAT_EQ(Animated->getAnimationSpeed(), 20.f);

	key(KEY_UP, true, true);
	frames(10);
	// Running doubles the speed: 160 ms at 0.2 per ms adds 32.
	EXPECT_NEAR(where().Z, 16.f + 32.f, 0.01f);
	EXPECT_EQ(playing(), "Run");
	key(KEY_UP, false);

	// Turning right for 300 ms at 300 degrees per second, then backing away from the new facing.
	key(KEY_KEY_D, true);
	// Two frames of 150 ms, both under the 250 ms cap, give 300 ms. At 300 degrees per second that
	// is 90 degrees.
	frameAt(Now + 150);
	frameAt(Now + 150);
	key(KEY_KEY_D, false);
	EXPECT_NEAR(Animated->getRotation().Y, 90.f, 0.01f);
	const core::vector3df before = where();
	key(KEY_KEY_S, true);
	frames(10);
	// Now facing +X, backing away moves the character 16 toward −X and plays Walk in reverse, at
	// −20.
	EXPECT_NEAR(where().X - before.X, -16.f, 0.01f);
	EXPECT_EQ(playing(), "Walk");
	EXPECT_FLOAT_EQ(Animated->getAnimationSpeed(), -20.f);
	key(KEY_KEY_S, false);
	frames(1);
	// One frame after the key goes up, the character plays Stand.
	EXPECT_EQ(playing(), "Stand");
}

TEST_F(CharacterBehaviours, HoldingATurnKeyForASecondTurnsByTheRotateSpeedWhateverTheFrames)
{
	addFloor();
	addCharacter();
	key(KEY_LEFT, true);
	frameAt(Now + 400);
	frameAt(Now + 600);
	// The first frame counts 250 ms at most, the second 250 as well.
	EXPECT_NEAR(Animated->getRotation().Y, -150.f, 0.01f);
	// 32 frames of 1000 / 32 = 31 ms (integer division) make 992 ms, turning a further 300 × 0.992
	// = 297.6 degrees.
	frames(32, 1000 / 32);
	EXPECT_NEAR(Animated->getRotation().Y, -150.f - 300.f * 31.f * 32.f / 1000.f, 0.05f);
}

TEST_F(CharacterBehaviours, JumpStartsOnlyOnTheGroundAndPlaysTheJumpAnimation)
{
	addFloor();
	// Started 30 above standing height, the character is still falling after three frames.
	addCharacter(core::vector3df(0, STANDING_HEIGHT + 30.f, 0))->setJumpSpeed(4.f);
	frames(3);
	ASSERT_TRUE(Response->isFalling());
	key(KEY_SPACE, true);
	frames(2);
	key(KEY_SPACE, false);
	// Space while falling starts neither a jump nor the jump animation.
	EXPECT_NE(playing(), "Jump");
	frames(100);
	ASSERT_FALSE(Response->isFalling());
	const f32 ground = where().Y;

	key(KEY_SPACE, true);
	frames(1);
	key(KEY_SPACE, false);
	EXPECT_EQ(playing(), "Jump");
	// The jump animation plays once rather than looping.
	EXPECT_FALSE(Animated->getLoopMode());
	frames(3);
	EXPECT_GT(where().Y, ground + 0.5f);
	// Held by the fall, the jump animation goes on until the character lands.
	EXPECT_EQ(playing(), "Jump");
	frames(200);
	// Landed, the character is back within the gap of its ground height and plays Stand.
	EXPECT_NEAR(where().Y, ground, SURFACE_GAP);
	EXPECT_EQ(playing(), "Stand");
}

TEST_F(CharacterBehaviours, PauseAfterJumpKeepsJumpsApartByTheJumpTime)
{
	addFloor();
	CVeskAnimatorKeyboardControlled* keys = addCharacter();
	keys->setJumpSpeed(3.f);
	keys->setPauseAfterJump(true);
	// A test response records the jumps in place of the real one, so jump times can be counted
	// without collision.
	hxtest::CTestCollisionResponse* counter = new hxtest::CTestCollisionResponse();
	// The node held the real response's only reference, so the fixture's Response is not used
	// again in this test.
	Animated->removeAnimator(Response);
	Animated->addAnimator(counter);
	counter->drop();
	key(KEY_SPACE, true);
	// Gravity 10, jump speed 3: 600 ms apart.
	std::vector<u32> jumpTimes;
	// 100 frames of 16 ms make 1600 ms, room for at least two jumps 600 ms apart.
	for (u32 i = 0; i < 100; ++i)
	{
		const size_t before = counter->Jumps.size();
		frameAt(Now + 16);
		if (counter->Jumps.size() > before)
			jumpTimes.push_back(Now);
	}
	ASSERT_GE(jumpTimes.size(), 2u);
	for (size_t i = 1; i < jumpTimes.size(); ++i)
		EXPECT_GT(jumpTimes[i] - jumpTimes[i - 1], 600u);
}

TEST_F(CharacterBehaviours, AccelerationReachesFullSpeedAndCoastsToRest)
{
	addFloor();
	CVeskAnimatorKeyboardControlled* keys = addCharacter();
	// Acceleration and deceleration of 0.5 per second: half of the full speed is gained, or lost,
	// each second.
	keys->setAcceleration(true, 0.5f, 0.5f);
	key(KEY_UP, true);
	std::vector<f32> steps;
	for (u32 i = 0; i < 30; ++i)
	{
		const f32 before = where().Z;
		frameAt(Now + 100);
		steps.push_back(where().Z - before);
	}
	// Half the full speed gained per second: full speed after two seconds.
	EXPECT_NEAR(steps[0], 0.1f * 0.5f * 0.1f * 100.f, 0.001f);
	EXPECT_LT(steps[5], steps[10]);
	// By 2.6 seconds, past the two seconds to full speed, a frame moves the full 0.1 × 100 = 10.
	EXPECT_NEAR(steps[25], 0.1f * 100.f, 0.001f);
	key(KEY_UP, false);
	f32 coasted = 0.f;
	for (u32 i = 0; i < 30; ++i)
	{
		const f32 before = where().Z;
		frameAt(Now + 100);
		coasted += where().Z - before;
		if (i == 0)
			EXPECT_EQ(playing(), "Stand");
	}
	EXPECT_GT(coasted, 0.5f);
	const f32 rested = where().Z;
	frameAt(Now + 100);
	// The coast ends within the 3 seconds of frames above, after which Z no longer changes.
	EXPECT_FLOAT_EQ(where().Z, rested);
}

TEST_F(CharacterBehaviours, CharacterIgnoresItsKeysWhileTheActiveCameraFollowsAnotherNode)
{
	addFloor();
	CVeskAnimatorKeyboardControlled* keys = addCharacter();
	// With this set, the character takes keys only while the active camera follows it.
	keys->setDisableWithoutActiveCamera(true);
	CVeskAnimator3rdPersonCamera* follower = 0;
	addFollowingCamera(core::vector3df(0, 30, -40), follower);
	// No node has id 99, so the active camera follows something else and UP is ignored.
	follower->setFollowedNodeId(99);
	frames(1);
	key(KEY_UP, true);
	frames(5);
	EXPECT_NEAR(where().Z, 0.f, 0.01f);
	follower->setFollowedNodeId(20);
	frames(5);
	EXPECT_GT(where().Z, 1.f);
}

TEST_F(CharacterBehaviours, KeyboardBehaviourLeavesTheEventListWhenItsNodeIsDeleted)
{
	addFloor();
	CVeskAnimatorKeyboardControlled* keys = addCharacter();
	// The extra reference lets the test watch the count after the node is gone.
	keys->grab();
	key(KEY_UP, true);
	frames(2);
	Animated->remove();
	Animated = 0;
	// Besides the test's own reference, one more is held after the node goes, and it is let go
	// when the next key event is posted.
	EXPECT_EQ(keys->getReferenceCount(), 2);
	key(KEY_UP, false);
	EXPECT_EQ(keys->getReferenceCount(), 1);
	keys->drop();
}

TEST_F(CharacterBehaviours, CameraFollowsFromBehindAndStopsInFrontOfAWall)
{
	CVeskAnimator3rdPersonCamera* follower = 0;
	CVeskCameraSceneNode* camera = addFollowedCharacter(follower);
	// The starting offset from camera to character is (0, −20, 60), about 63.2 long.
	const core::vector3df offset = where() - camera->getPosition();

	key(KEY_UP, true);
	frames(60);
	key(KEY_UP, false);
	frames(120);
	// It caught up to its place behind the character, looking at it.
	EXPECT_NEAR((where() - camera->getPosition()).getDistanceFrom(offset), 0.f, 0.5f);
	EXPECT_NEAR(camera->getTarget().Z, where().Z, 0.01f);

	// The character turns round with its back to a wall: the camera stays on its side of it.
	const f32 wallZ = where().Z + 30.f;
	addBox(core::vector3df(-200, 0, wallZ), core::vector3df(200, 200, wallZ + 5));
	key(KEY_LEFT, true);
	// Frames of 250, 250 and 100 ms, each within the 250 ms cap, turn 600 ms × 300 degrees per
	// second = 180 degrees.
	frameAt(Now + 250);
	frameAt(Now + 250);
	frameAt(Now + 100);
	key(KEY_LEFT, false);
	EXPECT_NEAR(Animated->getRotation().Y, -180.f, 0.01f);
	frames(120);
	// The camera stops a tenth of the offset, about 6.32, short of the wall along its way. Along Z
	// that is 6.32 × 60 / 63.2 ≈ 6.0.
	const f32 margin = offset.getLength() / 10.f;
	EXPECT_LT(camera->getPosition().Z, wallZ);
	EXPECT_NEAR(camera->getPosition().Z, wallZ - margin * std::fabs(offset.Z) / offset.getLength(), 1.f);
}

TEST_F(CharacterBehaviours, BackFacesOfAWallDoNotStopTheCamera)
{
	CVeskAnimator3rdPersonCamera* follower = 0;
	CVeskCameraSceneNode* camera = addFollowedCharacter(follower);
	// A single wall plane seen from behind by the camera's way from the target: its triangles
	// face away from the target.
	scene::SMesh* wallMesh = new scene::SMesh();
	scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
	// A 200 by 200 square in the plane Z = −30, with normals toward +Z.
	const core::vector3df corners[] = { { -100, -50, -30 }, { 100, -50, -30 }, { 100, 150, -30 }, { -100, 150, -30 } };
	for (const core::vector3df& corner : corners)
		buffer->Vertices.push_back(video::S3DVertex(corner, core::vector3df(0, 0, 1), video::SColor(255, 255, 255, 255), core::vector2df()));
	// Winding 0, 2, 1 and 0, 3, 2 gives triangles that are not front facing for the direction (0,
	// 0, −1), as the assertion below checks.
	for (u16 index : { 0, 2, 1, 0, 3, 2 })
		buffer->Indices.push_back(index);
	wallMesh->addMeshBuffer(buffer);
	buffer->drop();
	scene::ITriangleSelector* wallTriangles = SceneManager->createTriangleSelector(wallMesh, 0);
	wallMesh->drop();
	World->addTriangleSelector(wallTriangles);
	wallTriangles->drop();
	const core::triangle3df wall(corners[0], corners[2], corners[1]);
	ASSERT_FALSE(wall.isFrontFacing(core::vector3df(0, 0, -1)));

	frames(2);
	key(KEY_UP, true);
	// Five frames of 16 ms walk the character 8 forward, so the camera's place 60 behind lies at
	// about −52, past the plane at −30.
	frames(5);
	key(KEY_UP, false);
	frames(120);
	// Its place lies beyond the plane, seen from the target: it goes there.
	EXPECT_NEAR(camera->getPosition().Z, where().Z - 60.f, 0.5f);
}

TEST_F(CharacterBehaviours, CameraLetsGoOfAFollowedNodeDeletedFromTheScene)
{
	CVeskAnimator3rdPersonCamera* follower = 0;
	CVeskCameraSceneNode* camera = addFollowedCharacter(follower);
	// The test's own reference keeps the node alive after remove, so its count can still be read.
	Animated->grab();
	Animated->remove();
	const core::vector3df placed = camera->getPosition();
	frames(2);
	EXPECT_EQ(follower->getFollowedNode(), nullptr);
	// Losing the node leaves the camera where it was.
	EXPECT_EQ(camera->getPosition(), placed);
	// Only this test holds it now.
	EXPECT_EQ(Animated->getReferenceCount(), 1);
	Animated->drop();
	Animated = 0;
}

TEST_F(CharacterBehaviours, CameraHungBelowTheNodeItFollowsGoesWithThatNode)
{
	// Hung below the followed node, the camera is held by it: neither may keep the other alive
	// once the node leaves the scene, in the frame that follows or when the scene goes.
	for (bool sceneGoes : { false, true })
	{
		bool followedGone = false;
		bool cameraGone = false;
		hxtest::CWatchedNode* followed = new hxtest::CWatchedNode(SceneManager->getRootSceneNode(), SceneManager, followedGone);
		// Id 20, so the follower made below picks this node.
		followed->setID(20);
		followed->drop();
		CVeskAnimator3rdPersonCamera* follower = 0;
		CVeskCameraSceneNode* camera = addFollowingCamera(core::vector3df(0, 20, -60), follower);
		(new hxtest::CWatchedNode(camera, SceneManager, cameraGone))->drop();
		frames(2);
		// The camera is put under the followed node only after the follower has found it.
		followed->addChild(camera);
		frames(2);
		ASSERT_EQ(follower->getFollowedNode(), followed);
		// With no active camera, the manager's active-camera reference cannot be what keeps the
		// camera alive.
		SceneManager->setActiveCamera(0);
		if (sceneGoes)
		{
			World->removeAllTriangleSelectors();
			World->drop();
			SceneManager->drop();
			// The fixture's SceneManager and World are replaced, so TearDown still finds a pair to
			// release.
			SceneManager = createVeskSceneManager(Device);
			World = new CVeskWorldSelector(SceneManager);
		}
		else
		{
			followed->remove();
			// One frame, so the removal can take effect.
			frames(1);
		}
		EXPECT_TRUE(followedGone) << sceneGoes;
		EXPECT_TRUE(cameraGone) << sceneGoes;
	}
}

TEST_F(CharacterBehaviours, BehavioursMadeWithoutASceneManagerTakeTheirNodes)
{
	addFloor();
	scene::ISceneNode* walker = SceneManager->addEmptySceneNode(0, 21);
	walker->setPosition(core::vector3df(0, STANDING_HEIGHT + 5.f, 0));
	// No behaviour here gets a scene manager; the response is handed the World directly.
	CVeskAnimatorCollisionResponse* response = new CVeskAnimatorCollisionResponse(0, World);
	walker->addAnimator(response);
	response->drop();
	// No scene manager and no cursor, yet the keys still walk the node, as checked below.
	CVeskAnimatorKeyboardControlled* keys = new CVeskAnimatorKeyboardControlled(0, 0);
	walker->addAnimator(keys);
	keys->drop();
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, 3,
		core::vector3df(0, 30, -40), core::vector3df(0, 0, 0));
	camera->drop();
	SceneManager->setActiveCamera(camera);
	CVeskAnimator3rdPersonCamera* follower = new CVeskAnimator3rdPersonCamera(0, 0);
	follower->setFollowedNodeId(21);
	camera->addAnimator(follower);
	follower->drop();
	// 100 frames for the node, started 5 above standing height, to fall onto the floor and for the
	// follower to find id 21.
	frames(100);
	// Fallen onto the floor, listening to the keys, followed.
	EXPECT_NEAR(walker->getPosition().Y, STANDING_HEIGHT, SURFACE_GAP);
	key(KEY_UP, true);
	frames(10);
	// The same 16 units in 160 ms as a character made with a manager.
	EXPECT_NEAR(walker->getPosition().Z, 16.f, 0.01f);
	EXPECT_EQ(follower->getFollowedNode(), walker);
	EXPECT_NEAR(camera->getTarget().Z, walker->getAbsolutePosition().Z, 0.01f);
}

TEST_F(CharacterBehaviours, CameraFarBehindJumpsToItsPlace)
{
	addFloor();
	addCharacter();
	CVeskAnimator3rdPersonCamera* follower = 0;
	// The camera starts 10 behind the character, at its height.
	CVeskCameraSceneNode* camera = addFollowingCamera(core::vector3df(0, STANDING_HEIGHT, -10.f), follower);
	frames(2);
	// Teleported far ahead, the character is more than 2.2 offsets from the camera's place.
	Animated->setPosition(where() + core::vector3df(0, 0, 500));
	// Restarted as a script's move without collision does, so the response takes up the teleported
	// position.
	Response->restart();
	frames(2);
	// Two frames later the camera stands exactly 10 behind, instead of closing in gradually.
	EXPECT_NEAR(camera->getPosition().Z, where().Z - 10.f, 0.01f);
}

TEST_F(CharacterBehaviours, PayloadsAndAttributesRoundTrip)
{
	// Built on the stack, since none of these is handed to a node.
	CVeskAnimatorKeyboardControlled keys(SceneManager, 0);
	keys.setMoveSpeed(0.3f);
	keys.setRunSpeed(0.9f);
	keys.setRotateSpeed(120.f);
	keys.setJumpSpeed(2.f);
	keys.setAdditionalRotationForLooking(core::vector3df(0, 90, 0));
	keys.setAnimationNames("idle", "walk", "sprint", "leap");
	keys.setAcceleration(true, 0.25f, 0.75f);
	keys.setPauseAfterJump(true);
	const std::vector<u8> keyBytes = hxtest::writtenBytes([&](CVeskSerializer* w) { keys.writeBinary(w); });
	CVeskAnimatorKeyboardControlled readKeys(SceneManager, 0);
	io::IReadFile* file = hxtest::createReadFileFromBytes(keyBytes);
	// Unlike the camera payload test, this reader is given the device.
	CVeskDeserializer* reader = new CVeskDeserializer(file, Device);
	file->drop();
	readKeys.readBinary(reader);
	EXPECT_TRUE(reader->isAtEnd());
	reader->drop();
	EXPECT_EQ(hxtest::writtenBytes([&](CVeskSerializer* w) { readKeys.writeBinary(w); }), keyBytes);
	EXPECT_FLOAT_EQ(readKeys.getMoveSpeed(), 0.3f);
	EXPECT_FLOAT_EQ(readKeys.getRunSpeed(), 0.9f);
	EXPECT_EQ(readKeys.getAnimationName(CVeskAnimatorKeyboardControlled::EA_RUN), "sprint");

	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes();
	readKeys.serializeAttributes(attributes);
	// Fourteen names, in the order serializeAttributes must write them.
	const char* expectedNames[] = { "MoveSpeed", "RotateSpeed", "JumpSpeed", "RunSpeed", "StandAnimation", "WalkAnimation",
		"RunAnimation", "JumpAnimation", "AdditionalRotationForLooking", "DisableWithoutActiveCamera", "UseAcceleration",
		"AccelerationSpeed", "DecelerationSpeed", "PauseAfterJump" };
	ASSERT_EQ(attributes->getAttributeCount(), sizeof(expectedNames) / sizeof(expectedNames[0]));
	for (u32 i = 0; i < attributes->getAttributeCount(); ++i)
		EXPECT_STREQ(attributes->getAttributeName(i), expectedNames[i]);
	CVeskAnimatorKeyboardControlled copiedKeys(SceneManager, 0);
	copiedKeys.deserializeAttributes(attributes);
	attributes->drop();
	// Reading the attributes back reproduces the same payload, so the attributes carry every
	// setting.
	EXPECT_EQ(hxtest::writtenBytes([&](CVeskSerializer* w) { copiedKeys.writeBinary(w); }), keyBytes);

	CVeskAnimator3rdPersonCamera follower(SceneManager, 0);
	follower.setFollowedNodeId(42);
	follower.setFollowMode(CVeskAnimator3rdPersonCamera::EFM_FOLLOW_FROM_BEHIND_FIXED_ROTATION);
	follower.setTargetHeight(4.f);
	follower.setCollideWithWorld(false);
	const std::vector<u8> cameraBytes = hxtest::writtenBytes([&](CVeskSerializer* w) { follower.writeBinary(w); });
	// 32 bytes is the payload size these settings produce.
	EXPECT_EQ(cameraBytes.size(), 4u + 12 + 4 + 4 + 4 + 4);
	attributes = Device->getFileSystem()->createEmptyAttributes();
	follower.serializeAttributes(attributes);
	EXPECT_EQ(attributes->getAttributeAsString("Object to Follow"), "42");
	EXPECT_EQ(attributes->getAttributeAsString("FollowMode"), "Follow from behind, fixed rotation");
	// In fixed-rotation mode, FollowSmoothingSpeed is left out of the attributes.
	EXPECT_FALSE(attributes->existsAttribute("FollowSmoothingSpeed"));
	CVeskAnimator3rdPersonCamera copiedFollower(SceneManager, 0);
	copiedFollower.deserializeAttributes(attributes);
	EXPECT_EQ(hxtest::writtenBytes([&](CVeskSerializer* w) { copiedFollower.writeBinary(w); }), cameraBytes);

	// Ids of ten and more are taken, one to nine follow nothing, anything else changes nothing.
	struct SFollowText
	{
		const char* Text;
		s32 Id;
	};
	const SFollowText texts[] = { { "15", 15 }, { "3", -1 }, { "0", 42 }, { "none", 42 } };
	for (const SFollowText& text : texts)
	{
		// Reset to 42 before each text, so a text that changes nothing reads back as 42.
		copiedFollower.setFollowedNodeId(42);
		attributes->setAttribute("Object to Follow", text.Text);
		copiedFollower.deserializeAttributes(attributes);
		EXPECT_EQ(copiedFollower.getFollowedNodeId(), text.Id) << text.Text;
	}
	attributes->drop();
}

TEST_F(CharacterBehaviours, DocumentsMakeBothByTheirClassNames)
{
	const struct
	{
		const char* Name;
		s32 Type;
	} kinds[] = { { "CVeskAnimatorKeyboardControlled", EVBT_KEYBOARD_CONTROLLED },
		{ "CVeskAnimator3rdPersonCamera", EVBT_3RD_PERSON_CAMERA } };
	for (const auto& kind : kinds)
	{
		// The scene manager builds each behaviour from its class name.
		scene::ISceneNodeAnimator* made = SceneManager->createSceneNodeAnimator(kind.Name);
		ASSERT_NE(made, nullptr) << kind.Name;
		EXPECT_EQ(s32(made->getType()), kind.Type);
		made->drop();
	}
}

TEST_F(CharacterBehaviours, ADocumentWithEveryCharacterBehaviourIsReadIntoThemAndWrittenBackUnchanged)
{
	const std::vector<u8> written = hxtest::twoScenesDocument([](CVesk3DScene* scene) {
		scene::ISceneManager* manager = scene->getSceneManager();
		// Id 20, so the follower below finds the walker.
		CVeskMeshSceneNode* walker = hxtest::addCarriedCube(manager, 20, core::vector3df(0, 2, 0), 2.f);
		CVeskAnimatorCollisionResponse* response = new CVeskAnimatorCollisionResponse(manager);
		response->setEllipsoidRadius(core::vector3df(1, 2, 1));
		walker->addAnimator(response);
		response->drop();
		CVeskAnimatorKeyboardControlled* keys = new CVeskAnimatorKeyboardControlled(manager, 0);
		keys->setAcceleration(true, 0.2f, 0.3f);
		keys->setAnimationNames("stand", "walk", "run", "jump");
		walker->addAnimator(keys);
		keys->drop();
		CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(manager->getRootSceneNode(), manager, 3);
		CVeskAnimator3rdPersonCamera* follower = new CVeskAnimator3rdPersonCamera(manager, 0);
		follower->setFollowedNodeId(20);
		camera->addAnimator(follower);
		follower->drop();
		camera->drop();
	});
	CVeskDocument* loaded = 0;
	ASSERT_EQ(hxtest::loadDocument(Device, written, loaded, 0, true), CVeskDocument::LOAD_OK);
	scene::ISceneManager* manager = loaded->getScene(0)->getSceneManager();
	scene::ISceneNode* walker = manager->getSceneNodeFromId(20);
	ASSERT_NE(walker, nullptr);
	CVeskAnimatorCollisionResponse* response =
		dynamic_cast<CVeskAnimatorCollisionResponse*>(findAnimatorOfType(walker, EVBT_COLLISION_RESPONSE));
	ASSERT_NE(response, nullptr);
	EXPECT_EQ(response->getEllipsoidRadius(), core::vector3df(1, 2, 1));
	EXPECT_NE(dynamic_cast<CVeskAnimatorKeyboardControlled*>(findAnimatorOfType(walker, EVBT_KEYBOARD_CONTROLLED)), nullptr);
	CVeskAnimator3rdPersonCamera* follower =
		dynamic_cast<CVeskAnimator3rdPersonCamera*>(findAnimatorOfType(manager->getSceneNodeFromId(3), EVBT_3RD_PERSON_CAMERA));
	ASSERT_NE(follower, nullptr);
	EXPECT_EQ(follower->getFollowedNodeId(), 20);
	// The loaded document writes back exactly the bytes it was read from.
	EXPECT_EQ(hxtest::documentFileBytes(loaded), written);
	loaded->drop();
}

//! The collision response in a scene with a physics world: the node follows a body of its own.
class CollisionResponseWithPhysics : public hxtest::CharacterLevel
{
protected:
	void SetUp() override
	{
		hxtest::CharacterLevel::SetUp();
		Simulation = new physics::CBulletPhysicsSimulation(Device, 10.f);
		// The floor is added before setStaticGeometry, so the bodies have something to land on.
		addFloor();
		Simulation->setStaticGeometry(World);
		getScenePhysics(SceneManager)->setSimulation(Simulation);
	}
	void TearDown() override
	{
		Simulation->drop();
		hxtest::CharacterLevel::TearDown();
	}
	// Each step sets the time 16 ms on, steps the simulation, then draws, so behaviours read
	// bodies already moved by that step.
	void physicsFrames(u32 count)
	{
		for (u32 i = 0; i < count; ++i)
		{
			Device->getTimer()->setTime(Now + 16);
			Simulation->step();
			frameAt(Now + 16);
		}
	}

	physics::CBulletPhysicsSimulation* Simulation = 0;
};

TEST_F(CollisionResponseWithPhysics, NodeFollowsItsEllipsoidBodyWhichItsMovementDrives)
{
	scene::ISceneNode* node = SceneManager->addEmptySceneNode(0, 7);
	node->setPosition(core::vector3df(0, 40, 0));
	CVeskAnimatorCollisionResponse* response = new CVeskAnimatorCollisionResponse(SceneManager, World);
	node->addAnimator(response);
	response->drop();
	physicsFrames(2);
	// The body appears only after a frame has run.
	ASSERT_NE(response->getBody(), nullptr);
	EXPECT_EQ(Simulation->getBodyCount(), 1);
	EXPECT_EQ(response->getBody()->getShapeType(), physics::EPST_ELLIPSOID);

	physicsFrames(300);
	// Resting on the floor: the body's centre a radius above it, the node 3 above the centre.
	EXPECT_NEAR(node->getPosition().Y, 12.f + 3.f, 0.5f);
	EXPECT_NEAR(response->getBody()->getLinearVelocity().Y, 0.f, 0.1f);

	// Moving the node one unit a frame sets the body going at six units per unit moved.
	const f32 startZ = node->getPosition().Z;
	for (u32 i = 0; i < 20; ++i)
	{
		// One unit per 16 ms frame.
		node->setPosition(node->getPosition() + core::vector3df(0, 0, 1));
		physicsFrames(1);
	}
	EXPECT_NEAR(response->getBody()->getLinearVelocity().Z, 6.f, 0.01f);
	EXPECT_GT(node->getPosition().Z, startZ + 1.f);

	// Gone with its node, the behaviour takes its body out of the world.
	node->remove();
	// Removing the node takes its body out of the simulation at once.
	EXPECT_EQ(Simulation->getBodyCount(), 0);
}

TEST_F(CollisionResponseWithPhysics, NodeStandingOnTheFloorStaysWhereItStandsWhenItsBodyIsMade)
{
	// Feet on the floor, the ellipsoid's centre a radius above them.
	scene::ISceneNode* node = SceneManager->addEmptySceneNode(0, 7);
	node->setPosition(core::vector3df(0, 0, 0));
	// With radius (1, 2, 1) and offset (0, −2, 0), the centre is 2 above the node's origin, so the
	// feet rest at 0.
	CVeskAnimatorCollisionResponse* response = new CVeskAnimatorCollisionResponse(SceneManager, World, 0,
		core::vector3df(1, 2, 1), core::vector3df(0, -2, 0));
	node->addAnimator(response);
	response->drop();
	physicsFrames(3);
	ASSERT_NE(response->getBody(), nullptr);
	EXPECT_NEAR(response->getBody()->getPosition().Y, 2.f, 0.1f);
	EXPECT_NEAR(node->getPosition().Y, 0.f, 0.1f);
	physicsFrames(100);
	EXPECT_NEAR(node->getPosition().Y, 0.f, 0.1f);
}

TEST_F(CollisionResponseWithPhysics, ANodePlacedAnewAfterARestartTakesItsBodyWithIt)
{
	scene::ISceneNode* node = SceneManager->addEmptySceneNode(0, 7);
	node->setPosition(core::vector3df(0, 0, 0));
	CVeskAnimatorCollisionResponse* response = new CVeskAnimatorCollisionResponse(SceneManager, World, 0,
		core::vector3df(1, 2, 1), core::vector3df(0, -2, 0));
	node->addAnimator(response);
	response->drop();
	physicsFrames(10);
	ASSERT_NE(response->getBody(), nullptr);

	// What a script's move without collision does.
	response->restart();
	node->setPosition(core::vector3df(30, 0, -20));
	// After ten frames the node and its body both stand at the new spot on the floor.
	physicsFrames(10);
	EXPECT_NEAR(node->getPosition().X, 30.f, 0.1f);
	EXPECT_NEAR(node->getPosition().Z, -20.f, 0.1f);
	EXPECT_NEAR(node->getPosition().Y, 0.f, 0.1f);
	EXPECT_NEAR(response->getBody()->getPosition().X, 30.f, 0.1f);
}

TEST_F(CollisionResponseWithPhysics, StairsOfTheStepHeightAreClimbedByTheBodyAndHigherOnesAreNot)
{
	// The body is half as wide as the ellipsoid and as tall: it climbs steps up to about a
	// third of its vertical radius.
	struct SStairs
	{
		f32 StepHeight;
		bool Climbed;
	};
	const SStairs cases[] = { { 0.2f, true }, { 0.6f, true }, { 0.8f, false }, { 1.5f, false } };
	for (const SStairs& stairs : cases)
	{
		SCOPED_TRACE(stairs.StepHeight);
		// TearDown then SetUp gives each case a fresh world and simulation.
		TearDown();
		SetUp();
		for (s32 i = 1; i <= 4; ++i)
			addBox(core::vector3df(-4, 0, 4.f * i), core::vector3df(4, stairs.StepHeight * i, 4.f * i + 4.f));
		Simulation->setStaticGeometry(World);
		scene::ISceneNode* node = SceneManager->addEmptySceneNode(0, 7);
		// Starts at Z −4, in front of the first step at Z 4.
		node->setPosition(core::vector3df(0, 0, -4));
		CVeskAnimatorCollisionResponse* response = new CVeskAnimatorCollisionResponse(SceneManager, World, 0,
			core::vector3df(1.2f, 2, 1.2f), core::vector3df(0, -2, 0));
		node->addAnimator(response);
		response->drop();
		physicsFrames(10);
		f32 highest = 0.f;
		for (u32 i = 0; i < 200; ++i)
		{
			// 200 moves of 0.19 ask for 38 units, enough to carry a climber from −4 well past the
			// top step's far end at Z 20.
			node->setPosition(node->getPosition() + core::vector3df(0, 0, 0.19f));
			physicsFrames(1);
			highest = core::max_(highest, node->getPosition().Y);
		}
		if (stairs.Climbed)
		{
			// Up to the top step and down from it at the far end.
			EXPECT_GT(node->getPosition().Z, 20.f);
			// The highest point lies near the top of the fourth step.
			EXPECT_GT(highest, 4.f * stairs.StepHeight - 0.1f);
			EXPECT_LT(highest, 4.f * stairs.StepHeight + 0.5f);
		}
		else
		{
			// Blocked: still in front of the first step, not on it.
			EXPECT_LT(node->getPosition().Z, 4.f);
			EXPECT_LT(node->getPosition().Y, stairs.StepHeight);
		}
	}
}

TEST_F(CollisionResponseWithPhysics, JumpLiftsTheBodyOnlyFromRest)
{
	scene::ISceneNode* node = SceneManager->addEmptySceneNode(0, 7);
	node->setPosition(core::vector3df(0, 15, 0));
	CVeskAnimatorCollisionResponse* response = new CVeskAnimatorCollisionResponse(SceneManager, World);
	node->addAnimator(response);
	response->drop();
	physicsFrames(200);
	const f32 ground = node->getPosition().Y;
	response->jump(4.f);
	physicsFrames(1);
	// A jump speed of 4 gives an upward velocity of about 24.
	EXPECT_NEAR(response->getBody()->getLinearVelocity().Y, 24.f, 1.f);
	physicsFrames(10);
	EXPECT_GT(node->getPosition().Y, ground + 1.f);
	// In the air a second jump is spent without effect.
	response->jump(4.f);
	const f32 rising = response->getBody()->getLinearVelocity().Y;
	physicsFrames(1);
	// The body keeps losing upward speed, so the second jump added nothing.
	EXPECT_LT(response->getBody()->getLinearVelocity().Y, rising);
}

} // end anonymous namespace
