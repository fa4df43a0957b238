#include "render/CVeskSceneManagerExtension.h"

using namespace irr;

CVeskSceneManagerExtension::CVeskSceneManagerExtension(scene::ISceneManager* sceneManager)
	: SceneManager(sceneManager), CurrentPass(13),
	  FirstDrawTaken(false), FirstDrawTime(0), FrameNumber(0), RegistrationCalls(0), RegistrationsCulled(0)
{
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
