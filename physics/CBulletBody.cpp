#include "physics/CBulletBody.h"
#include "physics/CBulletPhysicsSimulation.h"
#include "physics/physicsValues.h"

#include <btBulletDynamicsCommon.h>
#include <quaternion.h>

namespace irr
{
namespace physics
{

CBulletBody::CBulletBody(CBulletPhysicsSimulation* simulation, btRigidBody* rigidBody, s32 shapeType)
	: Simulation(simulation), RigidBody(rigidBody), ShapeType(shapeType), LastImpactTime(0), ImpactForce(0.f)
{
	RigidBody->setUserPointer(this);
}

CBulletBody::~CBulletBody()
{
	leaveWorld();
}

void CBulletBody::leaveWorld()
{
	if (!RigidBody)
		return;
	if (Simulation && Simulation->getWorld())
		Simulation->getWorld()->removeRigidBody(RigidBody);
	delete RigidBody->getMotionState();
	delete RigidBody->getCollisionShape();
	delete RigidBody;
	RigidBody = 0;
	Simulation = 0;
}

core::vector3df CBulletBody::getPosition() const
{
	if (!RigidBody)
		return core::vector3df(0, 0, 0);
	btTransform transform;
	RigidBody->getMotionState()->getWorldTransform(transform);
	const btVector3& origin = transform.getOrigin();
	return core::vector3df(origin.x(), origin.y(), origin.z());
}

core::vector3df CBulletBody::getRotation() const
{
	if (!RigidBody)
		return core::vector3df(0, 0, 0);
	btTransform transform;
	RigidBody->getMotionState()->getWorldTransform(transform);
	const btQuaternion rotation = transform.getRotation();
	core::vector3df euler;
	core::quaternion(rotation.x(), rotation.y(), rotation.z(), rotation.w()).toEuler(euler);
	return euler * core::RADTODEG;
}

core::matrix4 CBulletBody::getTransformation() const
{
	core::matrix4 transformation;
	transformation.setRotationDegrees(getRotation());
	transformation.setTranslation(getPosition());
	return transformation;
}

void CBulletBody::setPosition(const core::vector3df& position)
{
	if (!RigidBody)
		return;
	if (!isUsablePosition(position))
	{
		Simulation->logWarning("Warning: Ignoring a physics position that is not a usable number");
		return;
	}
	btTransform transform;
	RigidBody->getMotionState()->getWorldTransform(transform);
	transform.setOrigin(btVector3(position.X, position.Y, position.Z));
	RigidBody->setWorldTransform(transform);
	RigidBody->setInterpolationWorldTransform(transform);
	RigidBody->getMotionState()->setWorldTransform(transform);
	RigidBody->activate(true);
}

void CBulletBody::setLinearVelocity(const core::vector3df& v)
{
	if (!RigidBody)
		return;
	if (!isUsableVector(v, MAX_PHYSICS_SPEED))
	{
		Simulation->logWarning("Warning: Ignoring a physics velocity that is not a number or too fast");
		return;
	}
	RigidBody->setLinearVelocity(btVector3(v.X, v.Y, v.Z));
	if (v.getLength() > 1e-6f)
		RigidBody->activate(false);
}

void CBulletBody::wake()
{
	if (RigidBody)
		RigidBody->activate(true);
}

core::vector3df CBulletBody::getLinearVelocity() const
{
	if (!RigidBody)
		return core::vector3df(0, 0, 0);
	const btVector3& v = RigidBody->getLinearVelocity();
	return core::vector3df(v.x(), v.y(), v.z());
}

} // end namespace physics
} // end namespace irr
