// Copies made by the clone action act for themselves: they are picked at their own place with
// triangle selectors of their own, their behaviours refer to the copies wherever the subtree
// referred to itself, and copies of world geometry hide what lies behind them.
#include "movement/CHXActionChangeSceneNodePosition.h"
#include "actions/CHXActionCloneSceneNode.h"
#include "actions/CHXActionDeleteSceneNode.h"
#include "actions/CHXActionIf.h"
#include "actions/CHXActionMakeSceneNodeInvisible.h"
#include "behaviours/CVeskAnimatorOnClick.h"
#include "scene/veskBehaviours.h"
#include "scene/CVeskWorldSelector.h"
#include "scene/CVeskSceneRuntime.h"
#include "tests/support/eventBehaviourFixtures.h"

#include <functional>
#include <string>
#include <vector>

using namespace irr;
using scene::CVeskAnimatorOnClick;

namespace
{

class ClonedSubtree : public hxtest::EventScene
{
protected:
	CVeskAnimatorOnClick* clickable(scene::ISceneNode* node, std::initializer_list<IHXAction*> actions)
	{
		CVeskAnimatorOnClick* click = attach(node, new CVeskAnimatorOnClick(SceneManager));
		hxtest::giveList(click, &CVeskAnimatorOnClick::setActions, actions);
		return click;
	}

	//! Clones the node of that id with a list that runs then on the copy; answers the copy.
	scene::ISceneNode* cloneNode(s32 id, IHXAction* then)
	{
		CHXActionCloneSceneNode* cloner = new CHXActionCloneSceneNode();
		cloner->Target.NodeId = id;
		if (then)
			hxtest::giveList(cloner, &CHXActionCloneSceneNode::setActions, { then });
		CHXActionHandler* list = hxtest::listOfActions({ cloner });
		scene::ISceneNode* source = SceneManager->getSceneNodeFromId(id);
		list->runActions(source, SceneManager);
		list->drop();
		return *source->getParent()->getChildren().getLast();
	}

	//! Sets the current node's position to position.
	static IHXAction* placing(const core::vector3df& position)
	{
		CHXActionChangeSceneNodePosition* place = new CHXActionChangeSceneNodePosition();
		place->Target.UseCurrentNode = true;
		place->Vector = position;
		return place;
	}

	static CHXActionMakeSceneNodeInvisible* hiding(s32 id)
	{
		CHXActionMakeSceneNodeInvisible* hide = new CHXActionMakeSceneNodeInvisible();
		hide->Mode = CHXActionMakeSceneNodeInvisible::EM_MAKE_INVISIBLE;
		hide->Target.NodeId = id;
		return hide;
	}

	void deleteNode(scene::ISceneNode* node, u32 frameTime)
	{
		CHXActionDeleteSceneNode* remove = new CHXActionDeleteSceneNode();
		remove->Target.UseCurrentNode = true;
		CHXActionHandler* list = hxtest::listOfActions({ remove });
		list->runActions(node, SceneManager);
		list->drop();
		frameAt(frameTime);
	}
};

} // end anonymous namespace

TEST_F(ClonedSubtree, ACopiedChildIsClickedAtItsOwnPlaceAlsoAfterTheOriginalIsDeleted)
{
	scene::ISceneNode* holder = SceneManager->addEmptySceneNode(0, 20);
	holder->setPosition(core::vector3df(0, 0, 40));
	CVeskMeshSceneNode* knob = addBox(21, "knob", core::vector3df(0, 0, 0), 4.f, false, holder);
	clickable(knob, { logs("click") });
	frameAt(0);
	// The first click gives the knob its triangle selector.
	clickAt(pixelOf(knob));
	ASSERT_NE(knob->getTriangleSelector(), nullptr);

	scene::ISceneNode* copy = cloneNode(20, placing(core::vector3df(10, 0, 40)));
	ASSERT_NE(copy, holder);
	scene::ISceneNode* copiedKnob = *copy->getChildren().begin();
	copiedKnob->setName("copied knob");
	frameAt(100);
	clickAt(pixelOf(copiedKnob));
	EXPECT_EQ(Log, (std::vector<std::string>{ "click@knob", "click@copied knob" }));

	Log.clear();
	deleteNode(holder, 200);
	ASSERT_EQ(SceneManager->getSceneNodeFromId(21), nullptr);
	clickAt(pixelOf(copiedKnob));
	EXPECT_EQ(Log, (std::vector<std::string>{ "click@copied knob" }));
}

