#include "physics/CVeskScenePhysics.h"
#include "physics/IPhysicsSimulation.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"

using namespace irr;

namespace
{

const c8* const SCENE_PHYSICS_KEY = "physics.world";

} // end anonymous namespace

CVeskScenePhysics::~CVeskScenePhysics()
{
	setSimulation(0);
}

void CVeskScenePhysics::setSimulation(physics::IPhysicsSimulation* simulation)
{
	if (simulation)
		simulation->grab();
	if (Simulation)
		Simulation->drop();
	Simulation = simulation;
}

void CVeskScenePhysics::onSceneManagerGone()
{
	if (Simulation)
		Simulation->setStaticGeometry(0);
	setSimulation(0);
}

void attachScenePhysics(scene::ISceneManager* sceneManager)
{
	CVeskSceneManagerExtension* extension = getSceneExtension(sceneManager);
	if (!extension || extension->getSideObjects().get(SCENE_PHYSICS_KEY))
		return;
	CVeskScenePhysics* physics = new CVeskScenePhysics();
	extension->getSideObjects().set(SCENE_PHYSICS_KEY, physics);
	physics->drop();
}

CVeskScenePhysics* getScenePhysics(scene::ISceneManager* sceneManager)
{
	CVeskSceneManagerExtension* extension = getSceneExtension(sceneManager);
	return extension ? static_cast<CVeskScenePhysics*>(extension->getSideObjects().get(SCENE_PHYSICS_KEY)) : 0;
}

physics::IPhysicsSimulation* getScenePhysicsSimulation(scene::ISceneManager* sceneManager)
{
	CVeskScenePhysics* physics = getScenePhysics(sceneManager);
	return physics ? physics->getSimulation() : 0;
}
