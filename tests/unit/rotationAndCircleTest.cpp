// The rotation behaviour (continuous, and rotate-to, which removes itself at its target), the
// fly-circle behaviour, their payloads, and the rotation action that turns nodes over time.
#include "format/CVeskSerializer.h"
#include "format/veskChunkTags.h"
#include "format/veskKindRegistry.h"
#include "movement/CHXActionChangeSceneNodeRotation.h"
#include "movement/CVeskAnimatorFlyCircle.h"
#include "movement/CVeskAnimatorRotation.h"
#include "scene/veskBehaviours.h"
#include "tests/support/eventBehaviourFixtures.h"
#include "tests/support/movementFixtures.h"
#include "tests/support/veskTestDocuments.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace irr;
using scene::CVeskAnimatorFlyCircle;
using scene::CVeskAnimatorRotation;

namespace
{

using TimedMovement = hxtest::MovementScene;

// Each axis is checked on its own with the same tolerance.
void expectNear(const core::vector3df& actual, const core::vector3df& expected, const std::string& what, f32 tolerance = 0.01f)
{
	EXPECT_NEAR(actual.X, expected.X, tolerance) << what;
	EXPECT_NEAR(actual.Y, expected.Y, tolerance) << what;
	EXPECT_NEAR(actual.Z, expected.Z, tolerance) << what;
}

//! The spherical blend of two rotations in degrees, as the engine's quaternions make it.
core::vector3df slerpDegrees(const core::vector3df& from, const core::vector3df& to, f32 u)
{
	core::quaternion blend;
	blend.slerp(core::quaternion(from * core::DEGTORAD), core::quaternion(to * core::DEGTORAD), u);
	core::vector3df euler;
	blend.toEuler(euler);
	return euler * core::RADTODEG;
}

} // end anonymous namespace

// The rate is in degrees per 10 ms: 0.3 over 1008 ms gives 30.24, and -1 and 0.5 over 700 ms give
// -70 and 35. The result depends only on the total time, not on the frame size.
TEST_F(TimedMovement, AContinuousRotationTurnsByItsRateWhateverTheFrames)
{
	struct SCase
	{
		core::vector3df Rate;
		u32 FrameMs;
		u32 TotalMs;
		core::vector3df Expected;
	};
	const SCase cases[] = {
		{ { 0.3f, 0, 0 }, 16, 1008, { 30.24f, 0, 0 } },
		{ { 0.3f, 0, 0 }, 100, 1000, { 30, 0, 0 } },
		{ { 0.3f, 0, 0 }, 1000, 1000, { 30, 0, 0 } },
		{ { 0, -1, 0.5f }, 7, 700, { 0, -70, 35 } },
	};
	for (const SCase& c : cases)
	{
		scene::ISceneNode* node = addNode(-1, core::vector3df(0, 0, 0));
		const u32 start = now();
		CVeskAnimatorRotation* rotation = new CVeskAnimatorRotation(start, c.Rate);
		node->addAnimator(rotation);
		rotation->drop();
		// The 16 ms case animates 63 frames, from 16 to 1008.
		for (u32 t = c.FrameMs; t <= c.TotalMs; t += c.FrameMs)
			node->OnAnimate(start + t);
		expectNear(node->getRotation(), c.Expected, std::to_string(c.FrameMs) + " ms frames");
		node->remove();
	}
}

