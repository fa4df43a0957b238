// Time per step of a falling heap through the program's physics layer against the same world
// built directly with Bullet, in the same run, program and Bullet runs in turns. Prints the
// median of each side and program / Bullet.
//
//   helixpane-bench-physics [--runs=N] [--steps=N] [benchmark options]
//
// The world: 1,000 bodies (spheres, boxes, cylinders, capsules and ellipsoids in turn) in a
// block above a bumpy static mesh of 8,192 triangles, gravity 10. Each run builds its world
// anew and takes the same steps of ten substeps of 1/60 (a frame of 16 ms of timer time).
#include "CAlternatingRunsReporter.h"
#include "benchDevices.h"
#include "alternatingRuns.h"
#include "benchOptions.h"

#include "physics/CBulletPhysicsSimulation.h"
#include "physics/IBody.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <irrlicht.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace irr;

namespace
{

const u32 DEFAULT_RUNS = 7;
const u32 DEFAULT_STEPS = 60;
const u32 FRAME_MS = 16;
const f32 GRAVITY = 10.f;
const u32 GRID_CELLS = 64;
const f32 GRID_CELL_SIZE = 2.f;
const u32 BODIES_PER_SIDE = 10;
const u32 SHAPE_TYPES = 5;

struct SBenchBody
{
	s32 Type;
	core::vector3df Position;
	core::vector3df Rotation;
	core::vector3df Size;
};

//! The static mesh: a grid of squares (two triangles each) centred on the origin, its corners
//! raised and lowered by a fixed pattern.
std::vector<core::triangle3df> groundTriangles()
{
	const f32 origin = -0.5f * GRID_CELL_SIZE * f32(GRID_CELLS);
	auto corner = [origin](u32 x, u32 z) {
		return core::vector3df(origin + GRID_CELL_SIZE * x, std::sin(0.7f * x) * std::cos(0.3f * z),
			origin + GRID_CELL_SIZE * z);
	};
	std::vector<core::triangle3df> triangles;
	for (u32 x = 0; x < GRID_CELLS; ++x)
		for (u32 z = 0; z < GRID_CELLS; ++z)
		{
			triangles.push_back(core::triangle3df(corner(x, z), corner(x, z + 1), corner(x + 1, z + 1)));
			triangles.push_back(core::triangle3df(corner(x, z), corner(x + 1, z + 1), corner(x + 1, z)));
		}
	return triangles;
}

//! A block of BODIES_PER_SIDE³ bodies of every shape in turn, tilted and of varied sizes.
std::vector<SBenchBody> heap()
{
	std::vector<SBenchBody> bodies;
	const f32 spacing = 3.f;
	const f32 half = 0.5f * spacing * f32(BODIES_PER_SIDE - 1);
	for (u32 i = 0; i < BODIES_PER_SIDE * BODIES_PER_SIDE * BODIES_PER_SIDE; ++i)
	{
		const u32 x = i % BODIES_PER_SIDE, z = (i / BODIES_PER_SIDE) % BODIES_PER_SIDE;
		const u32 y = i / (BODIES_PER_SIDE * BODIES_PER_SIDE);
		SBenchBody body;
		body.Type = s32(i % SHAPE_TYPES);
		body.Position.set(spacing * x - half, 5.f + spacing * y, spacing * z - half);
		body.Rotation.set(f32((i * 37) % 90), f32((i * 53) % 360), f32((i * 11) % 45));
		const f32 extent = 1.f + 0.1f * f32(i % 7);
		body.Size.set(extent, extent * 1.5f, extent);
		bodies.push_back(body);
	}
	return bodies;
}

//! The program's layer: its simulation over an engine triangle selector of the ground.
class CProgramWorld
{
public:
	CProgramWorld(IrrlichtDevice* device, const std::vector<core::triangle3df>& ground, const std::vector<SBenchBody>& bodies)
		: Device(device)
	{
		scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
		for (const core::triangle3df& triangle : ground)
			for (const core::vector3df& corner : { triangle.pointA, triangle.pointB, triangle.pointC })
			{
				buffer->Indices.push_back(u16(buffer->Vertices.size() % 65536));
				buffer->Vertices.push_back(video::S3DVertex(corner, core::vector3df(0, 1, 0), video::SColor(255, 255, 255, 255),
					core::vector2df(0, 0)));
			}
		scene::SMesh* mesh = new scene::SMesh();
		mesh->addMeshBuffer(buffer);
		buffer->drop();
		scene::ITriangleSelector* selector = device->getSceneManager()->createTriangleSelector(mesh, 0);
		mesh->drop();

		Device->getTimer()->setTime(FRAME_MS);
		Simulation = new physics::CBulletPhysicsSimulation(device, GRAVITY);
		Simulation->setStaticGeometry(selector);
		selector->drop();
		for (const SBenchBody& body : bodies)
			Simulation->createBody(body.Type, body.Position, body.Rotation, body.Size, true, 1.f);
		Simulation->step();
	}
	~CProgramWorld() { Simulation->drop(); }

