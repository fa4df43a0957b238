// Game characters in a real player: read from the document, bound to "#" variables, and shot
// while their die actions delete them or leave or rebuild their scene.
#include "actions/CHXActionDeleteSceneNode.h"
#include "actions/CHXActionHandler.h"
#include "actions/CHXActionReloadScene.h"
#include "actions/CHXActionSwitchToScene.h"
#include "actions/IHXVariable.h"
#include "behaviours/CVeskAnimatorOnClick.h"
#include "document/CVeskDocument.h"
#include "format/veskTypeCodes.h"
#include "gameai/CHXActionShoot.h"
#include "gameai/CVeskAnimatorGameAI.h"
#include "gameai/veskGameAIRules.h"
#include "player/CPlayer.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"
#include "tests/support/actionTestSupport.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace irr;
using scene::CVeskAnimatorGameAI;

namespace
{

// Ids that let the tests find the enemy and the gun again after the player has read the document.
const s32 ENEMY_ID = 60;
const s32 GUN_ID = 61;

//! A list holding action (which it grabs) and nothing else; one reference for the caller.
CHXActionHandler* listHolding(IHXAction* action)
{
	CHXActionHandler* list = hxtest::listOf(action);
	// The list holds its own reference, so this drop leaves the list as the only owner of the
	// action.
	action->drop();
	return list;
}

//! Gives ai's list which one action (which it takes over).
void setOnlyAction(CVeskAnimatorGameAI* ai, CVeskAnimatorGameAI::EActionList which, IHXAction* action)
{
	CHXActionHandler* list = listHolding(action);
	// setActions keeps the list, and the drop below leaves the ai as its owner.
	ai->setActions(which, list);
	list->drop();
}

//! A standing character named name on a cube at position, set up by configure.
void addCharacterCube(scene::ISceneManager* manager, s32 id, const char* name, const core::vector3df& position,
	const std::function<void(CVeskAnimatorGameAI*)>& configure)
{
	CVeskMeshSceneNode* cube = hxtest::addCarriedCube(manager, id, position, 10.f);
	cube->setName(name);
	CVeskAnimatorGameAI* ai = new CVeskAnimatorGameAI(manager);
	// The mode is set before configure runs, so configure sees an ai already in EM_PLAYER mode.
	ai->setMode(CVeskAnimatorGameAI::EM_PLAYER);
	configure(ai);
	// The cube holds the ai after addAnimator, so the local reference is dropped.
	cube->addAnimator(ai);
	ai->drop();
}

class PlayerGame : public ::testing::Test
{
protected:
	void start(const std::function<void(CVesk3DScene*)>& furnishHall)
	{
		// Called from each test body rather than from SetUp, so every test furnishes its own hall.
		Path = hxtest::publishTwoScenes(Folder, furnishHall);
		Player = hxtest::startPlayer(Path, false);
		// This ASSERT leaves only start itself, not the test, so the test should not go on using a
		// null document.
		ASSERT_NE(Player->getDocument(), nullptr);
	}
	void TearDown() override { delete Player; }

	scene::ISceneManager* hall() { return Player->getDocument()->getScene(0)->getSceneManager(); }
	s32 readInt(const char* name)
	{
		IHXVariable* variable = Player->getVariable(name, false);
		// Returns -12345 when the player has no such variable. That keeps a missing variable apart
		// from the 0 that a node without a character reads.
		const s32 value = variable ? variable->getValueAsInt() : -12345;
		if (variable)
			variable->drop();
		return value;
	}
	void write(const char* name, f32 value)
	{
		IHXVariable* variable = Player->getVariable(name, false);
		ASSERT_NE(variable, nullptr) << name;
		variable->setValueAsFloat(value);
		// The player applies the new value to the node only when told through variableChanged.
		Player->variableChanged(variable);
		variable->drop();
	}

	hxtest::TempFolder Folder;
	std::string Path;
	CPlayer* Player = nullptr;
};

} // end anonymous namespace

