#ifndef HX_C_VESK_SCENE_PHYSICS_H
#define HX_C_VESK_SCENE_PHYSICS_H

#include "render/IVeskSideObject.h"

namespace irr
{
namespace physics
{
class IPhysicsSimulation;
}
namespace scene
{
class ISceneManager;
}
}

//! The physics world of a scene, kept beside its scene manager, so that the scene keeps its
//! world while another scene is current. Empty until the scene's first activation makes one.
class CVeskScenePhysics : public IVeskSideObject
{
public:
	CVeskScenePhysics() : Simulation(0) {}
	~CVeskScenePhysics() override;

	//! Holds simulation (null empties it).
	void setSimulation(irr::physics::IPhysicsSimulation* simulation);
	irr::physics::IPhysicsSimulation* getSimulation() const { return Simulation; }

	//! Lets go of the world and of its static geometry: the selector may hold nodes whose
	//! bodies' behaviours hold the world.
	void onSceneManagerGone() override;

private:
	irr::physics::IPhysicsSimulation* Simulation;
};

//! Gives sceneManager its (empty) physics world; done by the physics registration.
void attachScenePhysics(irr::scene::ISceneManager* sceneManager);
//! The physics state of sceneManager, or null when it has none.
CVeskScenePhysics* getScenePhysics(irr::scene::ISceneManager* sceneManager);
//! The physics world of sceneManager, or null.
irr::physics::IPhysicsSimulation* getScenePhysicsSimulation(irr::scene::ISceneManager* sceneManager);

#endif
