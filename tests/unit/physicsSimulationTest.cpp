/*
 * Exercises the Bullet-based physics world through its public calls. Bodies of each shape are
 * created on a floor of listed triangles, the world is stepped, and the tests check the resulting
 * positions, velocities, ray hits, contacts and log warnings. The fixture stops the device timer
 * at 1000 ms, so a step advances the world only by the timer time a test adds, directly or through
 * runWorld. Many tests feed values that are not finite or far too large, and expect them to be
 * refused, replaced or left out with a warning, with every remaining body staying finite. Log
 * captures the device's log lines, at information level, for these checks.
 */
#include "physics/CBulletPhysicsSimulation.h"
#include "physics/IBody.h"
#include "tests/support/physicsTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace irr;
using physics::IBody;

namespace
{

// Unusable inputs for positions, sizes, rotations, masses, velocities and gravity.
const f32 NOT_A_NUMBER = std::numeric_limits<f32>::quiet_NaN();
const f32 INFINITE = std::numeric_limits<f32>::infinity();

// True only when all three components are finite; a single NaN or infinity fails it.
bool isFinite(const core::vector3df& v)
{
	return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

class PhysicsSimulation : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		Device->setEventReceiver(&Log);
		Device->getLogger()->setLogLevel(ELL_INFORMATION);
		// With the timer stopped, time moves only when a test sets it, so each step's length is
		// exact.
		Device->getTimer()->stop();
		Device->getTimer()->setTime(1000);
		// A gravity of 10 matches the default that a world with unusable gravity falls back to, as
		// the gravity test compares.
		Simulation = new physics::CBulletPhysicsSimulation(Device, 10.f);
	}
	void TearDown() override
	{
		if (Simulation)
			Simulation->drop();
		if (Device)
			Device->drop();
	}

	void setFloor(const std::vector<core::triangle3df>& triangles)
	{
		// The fixture keeps no reference to the selector after handing it over.
		hxtest::CListedTriangles* selector = new hxtest::CListedTriangles(triangles);
		Simulation->setStaticGeometry(selector);
		selector->drop();
	}
	IBody* createBody(s32 type, const core::vector3df& position, const core::vector3df& size, f32 mass = 1.f,
		bool gravity = true)
	{
		// Bodies start unrotated; mass defaults to 1 and gravity to on.
		return Simulation->createBody(type, position, core::vector3df(0, 0, 0), size, gravity, mass);
	}
	void run(f32 worldSeconds) { hxtest::runWorld(Device, Simulation, worldSeconds); }
	f32 distanceMovedInOneStepAfter(u32 pauseMs)
	{
		// A sphere high above any floor, without gravity, moving 1 unit a second along X. The
		// first step is taken at the current timer time; the timer then moves on by pauseMs, and a
		// second step measures how far the sphere went.
		IBody* body = createBody(physics::EPST_SPHERE, core::vector3df(0, 100, 0), core::vector3df(1, 1, 1), 1.f, false);
		body->setLinearVelocity(core::vector3df(1, 0, 0));
		Simulation->step();
		const f32 before = body->getPosition().X;
		Device->getTimer()->setTime(Device->getTimer()->getTime() + pauseMs);
		Simulation->step();
		return body->getPosition().X - before;
	}

	IrrlichtDevice* Device = 0;
	hxtest::CLogLines Log;
	physics::CBulletPhysicsSimulation* Simulation = 0;
};

} // end anonymous namespace

