// The world collision selector holds the nodes it reads: a node deleted from the scene stops
// taking part in the world at once, is let go after the deletion, and emptying the selector
// when its scene manager goes frees the nodes together with the behaviours holding it.
#include "actions/CHXActionDeleteSceneNode.h"
#include "actions/CHXActionHandler.h"
#include "actions/CHXActionMakeSceneNodeInvisible.h"
#include "behaviours/CVeskAnimatorOnClick.h"
#include "behaviours/CVeskAnimatorOnMouseMove.h"
#include "scene/veskBehaviours.h"
#include "document/CVeskDocument.h"
#include "player/CPlayer.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskDummyTransformationSceneNode.h"
#include "scene/CVeskWorldSelector.h"
#include "scene/CVeskSceneRuntime.h"
#include "tests/support/eventBehaviourFixtures.h"
#include "tests/support/playerTestSupport.h"

#include <chrono>
#include <thread>

using namespace irr;
using scene::CVeskAnimatorOnClick;
using scene::CVeskAnimatorOnMouseMove;

namespace
{

enum
{
	WALL_ID = 5,
	TARGET_ID = 6,
	CLICKED_MARK_ID = 7,
	HOVERED_MARK_ID = 8
};

IHXAction* hiding(s32 id)
{
	CHXActionMakeSceneNodeInvisible* hide = new CHXActionMakeSceneNodeInvisible();
	hide->Mode = CHXActionMakeSceneNodeInvisible::EM_MAKE_INVISIBLE;
	hide->Target.NodeId = id;
	return hide;
}

//! A camera at the origin looking along +Z; a colliding wall ahead whose click deletes it;
//! behind it a box whose click and whose hover each hide a mark.
void furnishWithWall(CVesk3DScene* hall)
{
	scene::ISceneManager* manager = hall->getSceneManager();
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(manager->getRootSceneNode(), manager, 1);
	camera->setActive(true);
	camera->drop();

	CVeskMeshSceneNode* wall = hxtest::addCarriedCube(manager, WALL_ID, core::vector3df(0, 0, 30), 10.f);
	wall->setCollision(true);
	CHXActionDeleteSceneNode* remove = new CHXActionDeleteSceneNode();
	remove->Target.UseCurrentNode = true;
	CVeskAnimatorOnClick* wallClick = new CVeskAnimatorOnClick(manager);
	CHXActionHandler* removal = hxtest::listOfActions({ remove });
	wallClick->setActions(removal);
	removal->drop();
	wall->addAnimator(wallClick);
	wallClick->drop();

	CVeskMeshSceneNode* target = hxtest::addCarriedCube(manager, TARGET_ID, core::vector3df(0, 0, 60), 4.f);
	CVeskAnimatorOnClick* click = new CVeskAnimatorOnClick(manager);
	CHXActionHandler* hideClicked = hxtest::listOfActions({ hiding(CLICKED_MARK_ID) });
	click->setActions(hideClicked);
	hideClicked->drop();
	target->addAnimator(click);
	click->drop();
	CVeskAnimatorOnMouseMove* hover = new CVeskAnimatorOnMouseMove(manager, 0);
	CHXActionHandler* hideHovered = hxtest::listOfActions({ hiding(HOVERED_MARK_ID) });
	hover->setEnterActions(hideHovered);
	hideHovered->drop();
	target->addAnimator(hover);
	hover->drop();

	for (s32 id : { CLICKED_MARK_ID, HOVERED_MARK_ID })
		(new CVeskDummyTransformationSceneNode(manager->getRootSceneNode(), manager, id))->drop();
}

//! Drops its flag when it is destroyed, which it is with its node.
class CDestructionProbe : public scene::ISceneNodeAnimator
{
public:
	explicit CDestructionProbe(bool& destroyed) : Destroyed(destroyed) {}
	~CDestructionProbe() override { Destroyed = true; }
	void animateNode(scene::ISceneNode*, u32) override {}
	scene::ISceneNodeAnimator* createClone(scene::ISceneNode*, scene::ISceneManager*) override { return 0; }

private:
	bool& Destroyed;
};

class WorldSelector : public hxtest::EventScene
{
};

} // end anonymous namespace

TEST(WorldSelectorInAPlayer, ADeletedWallNoLongerHidesTheBoxBehindItFromClicksOrHovering)
{
	hxtest::TempFolder folder;
	CPlayer* player = hxtest::startPlayer(hxtest::publishTwoScenes(folder, furnishWithWall), false);
	ASSERT_NE(player->getDocument(), nullptr);
	scene::ISceneManager* hall = player->getCurrentSceneManager();
	ASSERT_NE(hall, nullptr);
	ASSERT_NE(hall->getSceneNodeFromId(WALL_ID), nullptr);
	scene::ISceneNode* clickedMark = hall->getSceneNodeFromId(CLICKED_MARK_ID);
	scene::ISceneNode* hoveredMark = hall->getSceneNodeFromId(HOVERED_MARK_ID);
	ASSERT_NE(hoveredMark, nullptr);
	const core::position2di onTarget = hall->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(
		hall->getSceneNodeFromId(TARGET_ID)->getAbsolutePosition(), hall->getActiveCamera());
	player->getDevice()->getCursorControl()->setPosition(onTarget);
	SEvent click = hxtest::mouseEvent(EMIE_LMOUSE_LEFT_UP);
	click.MouseInput.X = onTarget.X;
	click.MouseInput.Y = onTarget.Y;

	// The first frame looks at the hover once; the wall hides the box.
	player->drawFrame();
	player->OnEvent(click);
	EXPECT_TRUE(clickedMark->isVisible());
	player->drawFrame();
	ASSERT_EQ(hall->getSceneNodeFromId(WALL_ID), nullptr);

	player->OnEvent(click);
	EXPECT_FALSE(clickedMark->isVisible());
	// Hovering is looked at again once its interval has passed.
	for (int frame = 0; frame < 10 && hoveredMark->isVisible(); ++frame)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(110));
		player->drawFrame();
	}
	EXPECT_FALSE(hoveredMark->isVisible());
	delete player;
}

