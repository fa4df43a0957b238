/*
 * Registers the movement behaviours and actions. Each behaviour kind pairs a type code and a class
 * name with a creator. The creator builds its animator either with fixed defaults and the action
 * clock's time as its start, or with the scene manager for the path and texture kinds.
 * madeBehaviour receives each new animator together with the serialization out-parameter. The
 * behaviour table goes into one factory registered on a scene manager, and the action table is
 * registered once, guarded by a lookup of its first kind.
 */
#include "movement/veskMovementKinds.h"
#include "actions/veskActionKinds.h"
#include "behaviours/CVeskBehaviourFactory.h"
#include "behaviours/veskBehaviourKinds.h"
#include "format/veskTypeCodes.h"
#include "movement/CHXActionChangeSceneNodePosition.h"
#include "movement/CHXActionChangeSceneNodeRotation.h"
#include "movement/CHXActionSetCameraTarget.h"
#include "actions/veskActionServices.h"
#include "movement/CVeskAnimatorAnimateTextures.h"
#include "movement/CVeskAnimatorFlyCircle.h"
#include "movement/CVeskAnimatorFlyStraight.h"
#include "movement/CVeskAnimatorFollowPath.h"
#include "movement/CVeskAnimatorRotation.h"

#include <ISceneManager.h>

using namespace irr;

namespace
{

// timeMs starts at 0, so this returns 0 if getActionTime does not write it.
u32 now()
{
	u32 timeMs = 0;
	getActionTime(timeMs);
	return timeMs;
}

// A continuous rotation whose interval starts at the time of creation.
scene::ISceneNodeAnimator* createRotation(const SVeskBehaviourConstruction& construction,
	IVeskSerializationSupport** outSerialization)
{
	return madeBehaviour(new scene::CVeskAnimatorRotation(now(), core::vector3df(0.3f, 0, 0)), outSerialization);
}

scene::ISceneNodeAnimator* createFlyStraight(const SVeskBehaviourConstruction& construction,
	IVeskSerializationSupport** outSerialization)
{
	return madeBehaviour(new scene::CVeskAnimatorFlyStraight(0, core::vector3df(0, 0, 0), core::vector3df(100, 100, 100),
		10000, true, now()), outSerialization);
}

scene::ISceneNodeAnimator* createFlyCircle(const SVeskBehaviourConstruction& construction,
	IVeskSerializationSupport** outSerialization)
{
	return madeBehaviour(new scene::CVeskAnimatorFlyCircle(now(), core::vector3df(0, 0, 0), 10.f, 0.001f,
		core::vector3df(0, 1, 0)), outSerialization);
}

// For kinds whose constructor takes only the scene manager from the construction.
template <class T>
scene::ISceneNodeAnimator* createWithManager(const SVeskBehaviourConstruction& construction,
	IVeskSerializationSupport** outSerialization)
{
	return madeBehaviour(new T(construction.SceneManager), outSerialization);
}

const SVeskBehaviourKind MOVEMENT_BEHAVIOUR_KINDS[] = {
	{ EVBT_ROTATION, "CVeskAnimatorRotation", &createRotation },
	{ EVBT_FLY_STRAIGHT, "CVeskAnimatorFlyStraight", &createFlyStraight },
	{ EVBT_FLY_CIRCLE, "CVeskAnimatorFlyCircle", &createFlyCircle },
	{ EVBT_FOLLOW_PATH, "CVeskAnimatorFollowPath", &createWithManager<scene::CVeskAnimatorFollowPath> },
	{ EVBT_ANIMATE_TEXTURES, "CVeskAnimatorAnimateTextures", &createWithManager<scene::CVeskAnimatorAnimateTextures> },
};

// Action creators ignore the device and use the default constructor.
template <class T>
IHXAction* createAction(IrrlichtDevice*)
{
	return new T();
}

const SHXActionKind MOVEMENT_ACTION_KINDS[] = {
	{ EHAT_CHANGE_SCENE_NODE_POSITION, "CHXActionChangeSceneNodePosition", &createAction<CHXActionChangeSceneNodePosition> },
	{ EHAT_CHANGE_SCENE_NODE_ROTATION, "CHXActionChangeSceneNodeRotation", &createAction<CHXActionChangeSceneNodeRotation> },
	{ EHAT_SET_CAMERA_TARGET, "CHXActionSetCameraTarget", &createAction<CHXActionSetCameraTarget> },
};

} // end anonymous namespace

void registerMovementKinds(scene::ISceneManager* sceneManager)
{
	// The count is derived from the table itself, so adding a row needs no other change.
	CVeskBehaviourFactory* factory = new CVeskBehaviourFactory(sceneManager, 0, MOVEMENT_BEHAVIOUR_KINDS,
		sizeof(MOVEMENT_BEHAVIOUR_KINDS) / sizeof(MOVEMENT_BEHAVIOUR_KINDS[0]));
	sceneManager->registerSceneNodeAnimatorFactory(factory);
	// Drops the reference taken by new once the factory has been handed to the scene manager.
	factory->drop();
	// Action lists are read with the scenes whose managers are made here.
	registerMovementActionKinds();
}

void registerMovementActionKinds()
{
	// The first kind stands for the whole table: if it is already known, the table was registered
	// before and the duplicate registration is skipped. Each scene manager's registration passes
	// through here.
	if (!findActionKind(EHAT_CHANGE_SCENE_NODE_POSITION))
		registerActionKinds(MOVEMENT_ACTION_KINDS, sizeof(MOVEMENT_ACTION_KINDS) / sizeof(MOVEMENT_ACTION_KINDS[0]));
}
