// The player's physics: one world per activated scene when the document uses physics, its
// static geometry, the step of every frame, and the world a scene keeps while it is away.
#include "document/CVeskDocument.h"
#include "physics/CVeskAnimatorRigidPhysicsBody.h"
#include "physics/IBody.h"
#include "physics/IPhysicsSimulation.h"
#include "physics/veskStaticPhysicsGeometry.h"
#include "document/veskSceneManagers.h"
#include "scene/CVeskWorldSelector.h"
#include "tests/support/behaviourFixtures.h"
#include "player/CPlayer.h"
#include "script/IScriptEngine.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskSceneRuntime.h"
#include "tests/support/physicsTestSupport.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace irr;

namespace
{

//! Keeps every log line of a player's run, its loading included, and hands every event on.
class CRunLog : public hxtest::CLogLines
{
public:
	bool OnEvent(const SEvent& event) override
	{
		if (event.EventType == EET_LOG_TEXT_EVENT)
			Lines.push_back(event.LogEvent.Text);
		return Player->OnEvent(event);
	}
	IEventReceiver* Player = nullptr;
};

class PlayerPhysics : public ::testing::Test
{
protected:
	//! The hall holds the floor and the crate, then what furnish adds.
	void start(bool physics, const std::function<void(CVesk3DScene*)>& furnish = nullptr)
	{
		auto furnishHall = [&furnish](CVesk3DScene* hall) {
			hxtest::furnishWithCrate(hall);
			if (furnish)
				furnish(hall);
		};
		Path = hxtest::publishTwoScenes(Folder, furnishHall, physics ? hxtest::enablePhysics : nullptr);
		io::IReadFile* executable = io::createReadFile(Path.c_str());
		Player = new CPlayer(executable, true, true, 0, 0, [this](const SIrrlichtCreationParameters& asked) {
			Log.Player = asked.EventReceiver;
			SIrrlichtCreationParameters parameters = asked;
			parameters.EventReceiver = &Log;
			return hxtest::createNullDriverDevice(parameters);
		});
		executable->drop();
		ASSERT_NE(Player->getDevice(), nullptr);
		Player->getDevice()->getTimer()->stop();
		Player->getDevice()->getTimer()->setTime(1000);
		Crate = Player->getCurrentSceneManager()->getSceneNodeFromName("crate");
		ASSERT_NE(Crate, nullptr);
	}
	void TearDown() override { delete Player; }

	void framesFor(u32 durationMs, u32 frameMs = 10) { hxtest::drawPlayerFramesFor(Player, durationMs, frameMs); }

	hxtest::TempFolder Folder;
	CRunLog Log;
	std::string Path;
	CPlayer* Player = nullptr;
	scene::ISceneNode* Crate = nullptr;
};

} // end anonymous namespace

TEST_F(PlayerPhysics, TheWorldsStaticGeometryLeavesOutTheNodesThatMoveByPhysics)
{
	start(true);
	physics::IPhysicsSimulation* hall = Player->getPhysicsSimulation();
	ASSERT_NE(hall, nullptr);
	ASSERT_NE(hall->getStaticGeometry(), nullptr);
	EXPECT_EQ(hall->getStaticGeometry()->getTriangleCount(), 12);
	framesFor(400);
	EXPECT_EQ(hall->getBodyCount(), 1);
	EXPECT_NEAR(Crate->getPosition().Y, 1.f, 0.02f);
}