TEST_F(WorldSelector, ANodeOutOfTheSceneGivesNoTrianglesAndIsLetGoAfterADeletion)
{
	// A wall ahead with a box on it; a second wall behind, which the ray reaches once the
	// first one is gone.
	CVeskMeshSceneNode* wall = addBox(1, "wall", core::vector3df(0, 0, 20), 10.f);
	CVeskMeshSceneNode* stone = addBox(2, "stone", core::vector3df(0, 0, 0), 2.f, true, wall);
	CVeskMeshSceneNode* back = addBox(3, "back", core::vector3df(0, 0, 60), 10.f);
	CVeskWorldSelector* world = new CVeskWorldSelector(SceneManager);
	for (CVeskMeshSceneNode* node : { wall, stone, back })
		EXPECT_TRUE(world->addNode(node));
	EXPECT_FALSE(world->addNode(back));
	EXPECT_FALSE(world->addNode(addBox(4, "air", core::vector3df(0, 0, 90), 1.f, false)));
	getSceneRuntime(SceneManager)->setWorldSelector(world);
	world->drop();
	const s32 cubeTriangles = 12;
	ASSERT_EQ(world->getTriangleCount(), 3 * cubeTriangles);

	scene::ISceneCollisionManager* collision = SceneManager->getSceneCollisionManager();
	const core::line3df ray(core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
	auto firstHit = [&](scene::ISceneNode*& node) {
		core::vector3df point;
		core::triangle3df triangle;
		node = 0;
		return collision->getCollisionPoint(ray, world, point, triangle, node) ? point.Z : -1.f;
	};
	scene::ISceneNode* hitNode = 0;
	EXPECT_FLOAT_EQ(firstHit(hitNode), 15.f);
	EXPECT_EQ(hitNode, wall);

	// Taken out of the tree by other means than the deletion queue, the wall and the stone on
	// it stay held but give no triangles.
	wall->grab();
	wall->remove();
	EXPECT_EQ(world->getTriangleCount(), cubeTriangles);
	EXPECT_FLOAT_EQ(firstHit(hitNode), 55.f);
	EXPECT_EQ(hitNode, back);
	EXPECT_EQ(world->getSelectorCount(), 3u);
	SceneManager->getRootSceneNode()->addChild(wall);
	wall->drop();
	EXPECT_FLOAT_EQ(firstHit(hitNode), 15.f);

	// Deleted, the wall and the stone are let go.
	bool wallDestroyed = false;
	bool stoneDestroyed = false;
	attach(wall, new CDestructionProbe(wallDestroyed));
	attach(stone, new CDestructionProbe(stoneDestroyed));
	CHXActionDeleteSceneNode* remove = new CHXActionDeleteSceneNode();
	remove->Target.UseCurrentNode = true;
	CHXActionHandler* list = hxtest::listOfActions({ remove });
	list->runActions(wall, SceneManager);
	list->drop();
	frameAt(10);
	EXPECT_TRUE(wallDestroyed);
	EXPECT_TRUE(stoneDestroyed);
	EXPECT_EQ(world->getSelectorCount(), 1u);
	EXPECT_FLOAT_EQ(firstHit(hitNode), 55.f);
}

TEST_F(WorldSelector, TheSceneManagerGoingFreesTheNodesWhoseBehavioursHoldTheSelector)
{
	scene::ISceneManager* manager = createVeskSceneManager(Device);
	CVeskMeshSceneNode* wall = new CVeskMeshSceneNode(manager->getRootSceneNode(), manager, 1);
	scene::IMesh* cube = manager->getGeometryCreator()->createCubeMesh();
	wall->setMesh(cube);
	cube->drop();
	wall->setCollision(true);
	bool destroyed = false;
	CDestructionProbe* probe = new CDestructionProbe(destroyed);
	wall->addAnimator(probe);
	probe->drop();
	CVeskAnimatorOnClick* click = new CVeskAnimatorOnClick(manager);
	wall->addAnimator(click);
	click->drop();
	wall->drop();

	CVeskWorldSelector* world = new CVeskWorldSelector(manager);
	world->addNode(wall);
	getSceneRuntime(manager)->setWorldSelector(world);
	handWorldSelectorToBehaviours(manager->getRootSceneNode(), world);
	world->drop();
	ASSERT_EQ(click->getWorldSelector(), world);
	manager->drop();
	EXPECT_TRUE(destroyed);
}