// Each rotate-to runs from From to To over 1000 ms. Frame At must match the slerp at At/1000, with
// the behaviour still on the node. One millisecond past the end the node holds To exactly and the
// behaviour has removed itself.
TEST_F(TimedMovement, RotateToBlendsSphericallyAndRemovesItselfOnceItsTimeIsOver)
{
	struct SCase
	{
		core::vector3df From;
		core::vector3df To;
		u32 At;
	};
	const core::vector3df a(0, 0, 0), b(0, 90, 0), c(30, -40, 10);
	const SCase cases[] = { { a, b, 0 }, { a, b, 250 }, { a, b, 500 }, { a, b, 750 }, { a, b, 1000 }, { c, b, 300 }, { b, c, 900 } };
	for (const SCase& k : cases)
	{
		scene::ISceneNode* node = addNode(-1, core::vector3df(0, 0, 0));
		const u32 start = now();
		CVeskAnimatorRotation* rotation = new CVeskAnimatorRotation(start, k.To);
		rotation->setRotateTo(k.To, k.From, start + 1000);
		node->addAnimator(rotation);
		rotation->drop();
		node->OnAnimate(start + k.At);
		expectNear(node->getRotation(), slerpDegrees(k.From, k.To, f32(k.At) / 1000.f), std::to_string(k.At));
		EXPECT_EQ(node->getAnimators().size(), 1u) << k.At;
		node->OnAnimate(start + 1001);
		EXPECT_EQ(node->getRotation(), k.To);
		EXPECT_TRUE(node->getAnimators().empty());
		node->remove();
	}

	// A rotate-to without time between start and end does nothing and stays.
	scene::ISceneNode* node = addNode(-1, core::vector3df(0, 0, 0));
	CVeskAnimatorRotation* still = new CVeskAnimatorRotation(now(), b);
	still->setRotateTo(b, a, now());
	node->addAnimator(still);
	still->drop();
	node->OnAnimate(now() + 5000);
	EXPECT_EQ(node->getRotation(), a);
	EXPECT_EQ(node->getAnimators().size(), 1u);
}

TEST_F(TimedMovement, TheRotationActionTurnsWithARotateToThatEndsExactly)
{
	scene::ISceneNode* node = addNode(50, core::vector3df(0, 0, 0));
	CHXActionChangeSceneNodeRotation* turn = new CHXActionChangeSceneNodeRotation();
	// The action finds the node by id 50. Animated with a time of 500 makes it add a rotation
	// behaviour in rotate-to mode instead of setting the rotation at once.
	turn->Target.NodeId = 50;
	turn->Rotation.set(0, 90, 0);
	turn->Animated = 1;
	turn->TimeMs = 500;
	CHXActionHandler* list = hxtest::listOfActions({ turn });
	const u32 start = now();
	list->runActions(node, SceneManager);
	list->drop();
	CVeskAnimatorRotation* rotation = dynamic_cast<CVeskAnimatorRotation*>(findAnimatorOfType(node, EVBT_ROTATION));
	ASSERT_NE(rotation, nullptr);
	EXPECT_TRUE(rotation->isRotatingTo());
	frameAt(start + 250);
	// A turn about Y alone blends linearly, so 250 of 500 ms gives 45.
	expectNear(node->getRotation(), core::vector3df(0, 45, 0), "halfway");
	frameAt(start + 501);
	EXPECT_EQ(node->getRotation(), core::vector3df(0, 90, 0));
	EXPECT_TRUE(node->getAnimators().empty());

	// A clone of a rotate-to turns on as a continuous rotation by the target.
	CVeskAnimatorRotation* source = new CVeskAnimatorRotation(start, core::vector3df(0, 1, 0));
	source->setRotateTo(core::vector3df(0, 1, 0), core::vector3df(0, 0, 0), start + 100);
	// The copy's rate equals the target (0,1,0) and it no longer rotates toward anything.
	CVeskAnimatorRotation* copy = static_cast<CVeskAnimatorRotation*>(source->createClone(node));
	EXPECT_FALSE(copy->isRotatingTo());
	EXPECT_EQ(copy->getRotation(), core::vector3df(0, 1, 0));
	source->drop();
	copy->drop();
}