TEST_F(PlayerPhysics, ASceneSwitchedAwayAndBackResumesItsBodiesWhereTheyWere)
{
	start(true);
	physics::IPhysicsSimulation* hall = Player->getPhysicsSimulation();
	framesFor(50);
	const core::vector3df falling = Crate->getPosition();
	ASSERT_LT(falling.Y, 9.f);
	ASSERT_GT(falling.Y, 3.f);

	Player->switchToScene("Yard");
	physics::IPhysicsSimulation* yard = Player->getPhysicsSimulation();
	EXPECT_NE(yard, nullptr);
	EXPECT_NE(yard, hall);
	framesFor(10000, 100);

	Player->switchToScene("Hall");
	EXPECT_EQ(Player->getPhysicsSimulation(), hall);
	EXPECT_EQ(Crate->getPosition(), falling);
	EXPECT_TRUE(hall->getBody(0)->getPosition().equals(falling, 1e-4f));
	// The first frame back makes up no more than one frame's worth of the time away.
	framesFor(10);
	EXPECT_LT(Crate->getPosition().Y, falling.Y);
	EXPECT_GT(Crate->getPosition().Y, falling.Y - 2.f);
	framesFor(400);
	EXPECT_NEAR(Crate->getPosition().Y, 1.f, 0.02f);
}

TEST_F(PlayerPhysics, ACrateDeletedThroughTheScenesDeletionQueueTakesItsBodyOutOfTheWorld)
{
	start(true);
	physics::IPhysicsSimulation* hall = Player->getPhysicsSimulation();
	framesFor(20);
	ASSERT_EQ(hall->getBodyCount(), 1);
	// The world selector holds the crate, a collision mesh, until the queue has removed it.
	getSceneRuntime(Player->getCurrentSceneManager())->addToDeletionQueue(Crate);
	Crate = nullptr;
	framesFor(20);
	EXPECT_EQ(hall->getBodyCount(), 0);
	core::vector3df hit;
	ASSERT_TRUE(hall->rayTest(core::vector3df(0, 50, 0), core::vector3df(0, -50, 0), hit));
	EXPECT_NEAR(hit.Y, 0.f, 0.01f);
}

TEST_F(PlayerPhysics, WithoutPhysicsInTheDocumentThereIsNoWorldAndNothingFalls)
{
	start(false);
	EXPECT_EQ(Player->getPhysicsSimulation(), nullptr);
	framesFor(400);
	EXPECT_EQ(Crate->getPosition(), core::vector3df(0, 10, 0));
}

TEST_F(PlayerPhysics, AGravityInTheDocumentThatIsNotAUsableNumberGivesWayToTheDefault)
{
	for (f32 gravity : { std::numeric_limits<f32>::quiet_NaN(), std::numeric_limits<f32>::infinity(), -1e30f })
	{
		SCOPED_TRACE(gravity);
		start(true, [gravity](CVesk3DScene* hall) {
			getSceneExtension(hall->getSceneManager())->getSettings().Gravity = gravity;
		});
		EXPECT_TRUE(Log.contains("Ignoring a value that is not a usable number: scene gravity"));
		framesFor(400);
		EXPECT_NEAR(Crate->getPosition().Y, 1.f, 0.02f);
		delete Player;
		Player = nullptr;
	}
}

TEST_F(PlayerPhysics, ACrateAsleepOnAFloorThatAScriptRemovesFallsOnceTheGeometryIsRebuilt)
{
	start(true);
	// Resting for some seconds of world time, the crate falls asleep.
	framesFor(1000);
	ASSERT_NEAR(Crate->getPosition().Y, 1.f, 0.02f);
	Player->getScriptEngine()->executeCode("hxpRemoveSceneNode(hxpGetSceneNodeFromId(1));");
	framesFor(20);
	Player->getScriptEngine()->executeCode("hxpUpdatePhysicsGeometry();");
	framesFor(200);
	EXPECT_LT(Crate->getPosition().Y, -10.f);
}

