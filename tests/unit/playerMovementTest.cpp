// Movement behaviours in a real player over a published document: a follower reads its path
// from the document and goes round it, and nodes leave the scene while behaviours use them (a
// bullet deletes itself, a followed path is deleted).
#include "actions/CHXActionDeleteSceneNode.h"
#include "actions/CHXActionHandler.h"
#include "format/veskTypeCodes.h"
#include "movement/CVeskAnimatorFlyStraight.h"
#include "movement/CVeskAnimatorFollowPath.h"
#include "player/CPlayer.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskPathSceneNode.h"
#include "scene/veskBehaviours.h"
#include "tests/support/actionTestSupport.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

using namespace irr;
using scene::CVeskAnimatorFlyStraight;
using scene::CVeskAnimatorFollowPath;

namespace
{

// Ids that let the tests find the path, the follower and the bullet after the player has read the
// document.
const s32 PATH_ID = 30;
const s32 FOLLOWER_ID = 31;
const s32 BULLET_ID = 32;

//! A closed square path "route" with a cube that goes round it in 2 s.
void furnishWithRoute(CVesk3DScene* scene)
{
	scene::ISceneManager* manager = scene->getSceneManager();
	// The root becomes the path's parent and holds it, so the local reference is dropped below.
	CVeskPathSceneNode* path = new CVeskPathSceneNode(manager->getRootSceneNode(), manager, PATH_ID);
	path->setName("route");
	core::array<core::vector3df> square;
	for (const core::vector3df& corner : { core::vector3df(0, 0, 0), core::vector3df(20, 0, 0), core::vector3df(20, 0, 20),
			 core::vector3df(0, 0, 20) })
		square.push_back(corner);
	path->setPoints(square);
	// Closing the square makes the route lead back from the fourth corner to the first.
	path->setClosedCircle(true);
	path->drop();
	CVeskMeshSceneNode* follower = hxtest::addCarriedCube(manager, FOLLOWER_ID, core::vector3df(0, 0, 0), 1.f);
	CVeskAnimatorFollowPath* following = new CVeskAnimatorFollowPath(manager);
	following->PathName = "route";
	// A full round takes 2000 ms.
	following->TimeNeeded = 2000;
	following->LookIntoMovementDirection = true;
	follower->addAnimator(following);
	following->drop();
	// The bullet has no behaviour in the document; the second test adds its flight.
	hxtest::addCarriedCube(manager, BULLET_ID, core::vector3df(0, 5, 0), 1.f);
}

class PlayerMovement : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Path = hxtest::publishTwoScenes(Folder, furnishWithRoute);
		Player = hxtest::startPlayer(Path, true);
		ASSERT_NE(Player->getDevice(), nullptr);
		// The timer is stopped at 1000 ms, so time moves only through drawPlayerFramesFor and
		// positions can be predicted.
		Player->getDevice()->getTimer()->stop();
		Player->getDevice()->getTimer()->setTime(1000);
		Manager = Player->getCurrentSceneManager();
	}
	void TearDown() override { delete Player; }

	// Draws frames of frameMs each, 20 ms by default, until durationMs has passed.
	void framesFor(u32 durationMs, u32 frameMs = 20) { hxtest::drawPlayerFramesFor(Player, durationMs, frameMs); }

	hxtest::TempFolder Folder;
	std::string Path;
	CPlayer* Player = nullptr;
	scene::ISceneManager* Manager = nullptr;
};

} // end anonymous namespace

TEST_F(PlayerMovement, AFollowerFromTheDocumentGoesRoundItsPath)
{
	scene::ISceneNode* follower = Manager->getSceneNodeFromId(FOLLOWER_ID);
	CVeskPathSceneNode* route = static_cast<CVeskPathSceneNode*>(Manager->getSceneNodeFromId(PATH_ID));
	ASSERT_NE(follower, nullptr);
	ASSERT_NE(route, nullptr);
	ASSERT_NE(findAnimatorOfType(follower, EVBT_FOLLOW_PATH), nullptr);
	// 500 ms of a 2000 ms round is a quarter, so the follower should be at path position 0.25,
	// within 0.5 units.
	framesFor(500);
	EXPECT_TRUE(follower->getPosition().equals(route->getPathPosition(0.25f), 0.5f))
		<< follower->getPosition().X << ", " << follower->getPosition().Z;
	// 500 + 1500 = 2000 ms, one full round, which brings the follower back to the first point.
	framesFor(1500);
	EXPECT_TRUE(follower->getPosition().equals(route->getPointWorldPosition(0), 0.5f));
}

TEST_F(PlayerMovement, NodesLeaveTheSceneWhileBehavioursUseThem)
{
	// A bullet that deletes its own node at its end.
	scene::ISceneNode* bullet = Manager->getSceneNodeFromId(BULLET_ID);
	ASSERT_NE(bullet, nullptr);
	// Flies from (0, 5, 0) to (0, 5, 50) in 300 ms, starting at the current time.
	CVeskAnimatorFlyStraight* flight = new CVeskAnimatorFlyStraight(Manager, core::vector3df(0, 5, 0),
		core::vector3df(0, 5, 50), 300, false, Player->getDevice()->getTimer()->getTime(), true, false, true);
	flight->setBulletTest(Manager->getSceneNodeFromId(FOLLOWER_ID), 10);
	bullet->addAnimator(flight);
	flight->drop();

	// The followed path is deleted while the follower goes round it.
	framesFor(100);
	// The path is still held before the deletion, so the later check runs on a follower that was
	// using it.
	ASSERT_NE(static_cast<CVeskAnimatorFollowPath*>(findAnimatorOfType(Manager->getSceneNodeFromId(FOLLOWER_ID),
		EVBT_FOLLOW_PATH))->getPath(), nullptr);
	CHXActionDeleteSceneNode* remove = new CHXActionDeleteSceneNode();
	remove->Target.NodeId = PATH_ID;
	CHXActionHandler* list = hxtest::listOf(remove);
	remove->drop();
	// The deletion is run through an action list, from the root, the same way a behaviour would
	// run it.
	list->runActions(Manager->getRootSceneNode(), Manager);
	list->drop();

	// 300 ms ends the bullet's flight, after which its own node is gone.
	framesFor(300);
	EXPECT_EQ(Manager->getSceneNodeFromId(BULLET_ID), nullptr);
	EXPECT_EQ(Manager->getSceneNodeFromId(PATH_ID), nullptr);
	scene::ISceneNode* follower = Manager->getSceneNodeFromId(FOLLOWER_ID);
	ASSERT_NE(follower, nullptr);
	const core::vector3df before = follower->getPosition();
	framesFor(400);
	// The follower keeps moving after the path node is deleted.
	EXPECT_NE(follower->getPosition(), before) << "the follower holds the path it goes round";
}