TEST_F(PhysicsSimulation, EachShapeDroppedFromTenUnitsComesToRestOnTheFloorAtItsHalfHeight)
{
	setFloor(hxtest::floorTriangles(50.f));
	// Each body rests at half its height: a sphere of 2 at 1, a box 3 high at 1.5, a cylinder 4
	// high at 2, and a capsule with a segment of 2 plus radius 1 at 2.
	struct
	{
		s32 type;
		core::vector3df size;
		f32 restingHeight;
	} cases[] = {
		{ physics::EPST_SPHERE, core::vector3df(2, 2, 2), 1.f },
		{ physics::EPST_BOX, core::vector3df(2, 3, 2), 1.5f },
		{ physics::EPST_CYLINDER, core::vector3df(2, 4, 2), 2.f },
		// Radius 1 around a segment of length 2.
		{ physics::EPST_CAPSULE, core::vector3df(2, 2, 2), 2.f },
	};
	std::vector<IBody*> bodies;
	for (u32 i = 0; i < 4; ++i)
		bodies.push_back(createBody(cases[i].type, core::vector3df(-15.f + 10.f * i, 10.f, 0), cases[i].size));
	run(3.f);
	for (u32 i = 0; i < 4; ++i)
	{
		EXPECT_NEAR(bodies[i]->getPosition().Y, cases[i].restingHeight, 0.01f) << "shape " << cases[i].type;
		// A speed below 0.05 after three seconds counts as at rest.
		EXPECT_LT(bodies[i]->getLinearVelocity().getLength(), 0.05f) << "shape " << cases[i].type;
	}
}

TEST_F(PhysicsSimulation, StackOfFiveBoxesStillStandsAfterTenSeconds)
{
	setFloor(hxtest::floorTriangles(50.f));
	std::vector<IBody*> boxes;
	for (u32 i = 0; i < 5; ++i)
		boxes.push_back(createBody(physics::EPST_BOX, core::vector3df(0, 1.f + 2.f * i, 0), core::vector3df(2, 2, 2)));
	run(10.f);
	for (u32 i = 0; i < 5; ++i)
	{
		const core::vector3df position = boxes[i]->getPosition();
		// Each box must keep its height and stay within 0.05 of the column.
		EXPECT_NEAR(position.Y, 1.f + 2.f * i, 0.05f) << "box " << i;
		EXPECT_NEAR(position.X, 0.f, 0.05f) << "box " << i;
		EXPECT_NEAR(position.Z, 0.f, 0.05f) << "box " << i;
	}
}

TEST_F(PhysicsSimulation, AStepAdvancesTheWorldAHundredthOfTheTimerTimeAndAtMostTenSubsteps)
{
	// 30 ms of timer time are 0.3 units of world time, more than ten substeps of 1/60.
	EXPECT_NEAR(distanceMovedInOneStepAfter(5), 0.05f, 0.001f);
	// The first sphere is removed, so only the second measurement's sphere is in the world.
	Simulation->removeBody(Simulation->getBody(0));
	EXPECT_NEAR(distanceMovedInOneStepAfter(30), 10.f / 60.f, 0.02f);
}

TEST_F(PhysicsSimulation, ALongPauseNeitherThrowsBodiesNorStopsTheWorld)
{
	setFloor(hxtest::floorTriangles(50.f));
	IBody* sphere = createBody(physics::EPST_SPHERE, core::vector3df(0, 10, 0), core::vector3df(2, 2, 2));
	// A pause of 0xE0000000 ms is cut to ten substeps, about 0.17 world seconds. The helper's
	// sphere moves under 0.2, and the falling sphere drops less than one unit.
	EXPECT_LT(distanceMovedInOneStepAfter(0xE0000000u), 0.2f);
	EXPECT_GT(sphere->getPosition().Y, 9.f);
	run(3.f);
	// Afterwards the world keeps stepping normally, and the sphere lands at its radius.
	EXPECT_NEAR(sphere->getPosition().Y, 1.f, 0.01f);
}

