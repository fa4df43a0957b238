/*
 * Builds the three character behaviours by type code and registers them on a scene manager. Each
 * create function constructs one animator from the construction's scene manager (plus cursor
 * control for keyboard and camera) and passes it to madeBehaviour with the serialization
 * out-parameter. registerCharacterKinds must run once per scene manager that makes these cameras,
 * since it also attaches the follower watch.
 */
#include "characters/veskCharacterKinds.h"
#include "behaviours/CVeskBehaviourFactory.h"
#include "behaviours/veskBehaviourKinds.h"
#include "characters/CVeskAnimator3rdPersonCamera.h"
#include "characters/CVeskAnimatorCollisionResponse.h"
#include "characters/CVeskAnimatorKeyboardControlled.h"
#include "characters/CVeskFollowerWatch.h"
#include "format/veskTypeCodes.h"

#include <ISceneManager.h>

using namespace irr;

namespace
{

scene::ISceneNodeAnimator* createCollisionResponse(const SVeskBehaviourConstruction& construction,
	IVeskSerializationSupport** outSerialization)
{
	return madeBehaviour(new scene::CVeskAnimatorCollisionResponse(construction.SceneManager), outSerialization);
}

scene::ISceneNodeAnimator* createKeyboardControlled(const SVeskBehaviourConstruction& construction,
	IVeskSerializationSupport** outSerialization)
{
	return madeBehaviour(new scene::CVeskAnimatorKeyboardControlled(construction.SceneManager, construction.CursorControl),
		outSerialization);
}

scene::ISceneNodeAnimator* create3rdPersonCamera(const SVeskBehaviourConstruction& construction,
	IVeskSerializationSupport** outSerialization)
{
	return madeBehaviour(new scene::CVeskAnimator3rdPersonCamera(construction.SceneManager, construction.CursorControl),
		outSerialization);
}

// The factory receives the row count computed from the array's size, so a new row needs no
// separate count.
const SVeskBehaviourKind CHARACTER_BEHAVIOUR_KINDS[] = {
	{ EVBT_COLLISION_RESPONSE, "CVeskAnimatorCollisionResponse", &createCollisionResponse },
	{ EVBT_3RD_PERSON_CAMERA, "CVeskAnimator3rdPersonCamera", &create3rdPersonCamera },
	{ EVBT_KEYBOARD_CONTROLLED, "CVeskAnimatorKeyboardControlled", &createKeyboardControlled },
};

} // end anonymous namespace

void registerCharacterKinds(scene::ISceneManager* sceneManager, gui::ICursorControl* cursorControl)
{
	CVeskBehaviourFactory* factory = new CVeskBehaviourFactory(sceneManager, cursorControl, CHARACTER_BEHAVIOUR_KINDS,
		sizeof(CHARACTER_BEHAVIOUR_KINDS) / sizeof(CHARACTER_BEHAVIOUR_KINDS[0]));
	// The scene manager keeps its own reference to the factory, so dropping ours next leaves the
	// factory alive.
	sceneManager->registerSceneNodeAnimatorFactory(factory);
	factory->drop();
	attachFollowerWatch(sceneManager);
}