TEST_F(PlayerPhysics, ACrateBelowAMovedTurnedAndScaledParentIsDrawnWhereItsBodyIs)
{
	start(true, [](CVesk3DScene* hall) {
		scene::ISceneManager* manager = hall->getSceneManager();
		CVeskMeshSceneNode* stand = hxtest::addCarriedCube(manager, 3, core::vector3df(5, 0, 0), 1.f);
		stand->setCollision(false);
		stand->setRotation(core::vector3df(0, 90, 0));
		stand->setScale(core::vector3df(2, 2, 2));
		// Five units above the stand, drawn ten above it: the crate starts at (5, 10, 0).
		scene::ISceneNode* crate = manager->getSceneNodeFromName("crate");
		crate->setParent(stand);
		crate->setPosition(core::vector3df(0, 5, 0));
	});
	physics::IPhysicsSimulation* hall = Player->getPhysicsSimulation();
	framesFor(10);
	ASSERT_EQ(hall->getBodyCount(), 1);
	physics::IBody* body = hall->getBody(0);
	EXPECT_TRUE(body->getPosition().equals(Crate->getAbsolutePosition(), 0.01f));
	EXPECT_NEAR(body->getRotation().Y, 90.f, 0.01f);

	// Scaled with its stand, the crate is a box of edge 4: it rests with its centre 2 above the floor.
	framesFor(400);
	EXPECT_NEAR(body->getPosition().Y, 2.f, 0.02f);
	EXPECT_TRUE(body->getPosition().equals(Crate->getAbsolutePosition(), 0.01f));
	core::vector3df drawn(1, 0, 0), simulated(1, 0, 0);
	Crate->getAbsoluteTransformation().rotateVect(drawn);
	body->getTransformation().rotateVect(simulated);
	EXPECT_TRUE(drawn.normalize().equals(simulated, 1e-3f));

	// The stand moves on; the crate stays where its body lies.
	const core::vector3df resting = body->getPosition();
	Crate->getParent()->setPosition(core::vector3df(-20, 3, 7));
	framesFor(50);
	EXPECT_TRUE(body->getPosition().equals(resting, 0.01f));
	EXPECT_TRUE(Crate->getAbsolutePosition().equals(resting, 0.01f));
}

TEST(StaticPhysicsGeometry, TakesTheWorldGeometryInTheSceneThatMovesNeitherByPhysicsNorByCollisionResponse)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	scene::ISceneManager* manager = createVeskSceneManager(device);
	CVeskWorldSelector* world = new CVeskWorldSelector(manager);
	CVeskMeshSceneNode* cubes[4];
	for (s32 i = 0; i < 4; ++i)
	{
		cubes[i] = hxtest::addCarriedCube(manager, i + 1, core::vector3df(10.f * i, 0, 0), 2.f);
		cubes[i]->setCollision(true);
		world->addNode(cubes[i]);
	}
	scene::CVeskAnimatorRigidPhysicsBody* body = new scene::CVeskAnimatorRigidPhysicsBody(manager);
	cubes[1]->addAnimator(body);
	body->drop();
	hxtest::CTestCollisionResponse* response = new hxtest::CTestCollisionResponse();
	cubes[2]->addAnimator(response);
	response->drop();
	// The world selector still holds the node taken out of the scene.
	cubes[3]->remove();

	CVeskWorldSelector* geometry = createStaticPhysicsGeometry(manager, world);
	EXPECT_EQ(geometry->getTriangleCount(), 12);
	EXPECT_TRUE(geometry->containsNode(cubes[0]));
	geometry->drop();
	world->removeAllTriangleSelectors();
	world->drop();
	manager->drop();
	device->drop();
}

TEST_F(PlayerPhysics, ADroppedPlayerLeavesItsDeviceToItsLastHolderThoughAScriptHeldTheRoot)
{
	start(true);
	ASSERT_NE(Player->getPhysicsSimulation(), nullptr);
	// The root is the scene manager itself, whose world holds the device.
	Player->getScriptEngine()->executeCode("var root = hxpGetRootSceneNode(), crate = hxpGetSceneNodeFromName('crate');");
	framesFor(50);
	IrrlichtDevice* device = Player->getDevice();
	device->grab();
	delete Player;
	Player = nullptr;
	EXPECT_EQ(device->getReferenceCount(), 1);
	device->drop();
}