TEST_F(PhysicsSimulation, UnusableStaticTrianglesAreLeftOutAndTheRestStillCarries)
{
	const core::vector3df origin(0, 0, 0);
	std::vector<core::triangle3df> triangles = hxtest::floorTriangles(50.f);
	// Five triangles are to be left out: a point, a line, one with NaN, one with infinity, and one
	// with corners at 1e30.
	triangles.push_back(core::triangle3df(origin, origin, origin));
	triangles.push_back(core::triangle3df(origin, core::vector3df(1, 1, 1), core::vector3df(2, 2, 2)));
	triangles.push_back(core::triangle3df(origin, core::vector3df(NOT_A_NUMBER, 0, 0), core::vector3df(0, 0, 1)));
	triangles.push_back(core::triangle3df(origin, core::vector3df(INFINITE, 0, 0), core::vector3df(0, 0, 1)));
	triangles.push_back(core::triangle3df(core::vector3df(-1e30f, -5, -1e30f), core::vector3df(1e30f, -5, 0),
		core::vector3df(0, -5, 1e30f)));
	// Huge, but within what a float resolves: it stays and lies below the floor.
	triangles.push_back(core::triangle3df(core::vector3df(-1e7f, -20, -1e7f), core::vector3df(1e7f, -20, 0),
		core::vector3df(0, -20, 1e7f)));
	setFloor(triangles);
	IBody* sphere = createBody(physics::EPST_SPHERE, core::vector3df(5, 10, 5), core::vector3df(2, 2, 2));
	run(3.f);
	// The floor still carries the sphere at its radius.
	EXPECT_NEAR(sphere->getPosition().Y, 1.f, 0.01f);
	EXPECT_TRUE(Log.contains("Warning: Physics geometry leaves out degenerate or unusable triangles: 5"));
	core::vector3df hit;
	// At (200, 200), away from the floor, the ray reaches the large triangle at −20, which shows
	// it was kept.
	ASSERT_TRUE(Simulation->rayTest(core::vector3df(200, 0, 200), core::vector3df(200, -100, 200), hit));
	EXPECT_NEAR(hit.Y, -20.f, 0.01f);
}

TEST_F(PhysicsSimulation, UnusableBodyValuesNeitherCrashNorHangAStepAndLeaveEveryBodyFinite)
{
	setFloor(hxtest::floorTriangles(50.f));
	const core::vector3df unit(2, 2, 2), above(0, 5, 0);
	const core::vector3df notANumber(NOT_A_NUMBER, 0, 0), infinite(0, INFINITE, 0);
	// The count below expects five types here, with six kept bodies each.
	for (s32 type = physics::EPST_SPHERE; type <= physics::EPST_ELLIPSOID; ++type)
	{
		// Without a place or a size there is nothing to simulate.
		EXPECT_EQ(Simulation->createBody(type, notANumber, core::vector3df(0, 0, 0), unit, true, 1.f), nullptr);
		EXPECT_EQ(Simulation->createBody(type, core::vector3df(1e30f, 0, 0), core::vector3df(0, 0, 0), unit, true, 1.f),
			nullptr);
		for (const core::vector3df& size : { core::vector3df(NOT_A_NUMBER, 2, 2), core::vector3df(1e30f, 2, 2),
				 core::vector3df(0, 0, 0) })
			EXPECT_EQ(Simulation->createBody(type, above, core::vector3df(0, 0, 0), size, true, 1.f), nullptr);
		// These six are kept: an infinite rotation, a negative measure, masses of 0, −1 and NaN,
		// and a body whose NaN and infinite velocities must be ignored.
		Simulation->createBody(type, above, infinite, unit, true, 1.f);
		Simulation->createBody(type, above, core::vector3df(0, 0, 0), core::vector3df(-2, 2, 2), true, 1.f);
		Simulation->createBody(type, above, core::vector3df(0, 0, 0), unit, true, 0.f);
		Simulation->createBody(type, above, core::vector3df(0, 0, 0), unit, true, -1.f);
		Simulation->createBody(type, above, core::vector3df(0, 0, 0), unit, true, NOT_A_NUMBER);
		IBody* pushed = Simulation->createBody(type, above, core::vector3df(0, 0, 0), unit, true, 1.f);
		pushed->setLinearVelocity(notANumber);
		pushed->setLinearVelocity(infinite);
	}
	EXPECT_EQ(Simulation->getBodyCount(), 5 * 6);
	run(3.f);
	// After three seconds, every body's position, rotation and velocity must be finite.
	for (s32 i = 0; i < Simulation->getBodyCount(); ++i)
	{
		EXPECT_TRUE(isFinite(Simulation->getBody(i)->getPosition())) << "body " << i;
		EXPECT_TRUE(isFinite(Simulation->getBody(i)->getRotation())) << "body " << i;
		EXPECT_TRUE(isFinite(Simulation->getBody(i)->getLinearVelocity())) << "body " << i;
	}
	EXPECT_TRUE(Log.contains("Warning: A physics body with an unusable position is left out of the world"));
	EXPECT_TRUE(Log.contains("Warning: A physics body with an unusable size is left out of the world"));
	EXPECT_TRUE(Log.contains("Warning: A physics body with an unusable rotation starts unrotated"));
	EXPECT_TRUE(Log.contains("Warning: A physics body with an unusable mass is made static"));
	EXPECT_TRUE(Log.contains("Warning: Ignoring a physics velocity that is not a number or too fast"));
}

