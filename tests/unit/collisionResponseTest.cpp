// The collision response on a stopped timer: walls stop and slide, gravity and jumps, stairs,
// the cap on long pauses, teleports, cameras, slopes, its records, and nodes that go away.
#include "behaviours/CVeskAnimatorCameraFPS.h"
#include "behaviours/CVeskEventBehaviourList.h"
#include "characters/CVeskAnimatorCollisionResponse.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "scene/CVeskCameraSceneNode.h"
#include "tests/support/behaviourFixtures.h"
#include "tests/support/characterFixtures.h"
#include "tests/support/veskTestDocuments.h"

#include <cmath>
#include <limits>

using namespace irr;
using scene::CVeskAnimatorCollisionResponse;

namespace
{

//! With the default ellipsoid (radii 6, 12, 6, centre 3 below the node) a node standing on a
//! floor at 0 is at this height.
const f32 STANDING_HEIGHT = 15.f;
//! How far from a surface the sweep leaves the default ellipsoid: its sliding value (a
//! thousandth of the radii's length) on the scale of its largest radius.
const f32 SURFACE_GAP = 0.2f;

// Exercises the collision response behaviour by stepping a scene on a controlled clock. Each test
// builds world geometry through the CharacterLevel fixture, attaches a response to a node, moves
// the node by hand, and then calls frameAt or frames so the behaviour sweeps that movement against
// the world. The addCharacter and walk helpers share the Character pointer, so a test that makes
// its own node assigns it before calling where(). Expected positions are written in terms of
// STANDING_HEIGHT and SURFACE_GAP, which both follow from the default ellipsoid. The last tests
// cover the behaviour's binary payload, its attributes, the log lines for unusable stored values,
// and making it by type name.
class CollisionResponse : public hxtest::CharacterLevel
{
protected:
	//! A node at position carrying a collision response with the default ellipsoid on the world.
	CVeskAnimatorCollisionResponse* addCharacter(const core::vector3df& position)
	{
		// The node is stored in Character so that walk and where act on it; a later call replaces
		// it.
		Character = SceneManager->addEmptySceneNode(0, 7);
		Character->setPosition(position);
		CVeskAnimatorCollisionResponse* response = new CVeskAnimatorCollisionResponse(SceneManager);
		response->setWorld(World);
		Character->addAnimator(response);
		// The node keeps its own reference to the animator after addAnimator, so the creation
		// reference is dropped here. The returned pointer stays usable only while the node holds
		// the animator.
		response->drop();
		// One 16 ms frame runs before the caller moves the node, so the node has settled once from
		// its starting place.
		frameAt(Now + 16);
		return response;
	}
	//! Moves the character by step before each of count frames of 16 ms.
	void walk(const core::vector3df& step, u32 count)
	{
		for (u32 i = 0; i < count; ++i)
		{
			// The position changes before the frame, so the frame's sweep sees the step as
			// movement from where the last frame left the node. For example, 30 steps of (4,0,1)
			// ask for 120 units along X.
			Character->setPosition(Character->getPosition() + step);
			frameAt(Now + 16);
		}
	}
	core::vector3df where() const { return Character->getPosition(); }

