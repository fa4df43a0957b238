/*
 * Wires sound into the editor's registries: a scene node factory for sound nodes, and three action
 * kinds whose create functions fetch the services' sound engine at the moment each action is made.
 */
#include "sound/veskSoundKinds.h"
#include "actions/veskActionKinds.h"
#include "format/veskTypeCodes.h"
#include "render/veskNodeAnimationSteps.h"
#include "services/EdrixServices.h"
#include "sound/CHXActionPlaySound.h"
#include "sound/CHXActionStopSound.h"
#include "sound/CHXActionStopSpecificSound.h"
#include "sound/CVeskSoundNodeFactory.h"

#include <ISceneManager.h>

using namespace irr;

namespace
{

template <class T>
IHXAction* create(IrrlichtDevice*)
{
	return new T(getServicesSoundEngine());
}

const SHXActionKind SOUND_ACTION_KINDS[] = {
	{ EHAT_PLAY_SOUND, "CHXActionPlaySound", &create<CHXActionPlaySound> },
	{ EHAT_STOP_SOUND, "CHXActionStopSound", &create<CHXActionStopSound> },
	{ EHAT_STOP_SPECIFIC_SOUND, "CHXActionStopSpecificSound", &create<CHXActionStopSpecificSound> },
};

} // end anonymous namespace

ondix::ISoundEngine* getServicesSoundEngine()
{
	irr::edrix::EdrixServices* services = getEdrixServices();
	// This is null while no services exist.
	return services ? services->getSoundEngine() : 0;
}

void registerSoundNodeKinds(scene::ISceneManager* sceneManager, ondix::ISoundEngine* soundEngine)
{
	CVeskSoundNodeFactory* factory = new CVeskSoundNodeFactory(sceneManager, soundEngine);
	sceneManager->registerSceneNodeFactory(factory);
	// The scene manager keeps its own reference to the factory, so this one is released.
	factory->drop();
	registerNodeAnimationSteps(VESK_NODE_3D_SOUND);
}

void registerSoundActionKinds()
{
	const SHXActionKind* known = findActionKind(EHAT_PLAY_SOUND);
	// A matching create function in the first entry shows this table is already registered, so
	// repeated calls add no duplicates.
	if (known && known->Create == SOUND_ACTION_KINDS[0].Create)
		return;
	registerActionKinds(SOUND_ACTION_KINDS, sizeof(SOUND_ACTION_KINDS) / sizeof(SOUND_ACTION_KINDS[0]));
}
