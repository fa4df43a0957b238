/*
 * Registers the single physics behaviour kind, the rigid physics body, with a scene manager
 * through a behaviour factory built over a static kind table. It then attaches the scene's empty
 * physics side object.
 */
#include "physics/veskPhysicsKinds.h"
#include "behaviours/CVeskBehaviourFactory.h"
#include "behaviours/veskBehaviourKinds.h"
#include "format/veskTypeCodes.h"
#include "physics/CVeskAnimatorRigidPhysicsBody.h"
#include "physics/CVeskScenePhysics.h"

#include <ISceneManager.h>

using namespace irr;

namespace
{

scene::ISceneNodeAnimator* createRigidPhysicsBody(const SVeskBehaviourConstruction& construction,
	IVeskSerializationSupport** outSerialization)
{
	scene::CVeskAnimatorRigidPhysicsBody* behaviour = new scene::CVeskAnimatorRigidPhysicsBody(construction.SceneManager);
	// The behaviour is its own serialization support; a caller passing null gets only the
	// animator.
	if (outSerialization)
		*outSerialization = behaviour;
	return behaviour;
}

const SVeskBehaviourKind PHYSICS_BEHAVIOUR_KINDS[] = {
	{ EVBT_RIGID_PHYSICS_BODY, "CVeskAnimatorRigidPhysicsBody", &createRigidPhysicsBody },
};

} // end anonymous namespace

void registerPhysicsKinds(scene::ISceneManager* sceneManager, gui::ICursorControl* cursorControl)
{
	// The count is derived from the array size, so adding a row to the table needs no other
	// change.
	CVeskBehaviourFactory* factory = new CVeskBehaviourFactory(sceneManager, cursorControl, PHYSICS_BEHAVIOUR_KINDS,
		sizeof(PHYSICS_BEHAVIOUR_KINDS) / sizeof(PHYSICS_BEHAVIOUR_KINDS[0]));
	sceneManager->registerSceneNodeAnimatorFactory(factory);
	// The manager holds the factory after registration, so this creation reference is dropped.
	factory->drop();
	attachScenePhysics(sceneManager);
}