	// Set by addCharacter, or by a test that attaches the response to its own node. Walk and where
	// dereference it without a check.
	scene::ISceneNode* Character = 0;
};

TEST_F(CollisionResponse, NodePushedIntoAWallStopsAtItsSurfaceLessTheRadiusAndSlidesAlongIt)
{
	addFloor();
	// A wall slab from X 50 to 60, high and long enough that the node cannot get over it or round
	// it while walking.
	addBox(core::vector3df(50, 0, -500), core::vector3df(60, 100, 500));
	addCharacter(core::vector3df(0, STANDING_HEIGHT, 0));
	// Thirty steps of 4 along X would reach X 120, so the wall at 50 must stop the node. The Z
	// part of each step is what slides along the wall.
	walk(core::vector3df(4, 0, 1), 30);

	// The ellipsoid's X radius is 6, so its centre cannot pass 44 without entering the wall.
	EXPECT_LE(where().X, 50.f - 6.f);
	EXPECT_NEAR(where().X, 50.f - 6.f, SURFACE_GAP);
	EXPECT_NEAR(where().Y, STANDING_HEIGHT, SURFACE_GAP);
	const f32 alongTheWall = where().Z;
	// Ten more steps ask for 10 units along Z, which the next expectation compares against.
	walk(core::vector3df(4, 0, 1), 10);
	EXPECT_NEAR(where().X, 50.f - 6.f, SURFACE_GAP);
	// Pressed into the wall it still slides along it, by its own movement along the wall.
	EXPECT_NEAR(where().Z - alongTheWall, 10.f, 0.5f);
}

TEST_F(CollisionResponse, FallingTenUnitsLandsOnTheFloorWithinOneFramesStep)
{
	addFloor();
	// The node starts 10 above standing height, so the fall takes several frames.
	CVeskAnimatorCollisionResponse* response = addCharacter(core::vector3df(0, STANDING_HEIGHT + 10.f, 0));
	f32 lowest = where().Y;
	f32 lastStep = 0.f;
	u32 fallingFrames = 0;
	for (u32 i = 0; i < 120; ++i)
	{
		const f32 before = where().Y;
		walk(core::vector3df(0, 0, 0), 1);
		// Counts the frames on which the response reports falling; the test expects more than
		// three.
		if (response->isFalling())
			++fallingFrames;
		// Only real downward steps are recorded, ignoring jitter below a thousandth, so lastStep
		// ends as the final step of the fall.
		if (before - where().Y > 0.001f)
			lastStep = before - where().Y;
		lowest = core::min_(lowest, where().Y);
	}
	EXPECT_GT(fallingFrames, 3u);
	EXPECT_FALSE(response->isFalling());
	// The node must never sink below its standing height on the way down, so no frame may
	// overshoot into the floor.
	EXPECT_GE(lowest, STANDING_HEIGHT - 0.001f);
	EXPECT_NEAR(where().Y, STANDING_HEIGHT, SURFACE_GAP);
	// The last step of the fall ends on the floor: it is no longer than a frame's pull.
	EXPECT_LE(lastStep, 5.f * 16.f);
}

TEST_F(CollisionResponse, JumpRisesOverTheFollowingFramesAndASecondJumpWaitsForTheFirstToEnd)
{
	addFloor();
	CVeskAnimatorCollisionResponse* response = addCharacter(core::vector3df(0, STANDING_HEIGHT, 0));
	// A few frames at rest ground the node before the jump.
	walk(core::vector3df(0, 0, 0), 3);
	const f32 ground = where().Y;

	response->jump(4.f);
	walk(core::vector3df(0, 0, 0), 1);
	// 400 hundredths of the jump speed, a thousandth of it per ms, less the standing pull.
	EXPECT_NEAR(where().Y - ground, 6.4f - 0.016f, 0.01f);
	// A second jump while the first is still rising. The next expectation holds only the first
	// jump's remaining rise, so the speed of 40 adds nothing.
	response->jump(40.f);
	walk(core::vector3df(0, 0, 0), 1);
	// The remaining 384 rise, and the node, now in the air, is pulled by the 16 ms it fell.
	EXPECT_NEAR(where().Y - ground, 6.4f - 0.016f + 6.144f - 16.f * 0.016f, 0.01f);

	// Two hundred frames, 3.2 s, give the jump time to end and the node time to land again.
	walk(core::vector3df(0, 0, 0), 200);
	EXPECT_NEAR(where().Y, ground, SURFACE_GAP);
	EXPECT_FALSE(response->isFalling());
}

TEST_F(CollisionResponse, StairsOfTheStepHeightAreClimbedAndHigherOnesAreNot)
{
	struct SStairs
	{
		f32 StepHeight;
		bool Climbed;
	};
	const SStairs cases[] = { { 3.f, true }, { 5.f, true }, { 14.f, false }, { 20.f, false } };
	for (const SStairs& stairs : cases)
	{
		SCOPED_TRACE(stairs.StepHeight);
		// Each case rebuilds the fixture, so the previous staircase and character are gone.
		TearDown();
		SetUp();
		addFloor();
		for (s32 i = 0; i < 3; ++i)
			addBox(core::vector3df(30.f + 20.f * i, 0, -50), core::vector3df(200, stairs.StepHeight * (i + 1), 50));
		addCharacter(core::vector3df(0, STANDING_HEIGHT, 0));
		// Sixty steps of 2 would carry the node to X 120, past the start of the last step at 70.
		walk(core::vector3df(2, 0, 0), 60);
		if (stairs.Climbed)
		{
			// When the stairs are climbed, the node stands on the third step's top, 3 × StepHeight
			// above the floor.
			EXPECT_NEAR(where().Y, STANDING_HEIGHT + 3.f * stairs.StepHeight, SURFACE_GAP);
			EXPECT_GT(where().X, 70.f);
		}
		else
		{
			EXPECT_NEAR(where().Y, STANDING_HEIGHT, SURFACE_GAP);
			// When they are not, the node is stopped at the first step's face, at 30 less the X
			// radius.
			EXPECT_NEAR(where().X, 30.f - 6.f, SURFACE_GAP);
		}
	}
}

TEST_F(CollisionResponse, ALongPauseBetweenFramesCountsAsTheLongestStep)
{
	addFloor();
	CVeskAnimatorCollisionResponse* response = addCharacter(core::vector3df(0, STANDING_HEIGHT, 0));
	walk(core::vector3df(0, 0, 0), 2);
	const f32 ground = where().Y;
	response->jump(4.f);
	// A single frame with a 2000 ms gap; the response counts it as one step of the longest allowed
	// length.
	frameAt(Now + 2000);
	// 150 ms of the jump, not 2000: 400 × 0.001 × 150, less the standing pull of 150 ms.
	EXPECT_NEAR(where().Y - ground, 60.f - 0.15f, 0.01f);
}

TEST_F(CollisionResponse, ALongPauseWhileFallingPullsAsMuchAsTheLongestStep)
{
	// No floor is added here, so the node falls with nothing below it.
	addCharacter(core::vector3df(0, 0, 0));
	walk(core::vector3df(0, 0, 0), 1);
	// Now is read after the first falling frame, so the gap measured from fallStart is the 2000 ms
	// of the next frame. The expected drop is then 1 × 150 × 2000 / 1000 = 300 units.
	const u32 fallStart = Now;
	const f32 before = where().Y;
	frameAt(Now + 2000);
	// Gravity 1 per ms of the step, times the 2 seconds fallen: over 150 ms, not 2000.
	EXPECT_NEAR(before - where().Y, 1.f * 150.f * (Now - fallStart) / 1000.f, 0.01f);
}

//! Takes every collision: the node goes where it was moved.
class CThroughWalls : public scene::ICollisionCallback
{
public:
	// Returning true makes the response take the collision as handled and leave the node where it
	// was moved. The node that was hit is recorded for the check below.
	bool onCollision(const scene::ISceneNodeAnimatorCollisionResponse& animator) override
	{
		Touched = animator.getCollisionNode();
		return true;
	}
	scene::ISceneNode* Touched = 0;
};

TEST_F(CollisionResponse, ACallbackThatTakesTheCollisionLetsTheNodeThrough)
{
	addFloor();
	addBox(core::vector3df(50, 0, -500), core::vector3df(60, 100, 500));
	CVeskAnimatorCollisionResponse* response = addCharacter(core::vector3df(0, STANDING_HEIGHT, 0));
	CThroughWalls* callback = new CThroughWalls();
	response->setCollisionCallback(callback);
	// Twenty steps of 4 from X 0 reach 80, straight through the wall.
	walk(core::vector3df(4, 0, 0), 20);
	EXPECT_NEAR(where().X, 80.f, 0.001f);
	EXPECT_NE(callback->Touched, nullptr);
	// Clearing the callback restores normal collisions. The walk back then stops on the wall's far
	// face, at 60 plus the X radius.
	response->setCollisionCallback(0);
	callback->drop();
	walk(core::vector3df(-4, 0, 0), 20);
	EXPECT_NEAR(where().X, 60.f + 6.f, SURFACE_GAP);
}

TEST_F(CollisionResponse, SlidingValueFollowsTheEllipsoidUntilItIsLocked)
{
	addFloor();
	CVeskAnimatorCollisionResponse* response = addCharacter(core::vector3df(0, STANDING_HEIGHT, 0));
	// Before any moving frame the sliding value is 0.0005, the same value a failed read falls back
	// to in a later test.
	EXPECT_FLOAT_EQ(response->getSlidingValue(), 0.0005f);
	walk(core::vector3df(1, 0, 0), 1);
	// After a frame the value is recomputed from the radii. The length of (6,12,6) is about 14.7,
	// and times 0.001 that gives about 0.0147.
	EXPECT_FLOAT_EQ(response->getSlidingValue(), core::vector3df(6, 12, 6).getLength() * 0.001f);
	// Locking stops that recomputation, so a value set afterwards survives the next frame.
	response->lockSlidingValue();
	response->setSlidingValue(0.02f);
	walk(core::vector3df(1, 0, 0), 1);
	EXPECT_FLOAT_EQ(response->getSlidingValue(), 0.02f);
}

TEST_F(CollisionResponse, AMovementOfNothingWithoutGravityKeepsTheNodeInTheAir)
{
	addFloor();
	CVeskAnimatorCollisionResponse* response = addCharacter(core::vector3df(0, 40, 0));
	// With gravity off and no movement, 20 frames leave Y at exactly 40.
	response->setAffectedByGravity(false);
	walk(core::vector3df(0, 0, 0), 20);
	EXPECT_FLOAT_EQ(where().Y, 40.f);
	response->setAffectedByGravity(true);
	// Turning gravity back on lets the node fall the 25 units to standing height within 100
	// frames.
	walk(core::vector3df(0, 0, 0), 100);
	EXPECT_NEAR(where().Y, STANDING_HEIGHT, SURFACE_GAP);
}

TEST_F(CollisionResponse, NodePlacedAnewAfterARestartIsNotSweptFromItsOldPlace)
{
	addFloor();
	addBox(core::vector3df(50, 0, -500), core::vector3df(60, 100, 500));
	CVeskAnimatorCollisionResponse* response = addCharacter(core::vector3df(0, STANDING_HEIGHT, 0));
	walk(core::vector3df(0, 0, 0), 2);

	// Through the wall as a movement: stopped.
	Character->setPosition(core::vector3df(100, STANDING_HEIGHT, 0));
	// Setting the position and then running a frame is swept as a move from X 0 to 100, so the
	// wall at 50 stops the node at 44.
	walk(core::vector3df(0, 0, 0), 1);
	EXPECT_NEAR(where().X, 44.f, SURFACE_GAP);

	// As a placement: taken.
	response->restart();
	// After restart the new position counts as a placement, with no sweep from the old place, so
	// the node stays at 100 beyond the wall.
	Character->setPosition(core::vector3df(100, STANDING_HEIGHT, 0));
	walk(core::vector3df(0, 0, 0), 3);
	EXPECT_NEAR(where().X, 100.f, 0.001f);
	// The response still targets the same node after restarting.
	EXPECT_EQ(response->getTargetNode(), Character);
}

TEST_F(CollisionResponse, NoWorldLetsTheNodeMoveFreelyWithoutGravity)
{
	addFloor();
	CVeskAnimatorCollisionResponse* response = addCharacter(core::vector3df(0, 40, 0));
	// With no world there is nothing to sweep against and no gravity. Ten steps of -10 from 40 end
	// at exactly -60, below the floor.
	response->setWorld(0);
	walk(core::vector3df(0, -10, 0), 10);
	EXPECT_FLOAT_EQ(where().Y, -60.f);
}

TEST_F(CollisionResponse, CameraSlidingAlongAWallKeepsItsViewDirection)
{
	addFloor();
	addBox(core::vector3df(50, 0, -500), core::vector3df(60, 100, 500));
	// The camera stands at standing height and looks at (100, 15, 100), giving a view offset of
	// (100, 0, 100).
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, 3,
		core::vector3df(0, STANDING_HEIGHT, 0), core::vector3df(100, STANDING_HEIGHT, 100));
	CVeskAnimatorCollisionResponse* response = new CVeskAnimatorCollisionResponse(SceneManager);
	response->setWorld(World);
	camera->addAnimator(response);
	response->drop();
	frameAt(Now + 16);
	// Moved as a walking camera moves, target and all.
	for (u32 i = 0; i < 30; ++i)
	{
		camera->setPosition(camera->getPosition() + core::vector3df(4, 0, 1));
		// The target moves with the position, so the view offset stays (100, 0, 100) unless the
		// response changes it.
		camera->setTarget(camera->getTarget() + core::vector3df(4, 0, 1));
		frameAt(Now + 16);
	}
	// The camera is stopped at the wall face, 50 less the X radius.
	EXPECT_NEAR(camera->getPosition().X, 44.f, SURFACE_GAP);
	core::vector3df view = camera->getTarget() - camera->getPosition();
	// The view offset must come out unchanged. So when the response corrects the camera's
	// position, the target must move by the same correction.
	EXPECT_NEAR(view.X, 100.f, 0.001f);
	EXPECT_NEAR(view.Z, 100.f, 0.001f);
	camera->drop();
}

