#include "physics/CBulletPhysicsSimulation.h"
#include "physics/CBulletBody.h"
#include "physics/physicsValues.h"
#include "render/SVeskSceneSettings.h"

#include <ILogger.h>
#include <ITimer.h>
#include <ITriangleSelector.h>
#include <IrrlichtDevice.h>
#include <btBulletDynamicsCommon.h>
#include <quaternion.h>

#include <cmath>

namespace irr
{
namespace physics
{

namespace
{

const int MAX_SUBSTEPS = 10;
const btScalar FIXED_SUBSTEP = btScalar(1) / 60;
//! World time per millisecond of timer time.
const btScalar WORLD_TIME_PER_MS = btScalar(0.01);

btVector3 toBullet(const core::vector3df& v)
{
	return btVector3(v.X, v.Y, v.Z);
}

//! Records the hardest contact of each body in a step: when, and its impulse.
bool recordImpact(btManifoldPoint& point, void* object0, void* object1)
{
	if (btFabs(point.getAppliedImpulse()) <= btScalar(1e-6))
		return false;
	CBulletBody* body0 = static_cast<CBulletBody*>(static_cast<btCollisionObject*>(object0)->getUserPointer());
	CBulletBody* body1 = static_cast<CBulletBody*>(static_cast<btCollisionObject*>(object1)->getUserPointer());
	CBulletBody* either = body0 ? body0 : body1;
	CBulletPhysicsSimulation* simulation = either ? either->getSimulation() : 0;
	if (!simulation || simulation->getStepTime() == 0)
		return false;
	if ((body0 && body0->getShapeType() == EPST_ELLIPSOID) || (body1 && body1->getShapeType() == EPST_ELLIPSOID))
		return false;
	// A step runs several substeps, and a body that lands is resting by the last of them: the
	// hardest contact of the step is the one that counts.
	const u32 stepTime = simulation->getStepTime();
	const f32 impulse = f32(point.getAppliedImpulse());
	CBulletBody* bodies[] = { body0, body1 };
	for (CBulletBody* body : bodies)
	{
		if (!body || (body->getLastImpactTime() == stepTime && std::fabs(impulse) <= std::fabs(body->getImpactForce())))
			continue;
		body->setLastImpactTime(stepTime);
		body->setImpactForce(impulse);
	}
	return false;
}

btCollisionShape* createShape(s32 shapeType, const core::vector3df& extent)
{
	switch (shapeType)
	{
	case EPST_SPHERE:
		return new btSphereShape(extent.X / 2);
	case EPST_BOX:
		return new btBoxShape(toBullet(extent / 2));
	case EPST_CYLINDER:
		return new btCylinderShape(btVector3(extent.X / 2, extent.Y / 2, extent.X / 2));
	case EPST_CAPSULE:
		return new btCapsuleShape(extent.X / 2, extent.Y);
	case EPST_ELLIPSOID:
	{
		const btVector3 center(0, 0, 0);
		const btScalar radius = 1;
		btMultiSphereShape* shape = new btMultiSphereShape(&center, &radius, 1);
		shape->setLocalScaling(btVector3(extent.X / 2, extent.Y / 2, extent.X / 2));
		return shape;
	}
	default:
		return new btBoxShape(toBullet(extent));
	}
}

} // end anonymous namespace

CBulletPhysicsSimulation::CBulletPhysicsSimulation(IrrlichtDevice* device, f32 gravity)
	: Device(device), StaticSelector(0), StepTime(0), Setting(60), StaticMesh(0), StaticShape(0), StaticBody(0)
{
	if (Device)
		Device->grab();
	btDefaultCollisionConstructionInfo construction;
	construction.m_defaultMaxPersistentManifoldPoolSize = 4096;
	construction.m_defaultMaxCollisionAlgorithmPoolSize = 4096;
	construction.m_useEpaPenetrationAlgorithm = 1;
	CollisionConfiguration = new btDefaultCollisionConfiguration(construction);
	Dispatcher = new btCollisionDispatcher(CollisionConfiguration);
	Broadphase = new btDbvtBroadphase();
	Solver = new btSequentialImpulseConstraintSolver();
	World = new btDiscreteDynamicsWorld(Dispatcher, Broadphase, Solver, CollisionConfiguration);
	if (!isUsableNumber(gravity, VESK_MAX_GRAVITY))
	{
		logWarning("Warning: A physics world with an unusable gravity takes the default one");
		gravity = SVeskSceneSettings().Gravity;
	}
	World->setGravity(btVector3(0, -gravity, 0));
	gContactProcessedCallback = &recordImpact;
}

CBulletPhysicsSimulation::~CBulletPhysicsSimulation()
{
	// A body someone still holds outlives the world: it leaves it now.
	for (u32 i = 0; i < Bodies.size(); ++i)
	{
		Bodies[i]->leaveWorld();
		Bodies[i]->drop();
	}
	removeStaticBody();
	delete World;
	delete Solver;
	delete Broadphase;
	delete Dispatcher;
	delete CollisionConfiguration;
	if (StaticSelector)
		StaticSelector->drop();
	if (Device)
		Device->drop();
}

void CBulletPhysicsSimulation::logWarning(const c8* text) const
{
	if (Device && Device->getLogger())
		Device->getLogger()->log(text, ELL_INFORMATION);
}

void CBulletPhysicsSimulation::setStaticGeometry(scene::ITriangleSelector* selector)
{
	if (selector)
		selector->grab();
	if (StaticSelector)
		StaticSelector->drop();
	StaticSelector = selector;
	rebuildStaticGeometry();
}

void CBulletPhysicsSimulation::removeStaticBody()
{
	if (StaticBody)
	{
		World->removeRigidBody(StaticBody);
		delete StaticBody->getMotionState();
		delete StaticBody;
		StaticBody = 0;
	}
	delete StaticShape;
	StaticShape = 0;
	delete StaticMesh;
	StaticMesh = 0;
}

void CBulletPhysicsSimulation::rebuildStaticGeometry(const core::vector3df& center, f32 radius)
{
	removeStaticBody();
	// A body asleep on ground that is gone would hang in the air: Bullet wakes bodies only for
	// what touches them.
	wakeBodies();
	if (!StaticSelector)
		return;
	const s32 count = StaticSelector->getTriangleCount();
	if (count <= 0)
		return;
	core::array<core::triangle3df> triangles;
	triangles.set_used(u32(count));
	s32 fetched = 0;
	StaticSelector->getTriangles(triangles.pointer(), count, fetched);

	StaticMesh = new btTriangleMesh(true, true);
	s32 left = 0;
	for (s32 i = 0; i < fetched && i < count; ++i)
	{
		const core::triangle3df& t = triangles[u32(i)];
		// Such triangles cannot be touched, and they would spoil the hierarchy's bounds.
		if (!isUsablePosition(t.pointA) || !isUsablePosition(t.pointB) || !isUsablePosition(t.pointC)
			|| (t.pointB - t.pointA).crossProduct(t.pointC - t.pointA).getLengthSQ() == 0.f)
		{
			++left;
			continue;
		}
		StaticMesh->addTriangle(toBullet(t.pointA), toBullet(t.pointB), toBullet(t.pointC), false);
	}
	if (left > 0)
	{
		core::stringc text("Warning: Physics geometry leaves out degenerate or unusable triangles: ");
		text += left;
		logWarning(text.c_str());
	}
	if (StaticMesh->getNumTriangles() == 0)
	{
		delete StaticMesh;
		StaticMesh = 0;
		return;
	}
	StaticShape = new btBvhTriangleMeshShape(StaticMesh, true, true);
	btRigidBody::btRigidBodyConstructionInfo construction(0, new btDefaultMotionState(), StaticShape);
	StaticBody = new btRigidBody(construction);
	World->addRigidBody(StaticBody);
}

void CBulletPhysicsSimulation::wakeBodies()
{
	for (u32 i = 0; i < Bodies.size(); ++i)
		Bodies[i]->wake();
}

void CBulletPhysicsSimulation::step()
{
	if (Bodies.empty() || !World)
		return;
	const u32 now = Device ? Device->getTimer()->getTime() : 0;
	const u32 deltaMs = now - StepTime;
	StepTime = now;
	// Time past the substep limit is dropped by the world anyway; left in, a long pause would
	// run its substep count out of range.
	const btScalar timeStep = btMin(btScalar(deltaMs) * WORLD_TIME_PER_MS, MAX_SUBSTEPS * FIXED_SUBSTEP);
	World->stepSimulation(timeStep, MAX_SUBSTEPS, FIXED_SUBSTEP);
}

IBody* CBulletPhysicsSimulation::createBody(s32 shapeType, const core::vector3df& position,
	const core::vector3df& rotationDegrees, const core::vector3df& size, bool useWorldGravity, f32 mass)
{
	if (shapeType < EPST_SPHERE || shapeType > EPST_ELLIPSOID)
	{
		core::stringc text("Warning: Creating a box physics body for unknown type ");
		text += shapeType;
		logWarning(text.c_str());
	}
	// Any place chosen for such a body would be a guess: at the origin it starts inside the
	// floor and falls for ever.
	if (!isUsablePosition(position))
	{
		logWarning("Warning: A physics body with an unusable position is left out of the world");
		return 0;
	}
	core::vector3df extent;
	if (!findUsableExtent(shapeType, size, extent))
	{
		logWarning("Warning: A physics body with an unusable size is left out of the world");
		return 0;
	}
	core::vector3df rotation = rotationDegrees;
	if (!isUsableVector(rotation, VESK_MAX_COORDINATE))
	{
		logWarning("Warning: A physics body with an unusable rotation starts unrotated");
		rotation = core::vector3df(0, 0, 0);
	}
	if (!(mass >= 0.f) || !std::isfinite(mass))
	{
		logWarning("Warning: A physics body with an unusable mass is made static");
		mass = 0.f;
	}

	btCollisionShape* shape = createShape(shapeType, extent);
	btVector3 inertia(0, 0, 0);
	if (mass != 0.f)
		shape->calculateLocalInertia(mass, inertia);
	const core::quaternion orientation(rotation * core::DEGTORAD);
	const btTransform startTransform(btQuaternion(orientation.X, orientation.Y, orientation.Z, orientation.W),
		toBullet(position));
	btRigidBody::btRigidBodyConstructionInfo construction(mass, new btDefaultMotionState(startTransform), shape, inertia);
	btRigidBody* rigidBody = new btRigidBody(construction);
	rigidBody->setCollisionFlags(rigidBody->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
	if (shapeType == EPST_ELLIPSOID)
	{
		btTransform upright(btQuaternion::getIdentity(), toBullet(position));
		rigidBody->setWorldTransform(upright);
		rigidBody->getMotionState()->setWorldTransform(upright);
		rigidBody->setSleepingThresholds(0, 0);
		rigidBody->setAngularFactor(btVector3(0, 0, 0));
	}
	if (!useWorldGravity)
		rigidBody->setFlags(rigidBody->getFlags() | BT_DISABLE_WORLD_GRAVITY);

	CBulletBody* body = new CBulletBody(this, rigidBody, shapeType);
	World->addRigidBody(rigidBody);
	Bodies.push_back(body);
	return body;
}

void CBulletPhysicsSimulation::removeBody(IBody* body)
{
	for (u32 i = 0; i < Bodies.size(); ++i)
		if (Bodies[i] == body)
		{
			CBulletBody* removed = Bodies[i];
			Bodies.erase(i);
			// Whoever else holds it sees a body out of the world.
			removed->leaveWorld();
			removed->drop();
			return;
		}
}

IBody* CBulletPhysicsSimulation::getBody(s32 index)
{
	return index >= 0 && u32(index) < Bodies.size() ? Bodies[u32(index)] : 0;
}

bool CBulletPhysicsSimulation::rayTest(const core::vector3df& start, const core::vector3df& end, core::vector3df& outPoint)
{
	if (!isUsablePosition(start) || !isUsablePosition(end))
		return false;
	btCollisionWorld::ClosestRayResultCallback closest(toBullet(start), toBullet(end));
	World->rayTest(toBullet(start), toBullet(end), closest);
	if (!closest.hasHit())
		return false;
	const btVector3& hit = closest.m_hitPointWorld;
	outPoint.set(hit.x(), hit.y(), hit.z());
	return true;
}

} // end namespace physics
} // end namespace irr