TEST_F(TimedMovement, AFlyCircleRunsAroundItsAxisAtItsSpeed)
{
	struct SCase
	{
		core::vector3df Direction;
		u32 At;
		core::vector3df Expected;
	};
	const core::vector3df centre(1, 2, 3);
	// With speed 0.001 per ms a quarter turn takes π/2 / 0.001 ≈ 1570.8 ms. u32 cuts this to 1570,
	// which leaves the point about 0.008 short, inside the 0.01 tolerance. 6283 ms is close to a
	// full turn, so the point is back at the start.
	const f32 quarter = core::PI / 2.f / 0.001f;
	const SCase cases[] = {
		// Up: the plane is XZ, angle 0 lies along -X, a quarter turn along +Z.
		{ { 0, 1, 0 }, 0, centre + core::vector3df(-10, 0, 0) },
		{ { 0, 1, 0 }, u32(quarter), centre + core::vector3df(0, 0, 10) },
		{ { 0, 5, 0 }, u32(2 * quarter), centre + core::vector3df(10, 0, 0) },
		{ { 0, 1, 0 }, 6283, centre + core::vector3df(-10, 0, 0) },
		// Along X: the plane is YZ, angle 0 along -Y, a quarter turn along -Z.
		{ { 1, 0, 0 }, 0, centre + core::vector3df(0, -10, 0) },
		{ { 1, 0, 0 }, u32(quarter), centre + core::vector3df(0, 0, -10) },
		// No axis is the up axis.
		{ { 0, 0, 0 }, u32(quarter), centre + core::vector3df(0, 0, 10) },
	};
	for (const SCase& c : cases)
	{
		scene::ISceneNode* node = addNode(-1, core::vector3df(0, 0, 0));
		const u32 start = now();
		CVeskAnimatorFlyCircle* circle = new CVeskAnimatorFlyCircle(start, centre, 10.f, 0.001f, c.Direction);
		node->addAnimator(circle);
		circle->drop();
		node->OnAnimate(start + c.At);
		expectNear(node->getPosition(), c.Expected, std::to_string(c.At) + " around " + std::to_string(c.Direction.X));
		// Whatever the axis or time, the point stays 10 from the centre.
		EXPECT_NEAR(node->getPosition().getDistanceFrom(centre), 10.f, 0.001f);
		node->remove();
	}
}

TEST_F(TimedMovement, AFlyCircleKeepsItsValuesWhereNewOnesAreNotUsableNumbers)
{
	const f32 notANumber = std::numeric_limits<f32>::quiet_NaN();
	const f32 infinite = std::numeric_limits<f32>::infinity();
	const core::vector3df centre(1, 2, 3);
	scene::ISceneNode* node = addNode(-1, core::vector3df(0, 0, 0));
	CVeskAnimatorFlyCircle* circle = new CVeskAnimatorFlyCircle(now(), centre, 10.f, 0.001f, core::vector3df(0, 1, 0));
	node->addAnimator(circle);
	circle->drop();

	// Written in the order centre, axis, radius, speed, every value unusable: NaN, NaN, infinite
	// and NaN.
	const std::vector<u8> stored = hxtest::writtenBytes([&](CVeskSerializer* writer) {
		writer->beginChunk(EVCT_NODE_PAYLOAD);
		writer->writeVector(core::vector3df(notANumber, 0, 0));
		writer->writeVector(core::vector3df(0, notANumber, 0));
		writer->writeFloat(infinite);
		writer->writeFloat(notANumber);
		writer->endChunk();
	});
	// The read succeeds even though each of its values is ignored.
	EXPECT_TRUE(hxtest::readFramedPayload(Device, circle, stored));
	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes();
	// A centre of -1e30, a radius of -1e30, an infinite speed and an infinite axis are all refused
	// as well.
	attributes->addVector3d("Center", core::vector3df(0, -1e30f, 0));
	attributes->addFloat("Radius", -1e30f);
	attributes->addFloat("Speed", infinite);
	attributes->addVector3d("Direction", core::vector3df(0, 0, infinite));
	circle->deserializeAttributes(attributes);
	attributes->drop();

	EXPECT_EQ(circle->getCenter(), centre);
	EXPECT_EQ(circle->getDirection(), core::vector3df(0, 1, 0));
	EXPECT_EQ(circle->getRadius(), 10.f);
	EXPECT_EQ(circle->getSpeed(), 0.001f);
	node->OnAnimate(now() + 1000);
	EXPECT_NEAR(node->getPosition().getDistanceFrom(centre), 10.f, 0.001f);
	// Four refusals from the payload and four from the attributes make the 8 log lines.
	EXPECT_EQ(std::count_if(Log.Lines.begin(), Log.Lines.end(),
				  [](const std::string& line) {
					  return line.find("Ignoring a value that is not a usable number: fly circle") == 0;
				  }),
		8)
		<< ::testing::PrintToString(Log.Lines);
}

