#include "characters/veskCharacterKinds.h"
#include "behaviours/CVeskBehaviourFactory.h"
#include "behaviours/veskBehaviourKinds.h"
#include "characters/CVeskAnimatorCollisionResponse.h"
#include "format/veskTypeCodes.h"

#include <ISceneManager.h>

using namespace irr;

namespace
{

template <class T>
scene::ISceneNodeAnimator* made(T* behaviour, IVeskSerializationSupport** outSerialization)
{
	if (outSerialization)
		*outSerialization = behaviour;
	return behaviour;
}

scene::ISceneNodeAnimator* createCollisionResponse(const SVeskBehaviourConstruction& construction,
	IVeskSerializationSupport** outSerialization)
{
	return made(new scene::CVeskAnimatorCollisionResponse(construction.SceneManager), outSerialization);
}

const SVeskBehaviourKind CHARACTER_BEHAVIOUR_KINDS[] = {
	{ EVBT_COLLISION_RESPONSE, "CVeskAnimatorCollisionResponse", &createCollisionResponse },
};

} // end anonymous namespace

void registerCharacterKinds(scene::ISceneManager* sceneManager, gui::ICursorControl* cursorControl)
{
	CVeskBehaviourFactory* factory = new CVeskBehaviourFactory(sceneManager, cursorControl, CHARACTER_BEHAVIOUR_KINDS,
		sizeof(CHARACTER_BEHAVIOUR_KINDS) / sizeof(CHARACTER_BEHAVIOUR_KINDS[0]));
	sceneManager->registerSceneNodeAnimatorFactory(factory);
	factory->drop();
}