TEST_F(ClonedSubtree, ACopysBehavioursReferToTheCopiesWhereverTheSubtreeReferredToItself)
{
	// An enemy with a head and an eye; behaviours on the enemy and on the head refer to the
	// enemy, the head and the eye, directly, inside an if action and inside a clone action.
	scene::ISceneNode* enemy = SceneManager->addEmptySceneNode(0, 20);
	scene::ISceneNode* head = SceneManager->addEmptySceneNode(enemy, 21);
	SceneManager->addEmptySceneNode(head, 22);
	SceneManager->addEmptySceneNode(0, 30);

	CHXActionIf* condition = new CHXActionIf();
	condition->Condition = CHXActionIf::EC_NOT_EQUAL;
	condition->VariableName = "unset";
	hxtest::giveList(condition, &CHXActionIf::setThenActions, { hiding(22) });
	hxtest::giveList(condition, &CHXActionIf::setElseActions, { hiding(21) });
	CHXActionCloneSceneNode* spawner = new CHXActionCloneSceneNode();
	spawner->Target.NodeId = 20;
	hxtest::giveList(spawner, &CHXActionCloneSceneNode::setActions, { hiding(22) });
	clickable(enemy, { hiding(20), hiding(30), spawner });
	clickable(head, { hiding(20), condition });

	scene::ISceneNode* copy = cloneNode(20, 0);
	scene::ISceneNode* copiedHead = *copy->getChildren().begin();
	scene::ISceneNode* copiedEye = *copiedHead->getChildren().begin();
	for (scene::ISceneNode* node : { copy, copiedHead, copiedEye })
		EXPECT_GE(node->getID(), 10);
	const s32 enemyCopy = copy->getID();
	const s32 headCopy = copiedHead->getID();
	const s32 eyeCopy = copiedEye->getID();

	auto list = [](scene::ISceneNode* node) {
		return static_cast<CVeskAnimatorOnClick*>(*node->getAnimators().begin())->getActions();
	};
	auto target = [](IHXActionHandler* actions, s32 index) {
		return static_cast<CHXActionMakeSceneNodeInvisible*>(actions->getAction(index))->Target.NodeId;
	};
	struct Case
	{
		const char* where;
		std::function<s32()> read;
		s32 expected;
	};
	const Case cases[] = {
		{ "enemy's own id", [&] { return target(list(copy), 0); }, enemyCopy },
		{ "a node outside the subtree", [&] { return target(list(copy), 1); }, 30 },
		{ "the clone action's node", [&] { return static_cast<CHXActionCloneSceneNode*>(list(copy)->getAction(2))->Target.NodeId; }, enemyCopy },
		{ "the clone action's list", [&] { return target(static_cast<CHXActionCloneSceneNode*>(list(copy)->getAction(2))->getActions(), 0); }, eyeCopy },
		{ "the head's reference to the enemy", [&] { return target(list(copiedHead), 0); }, enemyCopy },
		{ "the if action's then list", [&] { return target(static_cast<CHXActionIf*>(list(copiedHead)->getAction(1))->getThenActions(), 0); }, eyeCopy },
		{ "the if action's else list", [&] { return target(static_cast<CHXActionIf*>(list(copiedHead)->getAction(1))->getElseActions(), 0); }, headCopy },
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.read(), c.expected) << c.where;
	// The originals keep referring to themselves.
	EXPECT_EQ(target(list(enemy), 0), 20);
	EXPECT_EQ(target(static_cast<CHXActionIf*>(list(head)->getAction(1))->getThenActions(), 0), 22);

	// What the user sees: the copied head's behaviour hides the copy, not the enemy.
	list(copiedHead)->runActions(copiedHead, SceneManager);
	EXPECT_FALSE(copy->isVisible());
	EXPECT_TRUE(enemy->isVisible());
}

TEST_F(ClonedSubtree, ACopyOfWorldGeometryHidesWhatLiesBehindIt)
{
	// A wall to the side, a clickable box straight ahead behind the place the copy goes to,
	// and a box that does not collide beside it.
	CVeskMeshSceneNode* wall = addBox(20, "wall", core::vector3df(40, 0, 20), 10.f);
	CVeskMeshSceneNode* ghost = addBox(21, "ghost", core::vector3df(-40, 0, 20), 10.f, false);
	CVeskMeshSceneNode* target = addBox(22, "target", core::vector3df(0, 0, 40), 4.f, false);
	CVeskMeshSceneNode* beside = addBox(23, "beside", core::vector3df(-20, 0, 40), 4.f, false);
	clickable(target, { logs("click") });
	clickable(beside, { logs("click") });
	CVeskWorldSelector* world = new CVeskWorldSelector(SceneManager);
	for (scene::ISceneNode* node : { (scene::ISceneNode*)wall, (scene::ISceneNode*)ghost })
		world->addNode(node);
	ASSERT_EQ(world->getSelectorCount(), 1u);
	getSceneRuntime(SceneManager)->setWorldSelector(world);
	handWorldSelectorToBehaviours(SceneManager->getRootSceneNode(), world);
	world->drop();
	frameAt(0);
	clickAt(pixelOf(target));
	clickAt(pixelOf(beside));
	EXPECT_EQ(Log, (std::vector<std::string>{ "click@target", "click@beside" }));

	scene::ISceneNode* wallCopy = cloneNode(20, placing(core::vector3df(0, 0, 20)));
	scene::ISceneNode* ghostCopy = cloneNode(21, placing(core::vector3df(-10, 0, 20)));
	EXPECT_TRUE(world->containsNode(wallCopy));
	EXPECT_FALSE(world->containsNode(ghostCopy));
	frameAt(100);
	Log.clear();
	clickAt(pixelOf(target));
	clickAt(pixelOf(beside));
	EXPECT_EQ(Log, (std::vector<std::string>{ "click@beside" }));

	// Deleted, the copy leaves the world again.
	deleteNode(wallCopy, 200);
	EXPECT_EQ(world->getSelectorCount(), 1u);
	Log.clear();
	clickAt(pixelOf(target));
	EXPECT_EQ(Log, (std::vector<std::string>{ "click@target" }));
}
