// Shots on a stopped timer: direct hits along the line, bullets that fly it, and walkers of paths.
#include "format/veskTypeCodes.h"
#include "gameai/CHXActionShoot.h"
#include "gameai/veskGameAIRules.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskPathSceneNode.h"
#include "tests/support/actionTestSupport.h"
#include "tests/support/gameAIFixtures.h"

#include <string>

using namespace irr;
using scene::CVeskAnimatorGameAI;

// Each test starts from GameAILevel's scene plus a camera at z -100 looking toward +Z, so a shot
// taken from the camera runs along the Z axis through actors placed at x 0 and y 0.
class ShootAction : public hxtest::GameAILevel
{
protected:
	void SetUp() override
	{
		hxtest::GameAILevel::SetUp();
		Camera = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, -1, core::vector3df(0, 0, -100),
			core::vector3df(0, 0, 100));
		// The scene root keeps the camera as its child, so Camera stays usable after the test's
		// own reference is dropped.
		Camera->drop();
		SceneManager->setActiveCamera(Camera);
		frameAt(Now);
	}

	//! A cube of edge 10 at position that is an actor with health, standing still.
	scene::ISceneNode* addActor(const core::vector3df& position, s32 health = 100, s32 id = -1)
	{
		scene::ISceneNode* actor = hxtest::addCarriedCube(SceneManager, id, position, 10.f);
		actor->updateAbsolutePosition();
		// The lambda holds health by value and sets EM_PLAYER with that health, the start every
		// actor here shares; tests that want an attacker switch the mode afterwards.
		addAI(actor, [health](CVeskAnimatorGameAI* ai) {
			ai->setMode(CVeskAnimatorGameAI::EM_PLAYER);
			ai->setHealth(health);
		});
		return actor;
	}
	// Works only on nodes that got a game AI through addActor or addAI.
	s32 healthOf(scene::ISceneNode* actor) { return findGameAI(actor)->getHealth(); }
	core::vector3df impactPosition()
	{
		// The shot leaves its impact point in the scene manager's parameters under this name; the
		// kill test expects the struck actor's centre there.
		return SceneManager->getParameters()->getAttributeAsVector3d("BulletPositionImpact");
	}
	//! Shoots from current (the camera when null) and drops the action.
	void shoot(CHXActionShoot* shot, scene::ISceneNode* current = 0)
	{
		// A null current stands for the camera; a ShootFromNodeId set on the shot can still pick
		// another source, as the muzzle tests show.
		shot->execute(current ? current : Camera, SceneManager);
		// The test's reference goes right after execute; the bullet tests show that a flying
		// bullet carries on after this drop.
		shot->drop();
	}

	CVeskCameraSceneNode* Camera = 0;
};

TEST_F(ShootAction, ADirectShotHitsTheFirstActorAlongTheLineWithinRange)
{
	struct SCase
	{
		const char* what;
		f32 wallZ;
		f32 weaponRange;
		s32 nearHealth;
		s32 farHealth;
	};
	// Camera at z -100; the near cube spans z 45 to 55, the far one 95 to 105, and a shot does 10
	// damage. Range 140 ends 5 units short of the near cube's face at 145 units, so nothing is
	// hit. A wall at z -20 shields both. A wall at z 80 stands behind the near cube, which still
	// takes the hit and shields the far one.
	const SCase cases[] = {
		{ "both in range", 0.f, 1000.f, 90, 100 },
		{ "a wall in front of both", -20.f, 1000.f, 100, 100 },
		{ "a wall between them", 80.f, 1000.f, 90, 100 },
		{ "out of range", 0.f, 140.f, 100, 100 },
	};
	for (const SCase& sample : cases)
	{
		scene::ISceneNode* nearActor = addActor(core::vector3df(0, 0, 50));
		scene::ISceneNode* farActor = addActor(core::vector3df(0, 0, 100));
		findGameAI(nearActor)->setWorldSelector(World);
		// A wallZ of 0 means no wall; otherwise a 100 by 100 box 2 units deep spans the line at
		// that Z.
		CVeskMeshSceneNode* wall = sample.wallZ != 0.f
			? addBox(core::vector3df(-50, -50, sample.wallZ), core::vector3df(50, 50, sample.wallZ + 2)) : 0;
		CHXActionShoot* shot = new CHXActionShoot();
		shot->setWeaponRange(sample.weaponRange);
		shoot(shot);
		EXPECT_EQ(healthOf(nearActor), sample.nearHealth) << sample.what;
		EXPECT_EQ(healthOf(farActor), sample.farHealth) << sample.what;
		// Every case removes what it added, so the next one starts with fresh actors at full
		// health.
		nearActor->remove();
		farActor->remove();
		if (wall)
			wall->remove();
	}
}