TEST_F(CollisionResponse, InclinationTiltsTheNodeToTheSlopeItStandsOn)
{
	// A ramp rising towards +X at 20 degrees.
	const f32 slope = 20.f;
	// A box 10 thick with its top at 0, rotated 20 degrees about Z below to form the ramp.
	CVeskMeshSceneNode* ramp = addBox(core::vector3df(-200, -10, -200), core::vector3df(200, 0, 200));
	ramp->setRotation(core::vector3df(0, 0, slope));
	// Brings the rotation into the node's absolute transformation before the first frame runs.
	ramp->updateAbsolutePosition();
	// The node starts 5 above standing height so that it settles onto the slope.
	CVeskAnimatorCollisionResponse* response = addCharacter(core::vector3df(0, STANDING_HEIGHT + 5.f, 0));
	response->setInclinationEnabled(true);
	walk(core::vector3df(0, 0, 0), 60);
	// The slope runs along X, so the node should not drift along Z.
	EXPECT_NEAR(where().Z, 0.f, 1.f);
	// Facing +Z, the node rolls about its forward axis; turned to face +X where it stands, it
	// pitches instead.
	EXPECT_NEAR(Character->getRotation().Z, slope, 0.5f);
	EXPECT_NEAR(Character->getRotation().X, 0.f, 0.5f);
	// Turning the node 90 degrees about Y makes +X its forward direction. The same tilt must then
	// show as pitch, while the yaw set here is kept.
	Character->setRotation(core::vector3df(0, 90, 0));
	walk(core::vector3df(0, 0, 0), 1);
	EXPECT_NEAR(std::fabs(Character->getRotation().X), slope, 0.5f);
	EXPECT_FLOAT_EQ(Character->getRotation().Y, 90.f);
}

