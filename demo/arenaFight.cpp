// The arena's fight: two enemies patrol around their homes, notice the visitor, chase and face
// them and, in range and in sight, shoot red sparks; the visitor is an actor of the game too,
// whose health the sparks take. An enemy that dies adds to the score.
#include "arenaParts.h"
#include "demoActions.h"
#include "demoCharacter.h"
#include "demoMeshes.h"

#include "actions/CHXActionHandler.h"
#include "characters/CVeskAnimatorCollisionResponse.h"
#include "document/CVeskDocument.h"
#include "gameai/CHXActionShoot.h"
#include "gameai/CVeskAnimatorGameAI.h"
#include "scene/CVeskAnimatedMeshSceneNode.h"

using namespace irr;

namespace
{

//! The figure is about 1.9 units tall; the arena is built for one twice that.
const f32 ENEMY_SCALE = 2.f;
const s32 ENEMY_HEALTH = 40;
const s32 ENEMY_DAMAGE = 5;
//! Beyond the distance at which enemies notice the visitor: whoever they see, they shoot.
const f32 ENEMY_REACH = 40.f;
const s32 VISITOR_HEALTH = 100;

struct SEnemy
{
	s32 Id;
	const char* Name;
	core::vector3df Home;
	f32 Facing;
};

//! Behind the cover on the far side, facing the visitor's start.
const SEnemy ENEMIES[] = { { ARENA_FIRST_ENEMY_ID, "enemy1", { -14.f, 0.f, 24.f }, 180.f },
	{ ARENA_FIRST_ENEMY_ID + 1, "enemy2", { 14.f, 0.f, 26.f }, 180.f } };

const s32 ENEMY_BULLET_ID = 381;

//! A red spark shot along the line from the attacking enemy to the visitor; slow enough that a
//! quick visitor steps aside.
IHXAction* makeStrikeAction()
{
	CHXActionShoot* strike = new CHXActionShoot();
	strike->ShootType = CHXActionShoot::EST_BULLET;
	strike->BulletNodeId = ENEMY_BULLET_ID;
	strike->BulletSpeed = 0.03f;
	strike->Damage = ENEMY_DAMAGE;
	strike->setWeaponRange(ENEMY_REACH);
	return strike;
}

void setActions(scene::CVeskAnimatorGameAI* actor, scene::CVeskAnimatorGameAI::EActionList which, CHXActionHandler* list)
{
	actor->setActions(which, list);
	list->drop();
}

void addEnemy(scene::ISceneManager* sceneManager, scene::ISkinnedMesh* figure, const SEnemy& enemy)
{
	CVeskAnimatedMeshSceneNode* node = new CVeskAnimatedMeshSceneNode(sceneManager->getRootSceneNode(), sceneManager,
		enemy.Id, enemy.Home, core::vector3df(0, enemy.Facing, 0), core::vector3df(ENEMY_SCALE, ENEMY_SCALE, ENEMY_SCALE));
	node->setName(enemy.Name);
	node->setMesh(figure);
	node->setAnimationName("stand");
	// The arena's light is too faint to show the figure's colours; they show as they are.
	node->setMaterialFlag(video::EMF_LIGHTING, false);

	// Feet at the node's origin; walls and cover stop the enemy as they stop the visitor.
	const core::vector3df ellipsoid(0.6f * ENEMY_SCALE, 0.96f * ENEMY_SCALE, 0.6f * ENEMY_SCALE);
	scene::CVeskAnimatorCollisionResponse* response = new scene::CVeskAnimatorCollisionResponse(sceneManager, 0, 0,
		ellipsoid, core::vector3df(0, -ellipsoid.Y, 0));
	node->addAnimator(response);
	response->drop();

	scene::CVeskAnimatorGameAI* actor = new scene::CVeskAnimatorGameAI(sceneManager);
	actor->setMode(scene::CVeskAnimatorGameAI::EM_PATROL);
	actor->setMovementSpeed(6.f);
	actor->setActivationRadius(30.f);
	actor->setHealth(ENEMY_HEALTH);
	actor->setTags("enemy");
	actor->setAttacksActorsWithTags(ARENA_VISITOR_TAG);
	actor->setPatrolRadius(16.f);
	actor->setPatrolWaitTimeMs(3000);
	actor->setAnimationName(scene::CVeskAnimatorGameAI::ES_IDLE, "stand");
	actor->setAnimationName(scene::CVeskAnimatorGameAI::ES_MOVING, "walk");
	actor->setAnimationName(scene::CVeskAnimatorGameAI::ES_ATTACKING, "attack");
	actor->setAnimationName(scene::CVeskAnimatorGameAI::ES_DEAD, "die");
	setActions(actor, scene::CVeskAnimatorGameAI::EAL_ATTACK, makeList({ makeStrikeAction() }));
	setActions(actor, scene::CVeskAnimatorGameAI::EAL_DIE,
		makeList({ makeAddAction("score", ARENA_POINTS_PER_ENEMY), makeOverlayTextAction(ARENA_SCORE_PANEL_ID, ARENA_SCORE_TEXT) }));
	node->addAnimator(actor);
	actor->drop();
	node->drop();
}

} // end anonymous namespace

void addArenaEnemies(CVeskDocument* document, scene::ISceneManager* sceneManager)
{
	addBulletModel(document, sceneManager, ENEMY_BULLET_ID, "spark", video::SColor(255, 255, 90, 60), 0.6f);

	const char* const meshName = "#arena-fighter.b3d";
	scene::ISkinnedMesh* figure = createDemoFighterMesh(sceneManager, 0);
	// The document names a node's mesh by its name in the mesh cache.
	sceneManager->getMeshCache()->addMesh(meshName, figure);
	embedSkinnedMesh(document, meshName, figure);
	for (const SEnemy& enemy : ENEMIES)
		addEnemy(sceneManager, figure, enemy);
	figure->drop();
}

void makeVisitorAnActor(scene::ISceneNode* camera)
{
	scene::CVeskAnimatorGameAI* actor = new scene::CVeskAnimatorGameAI(camera->getSceneManager());
	actor->setMode(scene::CVeskAnimatorGameAI::EM_PLAYER);
	actor->setHealth(VISITOR_HEALTH);
	actor->setTags(ARENA_VISITOR_TAG);
	actor->setAttacksActorsWithTags("");
	const core::stringc healthVariable = core::stringc("#") + ARENA_VISITOR_NAME + ".health";
	setActions(actor, scene::CVeskAnimatorGameAI::EAL_HIT,
		makeList({ makeOverlayTextAction(ARENA_HEALTH_PANEL_ID, ARENA_HEALTH_TEXT) }));
	// Struck down, the visitor stands up again at full health.
	setActions(actor, scene::CVeskAnimatorGameAI::EAL_DIE,
		makeList({ makeSetAction(healthVariable.c_str(), core::stringc(VISITOR_HEALTH).c_str()),
			makeOverlayTextAction(ARENA_HEALTH_PANEL_ID, ARENA_HEALTH_TEXT) }));
	camera->addAnimator(actor);
	actor->drop();
}
