#ifndef HX_C_BULLET_BODY_H
#define HX_C_BULLET_BODY_H

#include "physics/IBody.h"

class btRigidBody;

namespace irr
{
namespace physics
{

class CBulletPhysicsSimulation;

//! A Bullet rigid body with its shape and motion state. It belongs to the world of its
//! simulation until it leaves it (removed from the simulation, or the simulation goes); after
//! that it answers the defaults and keeps no pointer into Bullet.
class CBulletBody : public IBody
{
public:
	//! Takes over rigidBody with its shape and motion state; sets its user pointer to this.
	CBulletBody(CBulletPhysicsSimulation* simulation, btRigidBody* rigidBody, s32 shapeType);
	~CBulletBody() override;

	core::vector3df getPosition() const override;
	core::vector3df getRotation() const override;
	core::matrix4 getTransformation() const override;
	s32 getShapeType() const override { return ShapeType; }
	void setPosition(const core::vector3df& position) override;
	void setLinearVelocity(const core::vector3df& v) override;
	core::vector3df getLinearVelocity() const override;
	u32 getLastImpactTime() const override { return LastImpactTime; }
	void setLastImpactTime(u32 timeMs) override { LastImpactTime = timeMs; }
	void setImpactForce(f32 force) override { ImpactForce = force; }
	f32 getImpactForce() const override { return ImpactForce; }

	CBulletPhysicsSimulation* getSimulation() const { return Simulation; }
	//! Takes the rigid body out of the world and frees it with its shape and motion state.
	void leaveWorld();
	//! Makes a sleeping body move again.
	void wake();

private:
	CBulletPhysicsSimulation* Simulation;
	btRigidBody* RigidBody;
	s32 ShapeType;
	u32 LastImpactTime;
	f32 ImpactForce;
};

} // end namespace physics
} // end namespace irr

#endif
