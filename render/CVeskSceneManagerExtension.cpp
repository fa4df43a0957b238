#include "render/CVeskSceneManagerExtension.h"
#include "render/CVeskSceneShadowMaps.h"

using namespace irr;

CVeskSceneManagerExtension::CVeskSceneManagerExtension(scene::ISceneManager* sceneManager)
	: SceneManager(sceneManager), CurrentPass(13),
	  FirstDrawTaken(false), FirstDrawTime(0), FrameNumber(0), RegistrationCalls(0), RegistrationsCulled(0)
{
	ShadowMaps = new CVeskSceneShadowMaps();
	SideObjects.set(CVeskSceneShadowMaps::SIDE_OBJECT_KEY, ShadowMaps);
	ShadowMaps->drop();
}

CVeskSceneManagerExtension::~CVeskSceneManagerExtension()
{
}

void CVeskSceneManagerExtension::detachFromSceneManager()
{
	clearRenderLists();
	SideObjects.sceneManagerGone();
	SceneManager = 0;
}
