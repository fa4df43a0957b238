// The visitor's weapon: F or the left mouse button shoots a glowing bullet from the eyes to
// where the view points. A bullet that touches an enemy takes its damage from the enemy.
#include "arenaParts.h"
#include "demoActions.h"
#include "demoNodes.h"
#include "demoTextures.h"

#include "document/CVeskDocument.h"
#include "gameai/CHXActionShoot.h"

using namespace irr;

namespace
{

const s32 BULLET_ID = 380;

//! Two shots bring an enemy down.
const s32 SHOT_DAMAGE = 20;

//! A shot of a bullet from the active camera along its view.
IHXAction* makeShotAction()
{
	CHXActionShoot* shot = new CHXActionShoot();
	shot->ShootType = CHXActionShoot::EST_BULLET;
	shot->BulletNodeId = BULLET_ID;
	// Units per millisecond: slow enough to watch, and well under an enemy's width a frame, so none
	// is missed.
	shot->BulletSpeed = 0.05f;
	shot->Damage = SHOT_DAMAGE;
	shot->setWeaponRange(90.f);
	return shot;
}

} // end anonymous namespace

void addBulletModel(CVeskDocument* document, scene::ISceneManager* sceneManager, s32 id, const char* name,
	video::SColor colour, f32 size)
{
	const core::stringc textureName = core::stringc("#arena-") + name + ".png";
	addGlow(sceneManager, id, core::vector3df(0, -10.f, 0), size, embedTexture(document, textureName.c_str(),
		createGlowImage(document->getDevice()->getVideoDriver(), colour)));
	scene::ISceneNode* bullet = sceneManager->getSceneNodeFromId(id);
	bullet->setName(name);
	bullet->setVisible(false);
}

void addVisitorWeapon(CVeskDocument* document, scene::ISceneNode* camera)
{
	addBulletModel(document, camera->getSceneManager(), BULLET_ID, "bullet", video::SColor(255, 255, 240, 140), 0.8f);
	addKeyTrigger(camera, KEY_KEY_F, makeList({ makeShotAction() }));
	addKeyTrigger(camera, KEY_LBUTTON, makeList({ makeShotAction() }));
}
