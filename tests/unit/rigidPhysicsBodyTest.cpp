// The rigid-body behaviour on its node: the body it makes, the node following it, impact actions,
// its records and attributes, and what happens to the body when the node goes.
#include "actions/CHXActionMakeSceneNodeInvisible.h"
#include "physics/CBulletPhysicsSimulation.h"
#include "physics/CVeskAnimatorRigidPhysicsBody.h"
#include "physics/CVeskScenePhysics.h"
#include "physics/IBody.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "tests/support/eventBehaviourFixtures.h"
#include "tests/support/physicsTestSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace irr;
using scene::CVeskAnimatorRigidPhysicsBody;

namespace
{

// The null device's timer is stopped at 1000, so time moves only through frameAt and explicit
// setTime calls. The simulation gets a 100-sized floor and is attached to the scene's physics
// before any body exists.
class RigidPhysicsBody : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		Device->getTimer()->stop();
		Device->getTimer()->setTime(1000);
		SceneManager = createVeskSceneManager(Device);
		Simulation = new physics::CBulletPhysicsSimulation(Device, 10.f);
		// The fixture drops its own reference right after handing the floor to the simulation.
		hxtest::CListedTriangles* floor = new hxtest::CListedTriangles(hxtest::floorTriangles(100.f));
		Simulation->setStaticGeometry(floor);
		floor->drop();
		getScenePhysics(SceneManager)->setSimulation(Simulation);
	}
	// SceneManager is checked because one test drops and clears it itself. The scene goes before
	// the simulation, which the deletion test relies on when it checks that the bodies have left
	// the world.
	void TearDown() override
	{
		if (SceneManager)
			SceneManager->drop();
		if (Simulation)
			Simulation->drop();
		Device->drop();
	}

	//! A node at position carrying a box behaviour of edge 2 (one the node holds).
	CVeskAnimatorRigidPhysicsBody* addBodyNode(const core::vector3df& position, const char* name = "crate")
	{
		// Every node gets id 5, so the tests look nodes up by name. No body exists until the
		// behaviour first animates.
		scene::ISceneNode* node = SceneManager->addEmptySceneNode(0, 5);
		node->setName(name);
		node->setPosition(position);
		node->updateAbsolutePosition();
		CVeskAnimatorRigidPhysicsBody* behaviour = new CVeskAnimatorRigidPhysicsBody(SceneManager);
		behaviour->Size.set(2, 2, 2);
		node->addAnimator(behaviour);
		// After this drop the returned pointer is valid only while the node holds the behaviour.
		// That is why the impact test reads it before removing the node.
		behaviour->drop();
		return behaviour;
	}
	void giveImpactActions(CVeskAnimatorRigidPhysicsBody* behaviour, s32 intervalMs, f32 minimalForce)
	{
		behaviour->DoActionOnImpact = true;
		behaviour->TriggerEveryMs = intervalMs;
		behaviour->MinimalForceToTrigger = minimalForce;
		// The logging action is labelled "hit"; the landing test expects the entry "hit@crate",
		// with the node's name after the label.
		hxtest::giveList(behaviour, &CVeskAnimatorRigidPhysicsBody::setActions, { new hxtest::CLoggingAction(Log, "hit") });
	}
	//! One frame as the player draws it: step the world, then animate the scene.
	void frameAt(u32 timeMs)
	{
		// The timer is set first and the world stepped before drawAll, so the behaviour reads a
		// body that has already moved this frame.
		Device->getTimer()->setTime(timeMs);
		Simulation->step();
		getSceneExtension(SceneManager)->drawAll(timeMs);
	}
	void framesFor(u32 durationMs, u32 frameMs = 10)
	{
		// Frames continue from the timer's current time until end is reached, and the last frame
		// may overshoot. For example, 400 ms of 10 ms frames from 1010 draws 40 frames, 1020 to
		// 1410.
		const u32 end = Device->getTimer()->getTime() + durationMs;
		while (Device->getTimer()->getTime() < end)
			frameAt(Device->getTimer()->getTime() + frameMs);
	}

	IrrlichtDevice* Device = 0;
	scene::ISceneManager* SceneManager = 0;
	physics::CBulletPhysicsSimulation* Simulation = 0;
	std::vector<std::string> Log;
};

std::vector<u8> payloadOf(CVeskAnimatorRigidPhysicsBody* behaviour)
{
	return hxtest::writtenBytes([&](CVeskSerializer* writer) { behaviour->writeBinary(writer); });
}

} // end anonymous namespace

