#ifndef HX_C_BULLET_PHYSICS_SIMULATION_H
#define HX_C_BULLET_PHYSICS_SIMULATION_H

#include "physics/IPhysicsSimulation.h"

#include <irrArray.h>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTriangleMesh;

namespace irr
{
class IrrlichtDevice;
namespace physics
{

class CBulletBody;

//! One Bullet discrete dynamics world (default collision configuration, bounding-volume-tree
//! broadphase, sequential-impulse solver), stepped by the device's timer.
class CBulletPhysicsSimulation : public IPhysicsSimulation
{
public:
	//! Holds device (may be null: the step then sees no time pass); gravity pulls toward -Y (an
	//! unusable one is replaced by the scenes' default, with a warning).
	CBulletPhysicsSimulation(IrrlichtDevice* device, f32 gravity);
	~CBulletPhysicsSimulation() override;

	//! The type getType answers and the services' factory makes.
	enum { TYPE = 1 };

	void setStaticGeometry(scene::ITriangleSelector* selector) override;
	scene::ITriangleSelector* getStaticGeometry() override { return StaticSelector; }
	using IPhysicsSimulation::rebuildStaticGeometry;
	void rebuildStaticGeometry(const core::vector3df& center, f32 radius) override;
	void step() override;
	IBody* createBody(s32 shapeType, const core::vector3df& position, const core::vector3df& rotationDegrees,
		const core::vector3df& size, bool useWorldGravity, f32 mass) override;
	s32 getBodyCount() const override { return s32(Bodies.size()); }
	void removeBody(IBody* body) override;
	IBody* getBody(s32 index) override;
	s32 getSetting() const override { return Setting; }
	void setSetting(s32 setting) override { Setting = setting; }
	s32 getType() const override { return TYPE; }
	bool rayTest(const core::vector3df& start, const core::vector3df& end, core::vector3df& outPoint) override;

	//! The timer time read by the step in progress or the last one; 0 before the first.
	u32 getStepTime() const { return StepTime; }
	btDiscreteDynamicsWorld* getWorld() const { return World; }
	//! The static body made of the selector's triangles, or null.
	btRigidBody* getStaticBody() const { return StaticBody; }
	//! Writes text to the device's log at information level.
	void logWarning(const c8* text) const;

private:
	void removeStaticBody();
	void wakeBodies();

	IrrlichtDevice* Device;
	scene::ITriangleSelector* StaticSelector;
	u32 StepTime;
	s32 Setting;
	core::array<CBulletBody*> Bodies;

	btDefaultCollisionConfiguration* CollisionConfiguration;
	btCollisionDispatcher* Dispatcher;
	btBroadphaseInterface* Broadphase;
	btSequentialImpulseConstraintSolver* Solver;
	btDiscreteDynamicsWorld* World;

	btTriangleMesh* StaticMesh;
	btCollisionShape* StaticShape;
	btRigidBody* StaticBody;
};

} // end namespace physics
} // end namespace irr

#endif