TEST_F(ShootAction, AHitRecordsWhereItStruckAndAKillRunsTheDieActionsOnly)
{
	// Health 10 and a shot of 10 damage: the single hit brings it to zero, so only the die list
	// runs, never the hit list.
	scene::ISceneNode* actor = addActor(core::vector3df(0, 0, 50), 10);
	int hits = 0, deaths = 0;
	setActions(findGameAI(actor), CVeskAnimatorGameAI::EAL_HIT, hits);
	setActions(findGameAI(actor), CVeskAnimatorGameAI::EAL_DIE, deaths);
	shoot(new CHXActionShoot());
	// The impact is recorded at the actor's centre, z 50, not at its face at z 45.
	EXPECT_TRUE(impactPosition().equals(core::vector3df(0, 0, 50), 0.01f));
	EXPECT_EQ(hits, 0);
	EXPECT_EQ(deaths, 1);
	EXPECT_FALSE(findGameAI(actor)->isAlive());
	shoot(new CHXActionShoot());
	EXPECT_EQ(deaths, 1) << "the dead are not hit again";
}

TEST_F(ShootAction, AnAttackShootsAlongTheCharactersLineAndAKeyPressFromTheCamera)
{
	// The attacked actor stands 60 units along +Z from the enemy, on the attacker's line; inView
	// is on the camera's line, so the two health checks tell which line a shot took.
	scene::ISceneNode* enemy = addActor(core::vector3df(200, 0, 0));
	scene::ISceneNode* attacked = addActor(core::vector3df(200, 0, 60));
	scene::ISceneNode* inView = addActor(core::vector3df(0, 0, 60));
	CVeskAnimatorGameAI* ai = findGameAI(enemy);
	CHXActionHandler* attack = hxtest::listOf(new CHXActionShoot());
	// The test gives up its references once the handler, and then the AI, hold them.
	attack->getAction(0)->drop();
	ai->setActions(CVeskAnimatorGameAI::EAL_ATTACK, attack);
	attack->drop();

	// The enemy stays in EM_STAND_STILL only while the frames run; it is back in EM_PLAYER before
	// the direct execute below, which then runs outside any attack.
	ai->setMode(CVeskAnimatorGameAI::EM_STAND_STILL);
	frames(40, 20);
	ai->setMode(CVeskAnimatorGameAI::EM_PLAYER);
	EXPECT_EQ(healthOf(attacked), 90) << "along the attacker's line";
	EXPECT_EQ(healthOf(inView), 100);

	// The same action, run directly from the enemy, now fires along the camera's line: inView
	// drops to 90 while attacked keeps its 90.
	ai->getActionOfType(EHAT_SHOOT)->execute(enemy, SceneManager);
	EXPECT_EQ(healthOf(inView), 90) << "outside an attack the camera shoots";
	EXPECT_EQ(healthOf(attacked), 90);
}

