#ifndef HX_C_HX_ACTION_SHOOT_H
#define HX_C_HX_ACTION_SHOOT_H

#include "actions/IHXAction.h"

#include <irrArray.h>
#include <line3d.h>

class IHXActionHandler;

//! Shoots along a line that comes from the attacking game character, from a chosen node or
//! from the camera: either a direct hit on the first living actor along it, or a copy of a
//! bullet node that flies along it and hits what it touches.
class CHXActionShoot : public IHXAction
{
public:
	enum EShootType
	{
		EST_DIRECT = 0,
		EST_BULLET
	};

	CHXActionShoot();
	~CHXActionShoot() override;

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void serializeAttributes(irr::io::IAttributes* out, irr::scene::ISceneManager* sceneManager) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::scene::ISceneManager* sceneManager) override;
	void replaceSceneNodeId(irr::s32 oldId, irr::s32 newId) override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	irr::s32 getDamage() const { return Damage; }
	void setDamage(irr::s32 damage) { Damage = damage; }
	irr::f32 getWeaponRange() const { return WeaponRange; }
	//! A range that is no finite number within 1e7 becomes 1000, with a log line.
	void setWeaponRange(irr::f32 range);
	IHXActionHandler* getImpactActions() const { return ImpactActions; }
	//! Replaces the list run where a bullet hits (grabbing the new one, which may be null).
	void setImpactActions(IHXActionHandler* actions);

	irr::s32 ShootType;
	irr::s32 Damage;
	//! Units per millisecond.
	irr::f32 BulletSpeed;
	irr::s32 BulletNodeId;
	irr::f32 WeaponRange;
	//! -1: the attacking character, or else the camera.
	irr::s32 ShootFromNodeId;
	bool ShootToCameraTarget;
	irr::core::vector3df AdditionalShootRotation;
	//! The muzzle in the shooting node's space.
	irr::core::vector3df ShootPositionDisplacement;

private:
	//! The shooter (null when nobody can shoot) and the line it shoots along, weaponRange long.
	irr::scene::ISceneNode* aim(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager,
		const irr::core::array<irr::scene::ISceneNode*>& actors, irr::core::line3df& line) const;
	//! Shortens line to the first world triangle along it that is not the shooter's own.
	void clipToWorld(irr::scene::ISceneManager* sceneManager, const irr::core::array<irr::scene::ISceneNode*>& actors,
		irr::scene::ISceneNode* shooter, irr::core::line3df& line) const;
	//! The first living actor other than shooter along line, which is shortened to it; or null.
	irr::scene::ISceneNode* findHitActor(irr::scene::ISceneManager* sceneManager,
		const irr::core::array<irr::scene::ISceneNode*>& actors, irr::scene::ISceneNode* shooter, irr::core::line3df& line) const;
	//! A copy of the bullet node that flies along line and hits for shooter.
	void shootBullet(irr::scene::ISceneManager* sceneManager, irr::scene::ISceneNode* shooter, const irr::core::line3df& line);

	IHXActionHandler* ImpactActions;
};

#endif