// A box of edge 2 resting on a floor at height 0 has its centre at 1, so the node ends near Y 1
// and keeps its X and Z.
TEST_F(RigidPhysicsBody, TheNodeFollowsItsBodyFromTheFirstAnimationAndComesToRestOnTheFloor)
{
	CVeskAnimatorRigidPhysicsBody* behaviour = addBodyNode(core::vector3df(3, 10, 4));
	scene::ISceneNode* node = SceneManager->getSceneNodeFromName("crate");
	EXPECT_EQ(behaviour->getBody(), nullptr);
	frameAt(1010);
	ASSERT_NE(behaviour->getBody(), nullptr);
	EXPECT_EQ(Simulation->getBodyCount(), 1);
	framesFor(400);
	EXPECT_NEAR(node->getPosition().Y, 1.f, 0.02f);
	EXPECT_NEAR(node->getPosition().X, 3.f, 0.1f);
	EXPECT_NEAR(node->getPosition().Z, 4.f, 0.1f);
}

TEST_F(RigidPhysicsBody, TheBodyTakesTheNodesScaleAndTheAdditionalOffsetKeepsTheNodeWhereItWas)
{
	// Density 0 makes the body static. Scale (2,1,1) times Size 10 gives extent (20,10,10),
	// centred 5 above the node at Y 25. The side ray therefore hits X 10, and the ray from above
	// hits Y 20 + 5 + 5 = 30.
	CVeskAnimatorRigidPhysicsBody* behaviour = addBodyNode(core::vector3df(0, 20, 0));
	scene::ISceneNode* node = SceneManager->getSceneNodeFromName("crate");
	node->setScale(core::vector3df(2, 1, 1));
	behaviour->Size.set(10, 10, 10);
	behaviour->Density = 0.f;
	behaviour->AdditionalPosition.set(0, 5, 0);
	frameAt(1010);
	// Static: mass 0. A box of extent (20, 10, 10) whose centre lies 5 above the node.
	core::vector3df hit;
	ASSERT_TRUE(Simulation->rayTest(core::vector3df(50, 25, 0), core::vector3df(0, 25, 0), hit));
	EXPECT_NEAR(hit.X, 10.f, 0.01f);
	ASSERT_TRUE(Simulation->rayTest(core::vector3df(0, 50, 0), core::vector3df(0, 25, 0), hit));
	EXPECT_NEAR(hit.Y, 30.f, 0.01f);
	framesFor(100);
	// The offset moves only the body, so the node is still at Y 20 after frames.
	EXPECT_TRUE(node->getPosition().equals(core::vector3df(0, 20, 0), 1e-4f));
}

TEST_F(RigidPhysicsBody, ANodeBelowAMovedTurnedAndScaledParentIsDrawnWhereItsBodyIs)
{
	// Rotating (0,5,0) about Y leaves it unchanged; scaling by 2 gives (0,10,0) and adding the
	// stand's place gives (5,10,0). The box edge of 2, doubled, puts its top at 12.
	scene::ISceneNode* stand = SceneManager->addEmptySceneNode(0, 6);
	stand->setPosition(core::vector3df(5, 0, 0));
	stand->setRotation(core::vector3df(0, 90, 0));
	stand->setScale(core::vector3df(2, 2, 2));
	stand->updateAbsolutePosition();
	CVeskAnimatorRigidPhysicsBody* behaviour = addBodyNode(core::vector3df(0, 5, 0));
	behaviour->Density = 0.f;
	scene::ISceneNode* node = SceneManager->getSceneNodeFromName("crate");
	node->setParent(stand);
	frameAt(1010);
	// Made where the node is drawn: ten above the stand's place, turned and scaled with it.
	physics::IBody* body = behaviour->getBody();
	ASSERT_NE(body, nullptr);
	EXPECT_TRUE(body->getPosition().equals(core::vector3df(5, 10, 0), 1e-4f));
	EXPECT_NEAR(body->getRotation().Y, 90.f, 0.01f);
	core::vector3df hit;
	ASSERT_TRUE(Simulation->rayTest(core::vector3df(5, 50, 0), core::vector3df(5, 0, 0), hit));
	EXPECT_NEAR(hit.Y, 12.f, 0.01f);

	struct SCase
	{
		const char* What;
		core::vector3df Position, Rotation, Scale;
	};
	const SCase cases[] = {
		{ "moved", core::vector3df(-20, 3, 7), core::vector3df(0, 90, 0), core::vector3df(2, 2, 2) },
		{ "turned", core::vector3df(-20, 3, 7), core::vector3df(30, 45, 0), core::vector3df(2, 2, 2) },
		{ "scaled", core::vector3df(-20, 3, 7), core::vector3df(30, 45, 0), core::vector3df(0.5f, 0.5f, 0.5f) },
	};
	// After each change of the parent and 20 ms of frames, the node's absolute position and its
	// turned X axis must match the body's.
	for (const SCase& c : cases)
	{
		stand->setPosition(c.Position);
		stand->setRotation(c.Rotation);
		stand->setScale(c.Scale);
		framesFor(20);
		EXPECT_TRUE(node->getAbsolutePosition().equals(body->getPosition(), 1e-3f)) << c.What;
		core::vector3df drawn(1, 0, 0), simulated(1, 0, 0);
		node->getAbsoluteTransformation().rotateVect(drawn);
		body->getTransformation().rotateVect(simulated);
		// drawn is normalized because the node's absolute transformation carries the parent's
		// scale; the body's transformation is compared as it is.
		EXPECT_TRUE(drawn.normalize().equals(simulated, 1e-3f)) << c.What;
	}
}