TEST_F(ShootAction, ACharacterOnTheSceneRootTakesNoPart)
{
	scene::ISceneNode* root = SceneManager->getRootSceneNode();
	// Id 70 lets the later shot name the root as its source node.
	root->setID(70);
	int deaths = 0;
	CVeskAnimatorGameAI* onRoot = addAI(root, [&](CVeskAnimatorGameAI* ai) {
		ai->setHealth(1);
		setActions(ai, CVeskAnimatorGameAI::EAL_DIE, deaths);
	});
	scene::ISceneNode* enemy = addActor(core::vector3df(0, 0, 300));
	findGameAI(enemy)->setMode(CVeskAnimatorGameAI::EM_STAND_STILL);
	scene::ISceneNode* inView = addActor(core::vector3df(0, 0, 50));
	frames(20, 100);
	// The AI on the root counts as not alive after the frames, although its health was set to 1.
	EXPECT_FALSE(onRoot->isAlive());
	EXPECT_EQ(findGameAI(enemy)->getState(), CVeskAnimatorGameAI::ES_IDLE) << "the root is no target";
	CHXActionShoot* shot = new CHXActionShoot();
	shot->ShootFromNodeId = 70;
	// Naming the root as source and passing it as current still gives a camera shot, which strikes
	// the actor at z 50.
	shoot(shot, root);
	EXPECT_EQ(healthOf(inView), 90) << "the camera shoots for the root";
	// Damage 5 against health 1 still runs no die actions on the root's AI.
	onRoot->takeDamage(5, root);
	EXPECT_EQ(deaths, 0);
}

TEST_F(ShootAction, AShotFromANodeLeavesItsMuzzleAlongItsTurnedXAxis)
{
	// Node id 5 is the muzzle that the shots below name through ShootFromNodeId.
	scene::ISceneNode* gun = SceneManager->addEmptySceneNode(0, 5);
	gun->setPosition(core::vector3df(0, 0, 0));
	// Turned -90 degrees about Y, the node's X axis points along +Z, toward ahead and away from
	// aside.
	gun->setRotation(core::vector3df(0, -90, 0));
	gun->updateAbsolutePosition();
	scene::ISceneNode* ahead = addActor(core::vector3df(0, 0, 50));
	scene::ISceneNode* aside = addActor(core::vector3df(50, 0, 0));
	CHXActionShoot* shot = new CHXActionShoot();
	shot->ShootFromNodeId = 5;
	// ShootFromNodeId picks the gun over the camera that shoot passes as current.
	shoot(shot);
	EXPECT_EQ(healthOf(ahead), 90) << "the node's X axis turned -90 degrees about Y points along +Z";
	EXPECT_EQ(healthOf(aside), 100);
	shot = new CHXActionShoot();
	shot->ShootFromNodeId = 5;
	// An extra 90 degrees about Y undoes the node's turn, so the shot leaves along +X and strikes
	// aside at x 50.
	shot->AdditionalShootRotation = core::vector3df(0, 90, 0);
	shoot(shot);
	EXPECT_EQ(healthOf(aside), 90);
}

TEST_F(ShootAction, AGunAimedAtTheCameraTargetHitsWhatTheCameraLooksAt)
{
	scene::ISceneNode* gun = SceneManager->addEmptySceneNode(0, 5);
	// At x 60 and unturned, the gun's X axis points along +X, past the actor at x 0.
	gun->setPosition(core::vector3df(60, 0, 0));
	gun->updateAbsolutePosition();
	scene::ISceneNode* looked = addActor(core::vector3df(0, 0, 50));
	// The same gun fires twice; only the shot aimed at the camera's target reaches the actor on
	// the camera's line, taking its health from 100 to 90.
	for (const bool toCameraTarget : { false, true })
	{
		CHXActionShoot* shot = new CHXActionShoot();
		shot->ShootFromNodeId = 5;
		shot->ShootToCameraTarget = toCameraTarget;
		shoot(shot);
		EXPECT_EQ(healthOf(looked), toCameraTarget ? 90 : 100) << toCameraTarget;
	}
}