TEST_F(PhysicsSimulation, ABodyIsKeptAboveTheGroundItStartedOnOrLeftOut)
{
	setFloor(hxtest::floorTriangles(50.f));
	struct SCase
	{
		s32 Type;
		core::vector3df Rotation;
		core::vector3df Size;
		//! Where the body comes to rest; below zero: it is left out.
		f32 RestingHeight;
	};
	// A NaN or infinite rotation is replaced by none, so the 2×4×2 box rests at 2 rather than on
	// its side. The sphere reads only X, and the cylinder ignores Z. A Y of 0, an X of 0 or an X
	// of 0.001 leaves the body out.
	const SCase cases[] = {
		{ physics::EPST_BOX, core::vector3df(NOT_A_NUMBER, 0, 0), core::vector3df(2, 2, 2), 1.f },
		{ physics::EPST_BOX, core::vector3df(0, INFINITE, 0), core::vector3df(2, 4, 2), 2.f },
		// A shape looks only at the measures it uses.
		{ physics::EPST_SPHERE, core::vector3df(0, 0, 0), core::vector3df(2, NOT_A_NUMBER, 0), 1.f },
		{ physics::EPST_CYLINDER, core::vector3df(0, 0, 0), core::vector3df(2, 4, 0), 2.f },
		// Flat or empty, a body would fall through the floor.
		{ physics::EPST_BOX, core::vector3df(0, 0, 0), core::vector3df(2, 0, 2), -1.f },
		{ physics::EPST_CAPSULE, core::vector3df(0, 0, 0), core::vector3df(0, 4, 0), -1.f },
		{ physics::EPST_SPHERE, core::vector3df(0, 0, 0), core::vector3df(0.001f, 2, 2), -1.f },
	};
	std::vector<IBody*> bodies;
	for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
		bodies.push_back(Simulation->createBody(cases[i].Type, core::vector3df(10.f * i - 30.f, 5, 0),
			cases[i].Rotation, cases[i].Size, true, 1.f));
	run(3.f);
	for (size_t i = 0; i < bodies.size(); ++i)
	{
		if (cases[i].RestingHeight < 0)
		{
			// A left-out case must return nullptr instead of a body.
			EXPECT_EQ(bodies[i], nullptr) << "case " << i;
			continue;
		}
		ASSERT_NE(bodies[i], nullptr) << "case " << i;
		EXPECT_NEAR(bodies[i]->getPosition().Y, cases[i].RestingHeight, 0.01f) << "case " << i;
		// Landing on an edge it may slide a little.
		EXPECT_NEAR(bodies[i]->getPosition().X, 10.f * i - 30.f, 0.5f) << "case " << i;
	}
}