TEST_F(CollisionResponse, DeletedNodeIsNeverReachedThroughTheBehaviourThatOutlivesIt)
{
	addFloor();
	CVeskAnimatorCollisionResponse* response = addCharacter(core::vector3df(0, STANDING_HEIGHT + 5.f, 0));
	// This extra reference keeps the behaviour alive after its node is removed.
	response->grab();
	walk(core::vector3df(1, 0, 0), 3);

	// Deleted between frames, while another holder keeps the behaviour.
	Character->remove();
	// Cleared so that nothing in the test reaches the removed node.
	Character = 0;
	// These frames run while the response has lost its node; they must not touch the removed one.
	frames(3);
	// Restarted, and given the world again, before another node takes the response.
	response->restart();
	response->setWorld(World);

	// Taken over by another node, it follows that one.
	Character = SceneManager->addEmptySceneNode(0, 8);
	Character->setPosition(core::vector3df(0, STANDING_HEIGHT + 5.f, 0));
	Character->addAnimator(response);
	// Drops the extra reference taken earlier; the new node now holds the response.
	response->drop();
	frames(60);
	EXPECT_NEAR(where().Y, STANDING_HEIGHT, SURFACE_GAP);
}

TEST_F(CollisionResponse, NodeThatIsItselfWorldGeometryDoesNotCollideWithItself)
{
	addFloor();
	// A 10-unit crate that is itself part of World, floating 20 above the floor.
	CVeskMeshSceneNode* crate = addBox(core::vector3df(-5, 20, -5), core::vector3df(5, 30, 5));
	// Made with the world and a radius of 5 on every axis with no translation, so resting on the
	// floor puts the crate's centre at 5.
	CVeskAnimatorCollisionResponse* response = new CVeskAnimatorCollisionResponse(SceneManager, World, 0,
		core::vector3df(5, 5, 5), core::vector3df(0, 0, 0));
	crate->addAnimator(response);
	response->drop();
	// Lets where() read the crate's position.
	Character = crate;
	frames(100);
	// It fell to the floor: its own box did not hold it up.
	EXPECT_NEAR(where().Y, 5.f, SURFACE_GAP);
	// After the frames, the world is left with no node set to ignore.
	EXPECT_EQ(World->getNodeToIgnore(), nullptr);
}