TEST_F(TimedMovement, PayloadsAreReadByTheSceneAndWrittenBackExactly)
{
	IVeskSerializationSupport* payload = 0;
	// The behaviour is made from its registered type code, which also hands back its payload
	// interface. A new rotation starts with the rate (0.3,0,0).
	scene::ISceneNodeAnimator* rotation = createRegisteredBehaviour(SceneManager, EVBT_ROTATION, &payload);
	ASSERT_NE(rotation, nullptr);
	EXPECT_EQ(static_cast<CVeskAnimatorRotation*>(rotation)->getRotation(), core::vector3df(0.3f, 0, 0));
	CVeskAnimatorRotation rotationSource(0, core::vector3df(1, -2, 3));
	const std::vector<u8> rotationBytes = hxtest::framedPayload(&rotationSource);
	EXPECT_TRUE(hxtest::readFramedPayload(Device, payload, rotationBytes));
	// Reading a source's framed payload and writing it out again must give the same bytes.
	EXPECT_TRUE(hxtest::framedPayload(payload) == rotationBytes);
	EXPECT_EQ(static_cast<CVeskAnimatorRotation*>(rotation)->getRotation(), core::vector3df(1, -2, 3));
	rotation->drop();

	// A new fly circle has radius 10, speed 0.001 and axis up.
	scene::ISceneNodeAnimator* circle = createRegisteredBehaviour(SceneManager, EVBT_FLY_CIRCLE, &payload);
	ASSERT_NE(circle, nullptr);
	CVeskAnimatorFlyCircle* made = static_cast<CVeskAnimatorFlyCircle*>(circle);
	EXPECT_EQ(made->getRadius(), 10.f);
	EXPECT_EQ(made->getSpeed(), 0.001f);
	EXPECT_EQ(made->getDirection(), core::vector3df(0, 1, 0));
	CVeskAnimatorFlyCircle circleSource(0, core::vector3df(4, 5, 6), 2.5f, -0.02f, core::vector3df(0, 0, 1));
	const std::vector<u8> circleBytes = hxtest::framedPayload(&circleSource);
	EXPECT_TRUE(hxtest::readFramedPayload(Device, payload, circleBytes));
	EXPECT_TRUE(hxtest::framedPayload(payload) == circleBytes);
	EXPECT_EQ(made->getCenter(), core::vector3df(4, 5, 6));
	EXPECT_EQ(made->getRadius(), 2.5f);

	// A stored axis of no length reads as up.
	const std::vector<u8> noAxis = hxtest::writtenBytes([](CVeskSerializer* writer) {
		writer->beginChunk(EVCT_NODE_PAYLOAD);
		writer->writeVector(core::vector3df(0, 0, 0));
		writer->writeVector(core::vector3df(0, 0, 0));
		writer->writeFloat(1.f);
		writer->writeFloat(0.001f);
		writer->endChunk();
	});
	EXPECT_TRUE(hxtest::readFramedPayload(Device, payload, noAxis));
	EXPECT_EQ(made->getDirection(), core::vector3df(0, 1, 0));
	circle->drop();
}