TEST_F(PhysicsSimulation, AVelocityTooFastForTheWorldIsRefusedAndTheBodyStillLands)
{
	setFloor(hxtest::floorTriangles(50.f));
	IBody* box = createBody(physics::EPST_BOX, core::vector3df(0, 5, 0), core::vector3df(2, 2, 2));
	// One step at these speeds would sweep the box past the size at which Bullet gives it up.
	for (const core::vector3df& velocity : { core::vector3df(0, 1e9f, 0), core::vector3df(-1e30f, 0, 0) })
		box->setLinearVelocity(velocity);
	// Both speeds were refused, so the box keeps its starting velocity of zero.
	EXPECT_EQ(box->getLinearVelocity(), core::vector3df(0, 0, 0));
	run(3.f);
	EXPECT_NEAR(box->getPosition().Y, 1.f, 0.01f);
	EXPECT_NEAR(box->getPosition().X, 0.f, 0.5f);

	// The fastest speed taken still leaves a body in the world: it flies out and comes back.
	IBody* flier = createBody(physics::EPST_BOX, core::vector3df(0, 20, 0), core::vector3df(2, 2, 2), 1.f, false);
	flier->setLinearVelocity(core::vector3df(0, 0, 1e6f));
	run(0.1f);
	// 1e6 a second for 0.1 s is 1e5 along Z; more than 1e4 confirms the speed was taken.
	EXPECT_GT(flier->getPosition().Z, 1e4f);
	flier->setLinearVelocity(core::vector3df(0, 0, -1e6f));
	run(0.1f);
	// Back at the same speed for the same time, it returns near its start.
	EXPECT_NEAR(flier->getPosition().Z, 0.f, 1.f);
	// Exactly two refusals, from the two speeds at the top; 1e6 is not logged.
	EXPECT_EQ(std::count_if(Log.Lines.begin(), Log.Lines.end(),
				  [](const std::string& line) { return line.find("not a number or too fast") != std::string::npos; }),
		2);
}

TEST_F(PhysicsSimulation, AGravityThatIsNotAUsableNumberGivesWayToTheDefault)
{
	// A world on the stack with gravity 10 serves as the reference; it is destroyed at the end of
	// the test.
	physics::CBulletPhysicsSimulation usual(Device, 10.f);
	IBody* expected = usual.createBody(physics::EPST_SPHERE, core::vector3df(0, 50, 0), core::vector3df(0, 0, 0),
		core::vector3df(1, 1, 1), true, 1.f);
	std::vector<physics::CBulletPhysicsSimulation*> worlds;
	std::vector<IBody*> bodies;
	// NaN, infinity, −1e30 and 1e5 are each expected to be replaced by the default.
	for (f32 gravity : { NOT_A_NUMBER, INFINITE, -1e30f, 1e5f })
	{
		worlds.push_back(new physics::CBulletPhysicsSimulation(Device, gravity));
		bodies.push_back(worlds.back()->createBody(physics::EPST_SPHERE, core::vector3df(0, 50, 0),
			core::vector3df(0, 0, 0), core::vector3df(1, 1, 1), true, 1.f));
	}
	ITimer* timer = Device->getTimer();
	// Twenty steps of 5 ms make one unit of world time, and every world steps at the same timer
	// times.
	for (int frame = 0; frame < 20; ++frame)
	{
		timer->setTime(timer->getTime() + 5);
		usual.step();
		for (physics::CBulletPhysicsSimulation* world : worlds)
			world->step();
	}
	// The reference body must have fallen at least one unit, or the comparison would prove
	// nothing.
	ASSERT_LT(expected->getPosition().Y, 49.f);
	for (size_t i = 0; i < bodies.size(); ++i)
	{
		EXPECT_TRUE(bodies[i]->getPosition().equals(expected->getPosition(), 1e-4f)) << "world " << i;
		worlds[i]->drop();
	}
	// One warning for each of the four worlds.
	EXPECT_EQ(std::count_if(Log.Lines.begin(), Log.Lines.end(),
				  [](const std::string& line) {
					  return line == "Warning: A physics world with an unusable gravity takes the default one";
				  }),
		4);
}