	void step()
	{
		Device->getTimer()->setTime(Device->getTimer()->getTime() + FRAME_MS);
		Simulation->step();
	}
	f32 height(u32 index) { return Simulation->getBody(s32(index))->getPosition().Y; }
	s32 staticTriangles() { return Simulation->getStaticGeometry()->getTriangleCount(); }

private:
	IrrlichtDevice* Device;
	physics::CBulletPhysicsSimulation* Simulation;
};

btVector3 toBullet(const core::vector3df& v)
{
	return btVector3(v.X, v.Y, v.Z);
}

//! The same world straight on Bullet: configuration, broadphase, solver, shapes, masses and
//! step as the program sets them up, without the program's layer.
class CBulletWorld
{
public:
	CBulletWorld(const std::vector<core::triangle3df>& ground, const std::vector<SBenchBody>& bodies)
	{
		// The program's contact callback is process-wide; a plain world has none.
		gContactProcessedCallback = 0;
		btDefaultCollisionConstructionInfo construction;
		construction.m_defaultMaxPersistentManifoldPoolSize = 4096;
		construction.m_defaultMaxCollisionAlgorithmPoolSize = 4096;
		construction.m_useEpaPenetrationAlgorithm = 1;
		Configuration = new btDefaultCollisionConfiguration(construction);
		Dispatcher = new btCollisionDispatcher(Configuration);
		Broadphase = new btDbvtBroadphase();
		Solver = new btSequentialImpulseConstraintSolver();
		World = new btDiscreteDynamicsWorld(Dispatcher, Broadphase, Solver, Configuration);
		World->setGravity(btVector3(0, -GRAVITY, 0));

		Mesh = new btTriangleMesh(true, true);
		for (const core::triangle3df& t : ground)
			Mesh->addTriangle(toBullet(t.pointA), toBullet(t.pointB), toBullet(t.pointC), false);
		GroundShape = new btBvhTriangleMeshShape(Mesh, true, true);
		add(0.f, btTransform::getIdentity(), GroundShape);
		for (const SBenchBody& body : bodies)
			addBody(body);
		World->stepSimulation(btScalar(FRAME_MS) * btScalar(0.01), 10, btScalar(1) / 60);
	}
	~CBulletWorld()
	{
		for (btRigidBody* body : Bodies)
		{
			World->removeRigidBody(body);
			delete body->getMotionState();
			if (body->getCollisionShape() != GroundShape)
				delete body->getCollisionShape();
			delete body;
		}
		delete GroundShape;
		delete Mesh;
		delete World;
		delete Solver;
		delete Broadphase;
		delete Dispatcher;
		delete Configuration;
	}