TEST_F(ShootAction, EditorPropertiesGoOutAndComeBack)
{
	// The nodes are named because the source node is written out by name and read back as an id.
	SceneManager->addEmptySceneNode(0, 5)->setName("Gun");
	SceneManager->addEmptySceneNode(0, 6)->setName("Ball");
	CHXActionShoot* shot = new CHXActionShoot();
	shot->ShootType = CHXActionShoot::EST_BULLET;
	shot->BulletNodeId = 6;
	shot->BulletSpeed = 0.5f;
	shot->setDamage(33);
	shot->setWeaponRange(250.f);
	shot->ShootFromNodeId = 5;
	shot->AdditionalShootRotation = core::vector3df(0, 45, 0);
	shot->ShootPositionDisplacement = core::vector3df(1, 2, 3);
	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes(Device->getVideoDriver());
	shot->serializeAttributes(attributes, SceneManager);
	// The source node is written as the name of node 5, not as its number.
	EXPECT_STREQ(attributes->getAttributeAsString("Shoot from which SceneNode").c_str(), "Gun");
	CHXActionShoot* read = new CHXActionShoot();
	read->deserializeAttributes(attributes, SceneManager);
	EXPECT_EQ(read->ShootType, CHXActionShoot::EST_BULLET);
	EXPECT_EQ(read->BulletNodeId, 6);
	EXPECT_FLOAT_EQ(read->BulletSpeed, 0.5f);
	EXPECT_EQ(read->getDamage(), 33);
	EXPECT_FLOAT_EQ(read->getWeaponRange(), 250.f);
	EXPECT_EQ(read->ShootFromNodeId, 5);
	EXPECT_EQ(read->AdditionalShootRotation, core::vector3df(0, 45, 0));
	EXPECT_EQ(read->ShootPositionDisplacement, core::vector3df(1, 2, 3));
	// After clearing, the attributes hold only the placeholder text and an oversized range: 1e30
	// must be read back as 1000.
	attributes->clear();
	attributes->addString("Shoot from which SceneNode", "[the current AI or camera]");
	attributes->addFloat("WeaponRange", 1e30f);
	read->deserializeAttributes(attributes, SceneManager);
	// The placeholder text reads back as -1, meaning no source node.
	EXPECT_EQ(read->ShootFromNodeId, -1);
	EXPECT_FLOAT_EQ(read->getWeaponRange(), 1000.f) << "an unusable range";
	attributes->drop();
	read->drop();
	shot->drop();
}

TEST_F(ShootAction, ABulletFliesAtItsSpeedHitsOnceRunsItsImpactListAndIsDeleted)
{
	struct SCase
	{
		f32 speed;
		u32 msTo20;
	};
	// Speed 0.1 covers 20 units in 200 ms (0.1 × 200); speed 0 is expected to cover the same 20
	// units in 20 ms.
	const SCase cases[] = { { 0.1f, 200 }, { 0.f, 20 } };
	for (const SCase& sample : cases)
	{
		// Cube id 77, far off the line at y -500, is the node the bullet names.
		scene::ISceneNode* model = hxtest::addCarriedCube(SceneManager, 77, core::vector3df(0, -500, 0), 2.f);
		scene::ISceneNode* target = addActor(core::vector3df(0, 0, 100));
		// The bullet is the only node expected to join the root's children, so counting them finds
		// it and later shows it gone.
		const u32 childrenBefore = SceneManager->getRootSceneNode()->getChildren().size();
		int impacts = 0;
		CHXActionShoot* shot = new CHXActionShoot();
		shot->ShootType = CHXActionShoot::EST_BULLET;
		shot->BulletNodeId = 77;
		shot->BulletSpeed = sample.speed;
		CHXActionHandler* impact = countingList(impacts);
		shot->setImpactActions(impact);
		impact->drop();
		shoot(shot);
		ASSERT_EQ(SceneManager->getRootSceneNode()->getChildren().size(), childrenBefore + 1);
		// The newest child of the root is the bullet, which gets id -1 rather than the model's 77.
		scene::ISceneNode* bullet = SceneManager->getRootSceneNode()->getChildren().getLast().operator*();
		EXPECT_EQ(bullet->getID(), -1);

		frameAt(Now + sample.msTo20);
		// From the camera at z -100, 20 units along +Z is z -80.
		EXPECT_NEAR(bullet->getAbsolutePosition().Z, -80.f, 0.5f) << "20 units from the camera";
		// Further frames at the same step run until the bullet leaves the root, with 200 frames as
		// the bound in case it never does.
		for (int frame = 0; frame < 200 && SceneManager->getRootSceneNode()->getChildren().size() > childrenBefore; ++frame)
			frameAt(Now + sample.msTo20);
		EXPECT_EQ(SceneManager->getRootSceneNode()->getChildren().size(), childrenBefore) << "the bullet is gone";
		// One hit does 10 damage, and the impact list runs exactly once.
		EXPECT_EQ(healthOf(target), 90);
		EXPECT_EQ(impacts, 1);
		target->remove();
		model->remove();
	}
}