TEST_F(PlayerGame, HealthDamageAndSpeedOfACharacterAreVariables)
{
	start([](CVesk3DScene* scene) {
		scene::ISceneManager* manager = scene->getSceneManager();
		addCharacterCube(manager, ENEMY_ID, "Enemy", core::vector3df(0, 0, 40), [](CVeskAnimatorGameAI* ai) {
			// The ai's own attack shot keeps its default damage. The click behaviour below carries
			// a second shot with damage 7.
			setOnlyAction(ai, CVeskAnimatorGameAI::EAL_ATTACK, new CHXActionShoot());
		});
		scene::ISceneNode* enemy = manager->getSceneNodeFromId(ENEMY_ID);
		scene::CVeskAnimatorOnClick* click = new scene::CVeskAnimatorOnClick(manager);
		CHXActionShoot* clickShot = new CHXActionShoot();
		clickShot->setDamage(7);
		CHXActionHandler* clicked = listHolding(clickShot);
		click->setActions(clicked);
		clicked->drop();
		enemy->addAnimator(click);
		click->drop();
		// Plain is a cube with no game ai.
		hxtest::addCarriedCube(manager, -1, core::vector3df(50, 0, 0), 1.f)->setName("Plain");
	});
	scene::ISceneNode* enemy = hall()->getSceneNodeFromId(ENEMY_ID);
	ASSERT_NE(enemy, nullptr);
	CVeskAnimatorGameAI* ai = findGameAI(enemy);
	ASSERT_NE(ai, nullptr) << "read from the document";

	EXPECT_EQ(readInt("#Enemy.health"), 100);
	// A value above the current health is simply set: 100 becomes 120. Writing 90 lowers it, and
	// writing -5 from 90 is taken as damage that kills.
	write("#Enemy.health", 120);
	EXPECT_EQ(ai->getHealth(), 120) << "more health is set";
	write("#Enemy.health", 90);
	EXPECT_EQ(ai->getHealth(), 90);
	write("#Enemy.health", -5);
	EXPECT_FALSE(ai->isAlive()) << "less is damage, which may kill";
	EXPECT_EQ(ai->getState(), CVeskAnimatorGameAI::ES_DEAD);

	// Reads 7 from the click shot, not the default of the attack shot. Writing 25 then changes
	// both shots.
	EXPECT_EQ(readInt("#Enemy.damage"), 7) << "the last shot found among the behaviours";
	write("#Enemy.damage", 25);
	EXPECT_EQ(dynamic_cast<CHXActionShoot*>(ai->getActionOfType(EHAT_SHOOT))->getDamage(), 25);
	EXPECT_EQ(readInt("#Enemy.damage"), 25) << "every shot took it";

	EXPECT_EQ(readInt("#Enemy.movementspeed"), 50);
	// Written as a float and read back with getMovementSpeed, because readInt would drop the .5.
	write("#Enemy.movementspeed", 80.5f);
	EXPECT_FLOAT_EQ(ai->getMovementSpeed(), 80.5f);

	// A node without an ai reads 0 for both values, and a write to it leaves the value at 0.
	EXPECT_EQ(readInt("#Plain.health"), 0) << "no character";
	EXPECT_EQ(readInt("#Plain.damage"), 0);
	write("#Plain.health", 10);
	EXPECT_EQ(readInt("#Plain.health"), 0);
}

TEST_F(PlayerGame, ADieActionMayDeleteTheDyingNode)
{
	start([](CVesk3DScene* scene) {
		addCharacterCube(scene->getSceneManager(), ENEMY_ID, "Enemy", core::vector3df(0, 0, 40), [](CVeskAnimatorGameAI* ai) {
			CHXActionDeleteSceneNode* deletion = new CHXActionDeleteSceneNode();
			// The deletion targets the node the action runs on, which here is the dying enemy
			// itself.
			deletion->Target.UseCurrentNode = true;
			setOnlyAction(ai, CVeskAnimatorGameAI::EAL_DIE, deletion);
		});
	});
	// Health 0 kills the enemy, which starts the die action.
	write("#Enemy.health", 0);
	// Three frames give the die action and the deletion time to take effect.
	for (int frame = 0; frame < 3; ++frame)
		Player->drawFrame();
	EXPECT_EQ(hall()->getSceneNodeFromId(ENEMY_ID), nullptr);
}

TEST_F(PlayerGame, AShotThatKillsAnActorWhoseDeathLeavesOrRebuildsTheSceneEndsCleanly)
{
	for (const bool reload : { false, true })
	{
		// The first pass deletes a null Player. Setting it to null keeps TearDown from deleting it
		// twice if start fails.
		delete Player;
		Player = nullptr;
		start([reload](CVesk3DScene* scene) {
			scene::ISceneManager* manager = scene->getSceneManager();
			CVeskMeshSceneNode* gun = hxtest::addCarriedCube(manager, GUN_ID, core::vector3df(0, 0, 0), 2.f);
			// The test expects a shot from this rotated gun to hit the enemy at (0, 0, 40).
			gun->setRotation(core::vector3df(0, -90, 0));
			addCharacterCube(manager, ENEMY_ID, "Enemy", core::vector3df(0, 0, 40), [reload](CVeskAnimatorGameAI* ai) {
				// Health 10 is expected to let a single shot kill.
				ai->setHealth(10);
				IHXAction* leave = 0;
				if (reload)
				{
					CHXActionReloadScene* again = new CHXActionReloadScene();
					again->SceneName = "Hall";
					leave = again;
				}
				else
				{
					CHXActionSwitchToScene* away = new CHXActionSwitchToScene();
					away->SceneName = "Yard";
					leave = away;
				}
				setOnlyAction(ai, CVeskAnimatorGameAI::EAL_DIE, leave);
			});
		});
		// One frame before the shot puts the loaded scene in place.
		Player->drawFrame();
		scene::ISceneNode* gun = hall()->getSceneNodeFromId(GUN_ID);
		ASSERT_NE(gun, nullptr);
		CHXActionShoot* shot = new CHXActionShoot();
		// The shot starts from the gun node and is run at once, outside any event.
		shot->ShootFromNodeId = GUN_ID;
		shot->execute(gun, hall());
		shot->drop();
		for (int frame = 0; frame < 3; ++frame)
			Player->drawFrame();
		// A reload keeps the hall current, while a switch makes the yard current.
		EXPECT_EQ(Player->getCurrentSceneManager() == hall(), reload) << reload;
		if (reload)
		{
			scene::ISceneNode* rebuilt = hall()->getSceneNodeFromId(ENEMY_ID);
			ASSERT_NE(rebuilt, nullptr);
			// The rebuilt enemy comes from the document with its full health, not from the killed
			// one.
			EXPECT_TRUE(findGameAI(rebuilt)->isAlive()) << "the rebuilt scene has a living enemy";
		}
	}
}
