/*
 * Sets up and releases the extension. The logger is held for its life, and the shadow maps are
 * registered as a side object under their key, which keeps them alive after the local reference is
 * dropped.
 */
#include "render/CVeskSceneManagerExtension.h"
#include "render/CVeskSceneShadowMaps.h"

#include <ILogger.h>

using namespace irr;

CVeskSceneManagerExtension::CVeskSceneManagerExtension(scene::ISceneManager* sceneManager, ILogger* logger)
	: SceneManager(sceneManager), Logger(logger), CurrentPass(13),
	  FirstDrawTaken(false), FirstDrawTime(0), FrameNumber(0), RegistrationCalls(0), RegistrationsCulled(0)
{
	if (Logger)
		Logger->grab();
	ShadowMaps = new CVeskSceneShadowMaps();
	SideObjects.set(CVeskSceneShadowMaps::SIDE_OBJECT_KEY, ShadowMaps);
	ShadowMaps->drop();
}

CVeskSceneManagerExtension::~CVeskSceneManagerExtension()
{
	if (Logger)
		Logger->drop();
}

void CVeskSceneManagerExtension::detachFromSceneManager()
{
	// The render lists drop their held nodes before SceneManager is forgotten.
	clearRenderLists();
	SideObjects.sceneManagerGone();
	SceneManager = 0;
}