//! The behaviour as a document reads it from bytes.
void readInto(CVeskAnimatorCollisionResponse& response, const std::vector<u8>& bytes, IrrlichtDevice* device)
{
	io::IReadFile* file = hxtest::createReadFileFromBytes(bytes);
	CVeskDeserializer* reader = new CVeskDeserializer(file, device);
	file->drop();
	response.readBinary(reader);
	// The reader must be at its end after the read, so the payload is consumed exactly.
	EXPECT_TRUE(reader->isAtEnd());
	reader->drop();
}

TEST_F(CollisionResponse, PayloadAndAttributesRoundTrip)
{
	CVeskAnimatorCollisionResponse written(SceneManager);
	written.setEllipsoidRadius(core::vector3df(2, 5, 3));
	written.setEllipsoidTranslation(core::vector3df(0, -1, 0.5f));
	written.setAffectedByGravity(false);
	written.setInclinationEnabled(true);
	written.setSlidingValue(0.25f);
	const std::vector<u8> bytes = hxtest::writtenBytes([&](CVeskSerializer* w) { written.writeBinary(w); });
	// Fifty-two bytes: two 12-byte vectors and seven 4-byte values, in the order they are written.
	EXPECT_EQ(bytes.size(), 12u + 4 + 4 + 4 + 12 + 4 + 4 + 4 + 4);

	CVeskAnimatorCollisionResponse read(SceneManager);
	readInto(read, bytes, Device);
	EXPECT_EQ(read.getEllipsoidRadius(), core::vector3df(2, 5, 3));
	EXPECT_EQ(read.getEllipsoidTranslation(), core::vector3df(0, -1, 0.5f));
	EXPECT_FALSE(read.isAffectedByGravity());
	EXPECT_TRUE(read.isInclinationEnabled());
	EXPECT_FLOAT_EQ(read.getSlidingValue(), 0.25f);
	// Writing the read copy again gives identical bytes.
	EXPECT_EQ(hxtest::writtenBytes([&](CVeskSerializer* w) { read.writeBinary(w); }), bytes);

	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes();
	read.serializeAttributes(attributes);
	// There are only four attributes and the sliding value is not among them, so the copy below is
	// not checked for it.
	ASSERT_EQ(attributes->getAttributeCount(), 4u);
	EXPECT_STREQ(attributes->getAttributeName(0), "Size");
	EXPECT_STREQ(attributes->getAttributeName(1), "RelativePosition");
	EXPECT_STREQ(attributes->getAttributeName(2), "AffectedByGravity");
	EXPECT_STREQ(attributes->getAttributeName(3), "EnableInclination");
	CVeskAnimatorCollisionResponse copied(SceneManager);
	copied.deserializeAttributes(attributes);
	attributes->drop();
	EXPECT_EQ(copied.getEllipsoidRadius(), core::vector3df(2, 5, 3));
	EXPECT_EQ(copied.getEllipsoidTranslation(), core::vector3df(0, -1, 0.5f));
	EXPECT_FALSE(copied.isAffectedByGravity());
	EXPECT_TRUE(copied.isInclinationEnabled());
}