TEST_F(ShootAction, AShooterDeletedWhileItsBulletFliesDoesNotDangle)
{
	// This is the model for the bullet, far off any line of fire.
	hxtest::addCarriedCube(SceneManager, 77, core::vector3df(0, -500, 0), 2.f);
	scene::ISceneNode* gun = addActor(core::vector3df(0, 0, 0), 100, 5);
	// The gun actor turns to face +Z, toward the target at z 200.
	gun->setRotation(core::vector3df(0, -90, 0));
	gun->updateAbsolutePosition();
	scene::ISceneNode* target = addActor(core::vector3df(0, 0, 200));
	CHXActionShoot* shot = new CHXActionShoot();
	shot->ShootType = CHXActionShoot::EST_BULLET;
	shot->BulletNodeId = 77;
	shot->ShootFromNodeId = 5;
	shoot(shot, gun);
	frameAt(Now + 100);
	// The gun goes 100 ms into the flight; the bullet keeps flying and still does its 10 damage to
	// the target.
	gun->remove();
	frames(40, 100);
	EXPECT_EQ(healthOf(target), 90);
}

TEST_F(ShootAction, AWalkerOfAPathHeadsForItsPointsInTurnAndForTheOriginWithoutOne)
{
	// Path node id 9 sits at z 100, so its points (0,0,0) and (200,0,0) lie at (0,0,100) and
	// (200,0,100) in the world.
	CVeskPathSceneNode* path = new CVeskPathSceneNode(SceneManager->getRootSceneNode(), SceneManager, 9,
		core::vector3df(0, 0, 100));
	core::array<core::vector3df> points;
	points.push_back(core::vector3df(0, 0, 0));
	points.push_back(core::vector3df(200, 0, 0));
	path->setPoints(points);
	path->updateAbsolutePosition();
	path->drop();

	struct SCase
	{
		s32 pathId;
		std::vector<core::vector3df> goals;
		bool walksOn;
	};
	// With path 9 the walker heads for the first point, then the second, then the first again, and
	// walks on. Id 3 names no path, so the walker heads once for the origin and stops.
	const SCase cases[] = {
		{ 9, { core::vector3df(0, 0, 100), core::vector3df(200, 0, 100), core::vector3df(0, 0, 100) }, true },
		{ 3, { core::vector3df(0, 0, 0) }, false },
	};
	for (const SCase& sample : cases)
	{
		scene::ISceneNode* walker = hxtest::addCarriedCube(SceneManager, -1, core::vector3df(100, 0, 50), 10.f);
		CVeskAnimatorGameAI* ai = addAI(walker, [&](CVeskAnimatorGameAI* ai) {
			ai->setMode(CVeskAnimatorGameAI::EM_WALK_PATH);
			ai->setPathNodeId(sample.pathId);
			ai->setMovementSpeed(1000.f);
			ai->setAttacksActorsWithTags("");
		});
		std::vector<core::vector3df> goals;
		// This records each new target the walker moves toward. It stops after 30 frames, or once
		// it has seen one more goal than expected.
		for (int frame = 0; frame < 30 && goals.size() < sample.goals.size() + 1; ++frame)
		{
			frameAt(Now + 100);
			if (ai->getState() == CVeskAnimatorGameAI::ES_MOVING
				&& (goals.empty() || !goals.back().equals(ai->getTargetPosition())))
				goals.push_back(ai->getTargetPosition());
		}
		// A goal beyond the expected list shows that the walker kept going.
		EXPECT_EQ(goals.size() > sample.goals.size(), sample.walksOn) << sample.pathId;
		ASSERT_GE(goals.size(), sample.goals.size()) << sample.pathId;
		for (size_t i = 0; i < goals.size() && i < sample.goals.size(); ++i)
			EXPECT_TRUE(goals[i].equals(sample.goals[i])) << sample.pathId << " goal " << i;
		walker->remove();
	}
}