TEST_F(PhysicsSimulation, NewGroundWakesTheBodiesThatSleptOnTheOldOne)
{
	setFloor(hxtest::floorTriangles(50.f));
	IBody* box = createBody(physics::EPST_BOX, core::vector3df(0, 5, 0), core::vector3df(2, 2, 2));
	// Some seconds at rest put the box to sleep.
	run(10.f);
	ASSERT_NEAR(box->getPosition().Y, 1.f, 0.01f);
	// The new floor, 20 units lower, replaces the old one; the sleeping box must fall to −19, its
	// half height above it.
	setFloor(hxtest::floorTriangles(50.f, -20.f));
	run(3.f);
	EXPECT_NEAR(box->getPosition().Y, -19.f, 0.01f);
}

TEST_F(PhysicsSimulation, ShapesHaveTheirExtentsAndAnUnknownTypeIsABoxOfTwiceTheSizeWithAWarning)
{
	// top and side are distances from the centre to where a ray from above and a ray from +X first
	// hit. A sphere of 2 has radius 1, and a box of 2×4×6 is 2 high and 1 wide. The cylinder's
	// height is Y and its radius X/2. The capsule adds radius 1 to half of its Y segment, 3. The
	// ellipsoid takes half of X and of Y. Type 9 becomes a box 4 on each side.
	struct
	{
		s32 type;
		core::vector3df size;
		f32 top;
		f32 side;
	} cases[] = {
		{ physics::EPST_SPHERE, core::vector3df(2, 2, 2), 1.f, 1.f },
		{ physics::EPST_BOX, core::vector3df(2, 4, 6), 2.f, 1.f },
		{ physics::EPST_CYLINDER, core::vector3df(2, 6, 9), 3.f, 1.f },
		{ physics::EPST_CAPSULE, core::vector3df(2, 6, 9), 4.f, 1.f },
		{ physics::EPST_ELLIPSOID, core::vector3df(2, 6, 9), 3.f, 1.f },
		{ 9, core::vector3df(2, 2, 2), 2.f, 2.f },
	};
	for (const auto& c : cases)
	{
		// Each body sits at 100·type along X, with no mass or gravity, so it stays where placed
		// and the rays meet only it.
		const core::vector3df at(100.f * c.type, 0, 0);
		createBody(c.type, at, c.size, 0.f, false);
		core::vector3df hit;
		ASSERT_TRUE(Simulation->rayTest(at + core::vector3df(0, 50, 0), at, hit)) << "shape " << c.type;
		EXPECT_NEAR(hit.Y, c.top, 0.05f) << "shape " << c.type;
		ASSERT_TRUE(Simulation->rayTest(at + core::vector3df(50, 0, 0), at, hit)) << "shape " << c.type;
		EXPECT_NEAR(hit.X - at.X, c.side, 0.05f) << "shape " << c.type;
	}
	EXPECT_TRUE(Log.contains("Warning: Creating a box physics body for unknown type 9"));
	// A missed ray must leave the hit value untouched.
	core::vector3df untouched(7, 7, 7);
	EXPECT_FALSE(Simulation->rayTest(core::vector3df(50, 50, 50), core::vector3df(60, 60, 60), untouched));
	EXPECT_EQ(untouched, core::vector3df(7, 7, 7));
}

