#include "document/veskSceneManagers.h"
#include "behaviours/veskBehaviourKinds.h"
#include "characters/veskCharacterKinds.h"
#include "gameai/veskGameAIKinds.h"
#include "physics/veskPhysicsKinds.h"
#include "extension/veskExtensionScriptKinds.h"
#include "movement/veskMovementKinds.h"
#include "movie/veskMovieKinds.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "scene/veskSceneNodeKinds.h"
#include "sound/veskSoundKinds.h"

#include <ISceneManager.h>
#include <IrrlichtDevice.h>

using namespace irr;

scene::ISceneManager* createVeskSceneManager(IrrlichtDevice* device)
{
	scene::ISceneManager* deviceSceneManager = device ? device->getSceneManager() : 0;
	if (!deviceSceneManager)
		return 0;
	scene::ISceneManager* sceneManager = deviceSceneManager->createNewSceneManager(false);
	if (!sceneManager)
		return 0;

	// The manager drops its node factories when it is destroyed; the scene's node factory holds
	// the extension, which therefore goes with the manager without holding it.
	CVeskSceneManagerExtension* extension = new CVeskSceneManagerExtension(sceneManager, device->getLogger());
	attachSceneExtension(sceneManager, extension);
	gui::ICursorControl* cursorControl = device->getCursorControl();
	registerSceneNodeKinds(sceneManager, extension, cursorControl);
	registerBehaviourKinds(sceneManager, cursorControl);
	registerPhysicsKinds(sceneManager, cursorControl);
	registerCharacterKinds(sceneManager, cursorControl);
	registerMovementKinds(sceneManager);
	registerGameAIKinds(sceneManager, cursorControl);
	registerExtensionScriptKinds(sceneManager);
	registerSoundNodeKinds(sceneManager, getServicesSoundEngine());
	// Every reader of a document knows its sound and movie actions, not only the player: a tool
	// that writes a document back would otherwise drop them.
	registerSoundActionKinds();
	registerMovieActionKinds();
	extension->drop();
	return sceneManager;
}