TEST_F(CollisionResponse, UnusableStoredSizesAreReplacedWithALogLine)
{
	// Each stored value is unusable in some way. The first vector holds a zero and a NaN, the
	// second holds an infinity, and the last float is negative.
	const f32 nan = std::numeric_limits<f32>::quiet_NaN();
	const std::vector<u8> bytes = hxtest::writtenBytes([&](CVeskSerializer* w) {
		w->writeVector(core::vector3df(0, 12, nan));
		w->writeFloat(0);
		w->writeFloat(1);
		w->writeFloat(0);
		w->writeVector(core::vector3df(std::numeric_limits<f32>::infinity(), 0, 0));
		w->writeInt(0);
		w->writeInt(0);
		w->writeInt(0);
		w->writeFloat(-1.f);
	});
	hxtest::CLogLines log;
	// The log goes to the test's receiver at information level, so the replacement messages can be
	// checked.
	Device->setEventReceiver(&log);
	Device->getLogger()->setLogLevel(ELL_INFORMATION);
	CVeskAnimatorCollisionResponse read(SceneManager);
	readInto(read, bytes, Device);
	Device->setEventReceiver(0);
	// Each unusable value falls back to its default: radius (6,12,6), translation (0,3,0), sliding
	// value 0.0005.
	EXPECT_EQ(read.getEllipsoidRadius(), core::vector3df(6, 12, 6));
	EXPECT_EQ(read.getEllipsoidTranslation(), core::vector3df(0, 3, 0));
	EXPECT_FLOAT_EQ(read.getSlidingValue(), 0.0005f);
	EXPECT_TRUE(log.contains("ellipsoid radius"));
	EXPECT_TRUE(log.contains("ellipsoid translation"));
	EXPECT_TRUE(log.contains("sliding value"));
}

