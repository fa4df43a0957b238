/*
 * Keeps one reference-counted physics world per scene manager in a side object stored under a
 * fixed key. attachScenePhysics creates the empty holder, getScenePhysics finds it, and
 * setSimulation swaps the held world with grab and drop.
 */
#include "physics/CVeskScenePhysics.h"
#include "physics/IPhysicsSimulation.h"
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
	// The new world is grabbed before the old one is dropped, so setting the world already held
	// never frees it.
	if (simulation)
		simulation->grab();
	if (Simulation)
		Simulation->drop();
	Simulation = simulation;
}

void CVeskScenePhysics::onSceneManagerGone()
{
	// This must come before setSimulation(0), which nulls Simulation.
	if (Simulation)
		Simulation->setStaticGeometry(0);
	setSimulation(0);
}

void attachScenePhysics(scene::ISceneManager* sceneManager)
{
	attachSceneSideObject<CVeskScenePhysics>(sceneManager, SCENE_PHYSICS_KEY);
}

CVeskScenePhysics* getScenePhysics(scene::ISceneManager* sceneManager)
{
	// The cast holds because only attachScenePhysics puts an object under this key.
	return static_cast<CVeskScenePhysics*>(getSceneSideObject(sceneManager, SCENE_PHYSICS_KEY));
}

physics::IPhysicsSimulation* getScenePhysicsSimulation(scene::ISceneManager* sceneManager)
{
	CVeskScenePhysics* physics = getScenePhysics(sceneManager);
	// Null both when no holder is attached and when the scene's first activation has not made a
	// world yet.
	return physics ? physics->getSimulation() : 0;
}