TEST_F(PhysicsSimulation, BodiesKeepTheirRotationAndWorldGravityIsTheirChoice)
{
	// A rotation given as (10, 30, 20) comes back in the same units, and without gravity the box
	// stays at its position.
	IBody* turned = Simulation->createBody(physics::EPST_BOX, core::vector3df(0, 50, 0), core::vector3df(10, 30, 20),
		core::vector3df(2, 2, 2), false, 1.f);
	IBody* falling = createBody(physics::EPST_BOX, core::vector3df(10, 50, 0), core::vector3df(2, 2, 2));
	IBody* coasting = createBody(physics::EPST_BOX, core::vector3df(20, 50, 0), core::vector3df(2, 2, 2), 1.f, false);
	coasting->setLinearVelocity(core::vector3df(0, 0, 3));
	const core::vector3df rotation = turned->getRotation();
	EXPECT_NEAR(rotation.X, 10.f, 0.01f);
	EXPECT_NEAR(rotation.Y, 30.f, 0.01f);
	EXPECT_NEAR(rotation.Z, 20.f, 0.01f);
	EXPECT_TRUE(turned->getTransformation().getTranslation().equals(core::vector3df(0, 50, 0)));
	run(1.f);
	// With gravity 10, a second's fall is near 5 units, so the box ends below 46 from 50.
	EXPECT_LT(falling->getPosition().Y, 46.f);
	// Without gravity, the coasting box keeps its height and its speed along Z.
	EXPECT_NEAR(coasting->getPosition().Y, 50.f, 1e-4f);
	EXPECT_NEAR(coasting->getLinearVelocity().Z, 3.f, 1e-4f);
}

TEST_F(PhysicsSimulation, ContactsRecordTheStepTimeAndImpulseOnBothBodiesButNotForEllipsoids)
{
	setFloor(hxtest::floorTriangles(50.f));
	IBody* lower = createBody(physics::EPST_BOX, core::vector3df(0, 1, 0), core::vector3df(2, 2, 2));
	IBody* upper = createBody(physics::EPST_BOX, core::vector3df(0, 6, 0), core::vector3df(2, 2, 2));
	IBody* ellipsoid = createBody(physics::EPST_ELLIPSOID, core::vector3df(20, 3, 0), core::vector3df(2, 2, 2));
	// With a mass of 0, the box under the ellipsoid carries it, just touching at height 2.
	IBody* underEllipsoid = createBody(physics::EPST_BOX, core::vector3df(20, 1, 0), core::vector3df(2, 2, 2), 0.f);
	// Short runs until the upper box first touches the lower, at most 40 of 0.05 s.
	for (u32 frame = 0; frame < 40 && upper->getLastImpactTime() == 0; ++frame)
		run(0.05f);
	ASSERT_NE(upper->getLastImpactTime(), 0u);
	// Both bodies in the contact record the same step time.
	EXPECT_EQ(upper->getLastImpactTime(), Simulation->getStepTime());
	EXPECT_EQ(lower->getLastImpactTime(), Simulation->getStepTime());
	EXPECT_GT(std::fabs(upper->getImpactForce()), 1e-6f);
	run(1.f);
	// After a further second, neither the ellipsoid nor the box under it has recorded an impact.
	EXPECT_EQ(ellipsoid->getLastImpactTime(), 0u);
	EXPECT_EQ(underEllipsoid->getLastImpactTime(), 0u);
}

TEST_F(PhysicsSimulation, ARemovedBodyLeavesTheWorldWhileItsHolderStillAsksIt)
{
	IBody* body = createBody(physics::EPST_BOX, core::vector3df(0, 0, 0), core::vector3df(2, 2, 2), 0.f);
	// The extra reference keeps the body usable after the world lets it go.
	body->grab();
	Simulation->removeBody(body);
	EXPECT_EQ(Simulation->getBodyCount(), 0);
	core::vector3df hit;
	EXPECT_FALSE(Simulation->rayTest(core::vector3df(0, 50, 0), core::vector3df(0, -50, 0), hit));
	// A removed body takes no velocity.
	body->setLinearVelocity(core::vector3df(1, 0, 0));
	EXPECT_EQ(body->getLinearVelocity(), core::vector3df(0, 0, 0));

	IBody* outliving = createBody(physics::EPST_BOX, core::vector3df(0, 0, 0), core::vector3df(2, 2, 2));
	outliving->grab();
	// The world goes first, and the grabbed body still answers afterwards; setting Simulation to 0
	// keeps TearDown from dropping the world again.
	Simulation->drop();
	Simulation = 0;
	EXPECT_EQ(outliving->getPosition(), core::vector3df(0, 0, 0));
	outliving->drop();
	// Both held bodies are released last.
	body->drop();
}