TEST_F(RigidPhysicsBody, ImpactActionsFollowTheMinimalForceAndTheInterval)
{
	// With 20 ms frames from 1020 to 1300 there are 15 impacts. An interval of 100 lets 1020, 1120
	// and 1220 run, which makes 3. An impulse equal to the minimum (3.2) does not run. A minimum
	// of 0 runs for any impact, even a negative one.
	struct
	{
		const char* what;
		s32 intervalMs;
		f32 minimalForce;
		f32 impulse;
		size_t runs;
	} cases[] = {
		// Impacts recorded at every frame of 20 ms from 1020 to 1300.
		{ "interval 100", 100, 3.2f, 5.f, 3 },
		{ "no limit", 0, 3.2f, 5.f, 15 },
		{ "too soft", 0, 3.2f, 3.2f, 0 },
		{ "negative impulse", 0, 3.2f, -5.f, 0 },
		{ "any impact", 0, 0.f, -5.f, 15 },
	};
	for (const auto& c : cases)
	{
		Log.clear();
		CVeskAnimatorRigidPhysicsBody* behaviour = addBodyNode(core::vector3df(0, 50, 0), c.what);
		giveImpactActions(behaviour, c.intervalMs, c.minimalForce);
		scene::ISceneNode* node = SceneManager->getSceneNodeFromName(c.what);
		// The first animation at 1000 makes the body, so the loop can set the impact time and
		// force on it from 1020 on.
		behaviour->animateNode(node, 1000);
		for (u32 time = 1020; time <= 1300; time += 20)
		{
			Device->getTimer()->setTime(time);
			if (behaviour->getBody())
			{
				behaviour->getBody()->setLastImpactTime(time);
				behaviour->getBody()->setImpactForce(c.impulse);
			}
			behaviour->animateNode(node, time);
			// Each animation resets the recorded impact time to 0, so one impact cannot run the
			// actions on two frames.
			EXPECT_EQ(behaviour->getBody()->getLastImpactTime(), 0u) << c.what;
		}
		EXPECT_EQ(Log.size(), c.runs) << c.what;
		// Each case uses its own node name, and the node is removed so its body leaves before the
		// next case.
		node->remove();
	}
}

TEST_F(RigidPhysicsBody, ABoxLandingOnTheFloorRunsItsActionsOnceAndRestingContactsDoNot)
{
	// After 50 ms the box is still falling, so nothing has run yet. The landing within the next
	// 500 ms runs the list once, and the contacts that follow while it rests add nothing.
	CVeskAnimatorRigidPhysicsBody* behaviour = addBodyNode(core::vector3df(0, 10, 0));
	giveImpactActions(behaviour, 0, 3.2f);
	frameAt(1010);
	framesFor(50);
	EXPECT_TRUE(Log.empty());
	framesFor(500);
	EXPECT_EQ(Log, (std::vector<std::string>{ "hit@crate" }));
}

