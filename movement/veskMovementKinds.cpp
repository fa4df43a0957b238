#include "movement/veskMovementKinds.h"
#include "actions/veskActionKinds.h"
#include "behaviours/CVeskBehaviourFactory.h"
#include "behaviours/veskBehaviourKinds.h"
#include "format/veskTypeCodes.h"
#include "movement/CHXActionChangeSceneNodePosition.h"
#include "movement/CHXActionChangeSceneNodeRotation.h"
#include "movement/CHXActionSetCameraTarget.h"
#include "actions/veskActionServices.h"
#include "movement/CVeskAnimatorFlyStraight.h"

#include <ISceneManager.h>

using namespace irr;

namespace
{

scene::ISceneNodeAnimator* createFlyStraight(const SVeskBehaviourConstruction& construction,
	IVeskSerializationSupport** outSerialization)
{
	u32 now = 0;
	getActionTime(now);
	return madeBehaviour(new scene::CVeskAnimatorFlyStraight(0, core::vector3df(0, 0, 0), core::vector3df(100, 100, 100),
		10000, true, now), outSerialization);
}

const SVeskBehaviourKind MOVEMENT_BEHAVIOUR_KINDS[] = {
	{ EVBT_FLY_STRAIGHT, "CVeskAnimatorFlyStraight", &createFlyStraight },
};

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
	CVeskBehaviourFactory* factory = new CVeskBehaviourFactory(sceneManager, 0, MOVEMENT_BEHAVIOUR_KINDS,
		sizeof(MOVEMENT_BEHAVIOUR_KINDS) / sizeof(MOVEMENT_BEHAVIOUR_KINDS[0]));
	sceneManager->registerSceneNodeAnimatorFactory(factory);
	factory->drop();
	// Action lists are read with the scenes whose managers are made here.
	registerMovementActionKinds();
}

void registerMovementActionKinds()
{
	if (!findActionKind(EHAT_CHANGE_SCENE_NODE_POSITION))
		registerActionKinds(MOVEMENT_ACTION_KINDS, sizeof(MOVEMENT_ACTION_KINDS) / sizeof(MOVEMENT_ACTION_KINDS[0]));
}