	void step() { World->stepSimulation(btScalar(FRAME_MS) * btScalar(0.01), 10, btScalar(1) / 60); }
	f32 height(u32 index) { return f32(Bodies[index + 1]->getWorldTransform().getOrigin().y()); }

private:
	btRigidBody* add(f32 mass, const btTransform& start, btCollisionShape* shape)
	{
		btVector3 inertia(0, 0, 0);
		if (mass != 0.f)
			shape->calculateLocalInertia(mass, inertia);
		btRigidBody::btRigidBodyConstructionInfo construction(mass, new btDefaultMotionState(start), shape, inertia);
		btRigidBody* body = new btRigidBody(construction);
		World->addRigidBody(body);
		Bodies.push_back(body);
		return body;
	}
	void addBody(const SBenchBody& body)
	{
		const core::vector3df& s = body.Size;
		btCollisionShape* shape = 0;
		const core::quaternion orientation(body.Rotation * core::DEGTORAD);
		btQuaternion rotation(orientation.X, orientation.Y, orientation.Z, orientation.W);
		switch (body.Type)
		{
		case physics::EPST_SPHERE: shape = new btSphereShape(s.X / 2); break;
		case physics::EPST_BOX: shape = new btBoxShape(toBullet(s / 2)); break;
		case physics::EPST_CYLINDER: shape = new btCylinderShape(btVector3(s.X / 2, s.Y / 2, s.X / 2)); break;
		case physics::EPST_CAPSULE: shape = new btCapsuleShape(s.X / 2, s.Y); break;
		default:
		{
			const btVector3 center(0, 0, 0);
			const btScalar radius = 1;
			shape = new btMultiSphereShape(&center, &radius, 1);
			shape->setLocalScaling(btVector3(s.X / 2, s.Y / 2, s.X / 2));
			rotation = btQuaternion::getIdentity();
		}
		}
		btRigidBody* added = add(1.f, btTransform(rotation, toBullet(body.Position)), shape);
		if (body.Type == physics::EPST_ELLIPSOID)
		{
			added->setSleepingThresholds(0, 0);
			added->setAngularFactor(btVector3(0, 0, 0));
		}
	}

	btDefaultCollisionConfiguration* Configuration;
	btCollisionDispatcher* Dispatcher;
	btBroadphaseInterface* Broadphase;
	btSequentialImpulseConstraintSolver* Solver;
	btDiscreteDynamicsWorld* World;
	btTriangleMesh* Mesh;
	btCollisionShape* GroundShape;
	std::vector<btRigidBody*> Bodies;
};

//! Steps a fresh world as many times as the run's iterations; the heap must have come down.
template <class World>
void stepWorld(benchmark::State& state, World& world, u32 bodyCount)
{
	const f32 startHeight = world.height(bodyCount - 1);
	for (auto _ : state)
		world.step();
	if (!(world.height(bodyCount - 1) < startHeight - 1.f))
		state.SkipWithError("the heap did not fall");
	state.counters["bodies"] = bodyCount;
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	u32 runs = 0;
	u32 steps = DEFAULT_STEPS;
	if (!initializeBenchmarks(argc, argv, DEFAULT_RUNS, runs,
			[&steps](int& count, char** arguments) { return takeNumberOption(count, arguments, "--steps=", 1, 100000, steps); }))
		return 1;

	IrrlichtDevice* device = createBenchDevice(video::EDT_NULL, 800, 600);
	if (!device)
	{
		std::fprintf(stderr, "no null device\n");
		return 1;
	}
	device->getTimer()->stop();
	const std::vector<core::triangle3df> ground = groundTriangles();
	const std::vector<SBenchBody> bodies = heap();
	const u32 bodyCount = u32(bodies.size());
	{
		CProgramWorld check(device, ground, bodies);
		if (check.staticTriangles() != s32(ground.size()))
		{
			std::fprintf(stderr, "the program's world holds %d static triangles, not %u\n", check.staticTriangles(),
				u32(ground.size()));
			return 1;
		}
	}

	registerAlternatingRuns(std::to_string(bodyCount) + " bodies/" + std::to_string(ground.size()) + " triangles", runs,
		[&](benchmark::State& state) {
			CProgramWorld world(device, ground, bodies);
			stepWorld(state, world, bodyCount);
		},
		[&](benchmark::State& state) {
			CBulletWorld world(ground, bodies);
			stepWorld(state, world, bodyCount);
		},
		[steps](benchmark::internal::Benchmark* run) { run->Unit(benchmark::kMillisecond)->Iterations(steps); });

	CAlternatingRunsReporter reporter("at most 1.05", true);
	benchmark::RunSpecifiedBenchmarks(&reporter);
	benchmark::Shutdown();
	device->drop();
	return reporter.hadFailures() ? 1 : 0;
}