TEST_F(RigidPhysicsBody, ABodyWhoseNodeIsDeletedLeavesTheWorld)
{
	// Removing a node takes its body out of the world at once. The downward ray at X 0 then
	// reaches the floor at 0 instead of the top of the box at 2.
	addBodyNode(core::vector3df(0, 1, 0));
	addBodyNode(core::vector3df(10, 1, 0), "other");
	frameAt(1010);
	ASSERT_EQ(Simulation->getBodyCount(), 2);
	SceneManager->getSceneNodeFromName("crate")->remove();
	EXPECT_EQ(Simulation->getBodyCount(), 1);
	core::vector3df hit;
	ASSERT_TRUE(Simulation->rayTest(core::vector3df(0, 50, 0), core::vector3df(0, -50, 0), hit));
	EXPECT_NEAR(hit.Y, 0.f, 0.01f);
	framesFor(100);

	// The scene goes while its world is still held: the remaining body leaves it with its node.
	SceneManager->drop();
	SceneManager = 0;
	EXPECT_EQ(Simulation->getBodyCount(), 0);
	EXPECT_EQ(Simulation->getStaticGeometry(), nullptr);
	Device->getTimer()->setTime(1200);
	// Stepping a world that has lost all its bodies and its floor must still work.
	Simulation->step();
}

TEST_F(RigidPhysicsBody, WithoutAPhysicsWorldTheNodeStaysWhereItIs)
{
	// The first animation happens without a world. Attaching one afterwards does not make a body,
	// and the node is not moved.
	getScenePhysics(SceneManager)->setSimulation(0);
	CVeskAnimatorRigidPhysicsBody* behaviour = addBodyNode(core::vector3df(0, 10, 0));
	getSceneExtension(SceneManager)->drawAll(1010);
	getScenePhysics(SceneManager)->setSimulation(Simulation);
	framesFor(100);
	EXPECT_EQ(behaviour->getBody(), nullptr);
	EXPECT_EQ(SceneManager->getSceneNodeFromName("crate")->getPosition(), core::vector3df(0, 10, 0));
}

TEST_F(RigidPhysicsBody, ANodeWithoutAUsablePlaceOrSizeGetsNoBodyAndStaysWhereItIs)
{
	// A NaN coordinate, a height of 2e8 and a scale of zero on Y each leave the behaviour without
	// a body, and the node keeps its place.
	const f32 notANumber = std::numeric_limits<f32>::quiet_NaN();
	CVeskAnimatorRigidPhysicsBody* lost = addBodyNode(core::vector3df(notANumber, 10, 0), "lost");
	CVeskAnimatorRigidPhysicsBody* far = addBodyNode(core::vector3df(0, 2e8f, 0), "far");
	CVeskAnimatorRigidPhysicsBody* flat = addBodyNode(core::vector3df(0, 10, 0), "flat");
	SceneManager->getSceneNodeFromName("flat")->setScale(core::vector3df(1, 0, 1));
	framesFor(200);
	for (CVeskAnimatorRigidPhysicsBody* behaviour : { lost, far, flat })
		EXPECT_EQ(behaviour->getBody(), nullptr);
	EXPECT_EQ(Simulation->getBodyCount(), 0);
	EXPECT_TRUE(std::isnan(SceneManager->getSceneNodeFromName("lost")->getPosition().X));
	EXPECT_EQ(SceneManager->getSceneNodeFromName("far")->getPosition(), core::vector3df(0, 2e8f, 0));
	EXPECT_EQ(SceneManager->getSceneNodeFromName("flat")->getPosition(), core::vector3df(0, 10, 0));
}