TEST_F(CollisionResponse, DocumentsMakeItByItsTypeId)
{
	// Made by the class name, as a document does.
	scene::ISceneNodeAnimator* made = SceneManager->createSceneNodeAnimator("CVeskAnimatorCollisionResponse");
	ASSERT_NE(made, nullptr);
	// Its type matches the code the format uses for this behaviour.
	EXPECT_EQ(s32(made->getType()), EVBT_COLLISION_RESPONSE);
	EXPECT_NE(dynamic_cast<CVeskAnimatorCollisionResponse*>(made), nullptr);
	made->drop();
}

TEST_F(CollisionResponse, FirstPersonCameraStopsAtAWallAndJumpsFromTheFloor)
{
	addFloor();
	// A wall across X from Z 60 to 70, in front of the camera, which looks along +Z.
	addBox(core::vector3df(-500, 0, 60), core::vector3df(500, 100, 70));
	hxtest::CTestCursorControl* cursor = new hxtest::CTestCursorControl();
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, 3,
		core::vector3df(0, STANDING_HEIGHT, 0), core::vector3df(0, STANDING_HEIGHT, 100));
	SceneManager->setActiveCamera(camera);
	scene::CVeskAnimatorCameraFPS* walking = new scene::CVeskAnimatorCameraFPS(SceneManager, cursor);
	camera->addAnimator(walking);
	walking->drop();
	CVeskAnimatorCollisionResponse* response = new CVeskAnimatorCollisionResponse(SceneManager);
	response->setWorld(World);
	// Added after the walking animator, so within a frame the response sweeps the position the
	// walking animator has just produced.
	camera->addAnimator(response);
	response->drop();
	CVeskEventBehaviourList* events = getEventBehaviourList(SceneManager);

	frames(2);
	events->postEventFromUser(hxtest::keyEvent(KEY_UP, true));
	// Holding the up key for 100 frames carries the camera to the wall, which stops it at 60 less
	// the Z radius.
	frames(100);
	events->postEventFromUser(hxtest::keyEvent(KEY_UP, false));
	EXPECT_NEAR(camera->getPosition().Z, 60.f - 6.f, SURFACE_GAP);
	EXPECT_NEAR(camera->getPosition().Y, STANDING_HEIGHT, SURFACE_GAP);
	// The target is still ahead of the position, so the camera still faces the wall.
	EXPECT_GT(camera->getTarget().Z, camera->getPosition().Z);

	events->postEventFromUser(hxtest::keyEvent(KEY_SPACE, true));
	frames(5);
	events->postEventFromUser(hxtest::keyEvent(KEY_SPACE, false));
	// Five frames of holding space lift the camera more than 10 above standing height.
	EXPECT_GT(camera->getPosition().Y, STANDING_HEIGHT + 10.f);
	frames(200);
	EXPECT_NEAR(camera->getPosition().Y, STANDING_HEIGHT, SURFACE_GAP);
	SceneManager->setActiveCamera(0);
	camera->drop();
	cursor->drop();
}

} // end anonymous namespace