TEST_F(RigidPhysicsBody, PayloadRoundTripsAndACloneHasTheSettingsButNoBody)
{
	CVeskAnimatorRigidPhysicsBody* source = addBodyNode(core::vector3df(0, 10, 0));
	source->BodyType = physics::EPST_CAPSULE;
	source->Density = 0.f;
	source->AdditionalPosition.set(1, 2, 3);
	source->AdditionalRotation.set(10, 20, 30);
	source->Size.set(4, 5, 6);
	source->DoActionOnImpact = true;
	source->TriggerEveryMs = 250;
	source->MinimalForceToTrigger = 7.5f;
	hxtest::giveList(source, &CVeskAnimatorRigidPhysicsBody::setActions, { new CHXActionMakeSceneNodeInvisible() });
	// The source has a body when written, so the payload holds only settings.
	frameAt(1010);
	const std::vector<u8> bytes = payloadOf(source);
	// 4 + 4 + 3 × 12 + 4 + 1, the list behind its flag, 4 + 4.
	EXPECT_GT(bytes.size(), 53u);

	// A fresh behaviour reading the bytes must write the same bytes back, keeping a density of 0
	// that the attribute path would raise.
	CVeskAnimatorRigidPhysicsBody read(SceneManager);
	io::IReadFile* file = hxtest::createReadFileFromBytes(bytes);
	CVeskDeserializer reader(file, Device);
	read.readBinary(&reader);
	file->drop();
	EXPECT_EQ(payloadOf(&read), bytes);
	EXPECT_EQ(read.Density, 0.f);
	EXPECT_EQ(read.getActions()->getActionCount(), 1);

	// The clone writes the same payload, has no body yet, and holds its own action list, not the
	// source's.
	scene::ISceneNodeAnimator* clone = source->createClone(0);
	CVeskAnimatorRigidPhysicsBody* copy = static_cast<CVeskAnimatorRigidPhysicsBody*>(clone);
	EXPECT_EQ(payloadOf(copy), bytes);
	EXPECT_EQ(copy->getBody(), nullptr);
	EXPECT_NE(copy->getActions(), source->getActions());
	clone->drop();
}

TEST_F(RigidPhysicsBody, AttributesNameTheShapesMeasuresAndClampWhatTheyRead)
{
	// A sphere exposes only Radius. The trigger attribute is absent here and appears once
	// DoActionOnImpact has been read as true.
	CVeskAnimatorRigidPhysicsBody behaviour(SceneManager);
	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes();
	behaviour.BodyType = physics::EPST_SPHERE;
	behaviour.serializeAttributes(attributes);
	EXPECT_STREQ(attributes->getAttributeAsEnumeration("BodyType"), "Sphere");
	EXPECT_TRUE(attributes->existsAttribute("Radius"));
	EXPECT_FALSE(attributes->existsAttribute("Height"));
	EXPECT_FALSE(attributes->existsAttribute("Size"));
	EXPECT_FALSE(attributes->existsAttribute("TriggerMaximalEveryMs"));
	attributes->clear();

	// For a cylinder, Radius 4 sets Size to (4,4,4). A Height read later replaces only Y, giving
	// (4,6,4). A density of 0 is raised to 1e-5 when read.
	attributes->addEnum("BodyType", "Cylinder", 0);
	attributes->addFloat("Radius", 4.f);
	attributes->addFloat("Density", 0.f);
	behaviour.deserializeAttributes(attributes);
	EXPECT_EQ(behaviour.BodyType, physics::EPST_CYLINDER);
	EXPECT_EQ(behaviour.Size, core::vector3df(4, 4, 4));
	EXPECT_FLOAT_EQ(behaviour.Density, 1e-5f);
	// The attributes are not cleared, so this second read sees the earlier three again. A negative
	// interval and a negative force are both raised to 0.
	attributes->addFloat("Height", 6.f);
	attributes->addBool("DoActionOnImpact", true);
	attributes->addInt("TriggerMaximalEveryMs", -5);
	attributes->addFloat("MinimalForceToTrigger", -2.f);
	behaviour.deserializeAttributes(attributes);
	EXPECT_EQ(behaviour.Size, core::vector3df(4, 6, 4));
	EXPECT_EQ(behaviour.TriggerEveryMs, 0);
	EXPECT_EQ(behaviour.MinimalForceToTrigger, 0.f);
	attributes->clear();

	behaviour.serializeAttributes(attributes);
	EXPECT_FLOAT_EQ(attributes->getAttributeAsFloat("Height"), 6.f);
	EXPECT_TRUE(attributes->existsAttribute("MinimalForceToTrigger"));
	attributes->drop();
}

TEST_F(RigidPhysicsBody, EveryManagerMakesTheBehaviourByItsTypeAndClassName)
{
	scene::ISceneNode* node = SceneManager->addEmptySceneNode();
	// The behaviour is made from its class name alone, and the result reports the rigid-body type
	// code.
	scene::ISceneNodeAnimator* byName = SceneManager->createSceneNodeAnimator("CVeskAnimatorRigidPhysicsBody", node);
	ASSERT_NE(byName, nullptr);
	EXPECT_EQ(s32(byName->getType()), EVBT_RIGID_PHYSICS_BODY);
	EXPECT_NE(dynamic_cast<CVeskAnimatorRigidPhysicsBody*>(byName), nullptr);
}
