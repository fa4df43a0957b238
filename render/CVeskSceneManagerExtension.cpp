#include "render/CVeskSceneManagerExtension.h"
#include "scene/CVeskWorldSelector.h"

#include <ISceneNode.h>

using namespace irr;

CVeskSceneManagerExtension::CVeskSceneManagerExtension(scene::ISceneManager* sceneManager)
	: SceneManager(sceneManager), CurrentPass(13),
	  FirstDrawTaken(false), FirstDrawTime(0), FrameNumber(0), RegistrationCalls(0), RegistrationsCulled(0), WorldSelector(0)
{
}

CVeskSceneManagerExtension::~CVeskSceneManagerExtension()
{
	releaseWorldSelector();
	for (u32 i = 0; i < DeletionQueue.size(); ++i)
		DeletionQueue[i].Node->drop();
	for (u32 i = 0; i < EventBehaviours.size(); ++i)
		EventBehaviours[i]->drop();
}

void CVeskSceneManagerExtension::detachFromSceneManager()
{
	clearRenderLists();
	releaseWorldSelector();
	SceneManager = 0;
}

void CVeskSceneManagerExtension::setWorldSelector(CVeskWorldSelector* worldSelector)
{
	if (worldSelector)
		worldSelector->grab();
	if (WorldSelector)
		WorldSelector->drop();
	WorldSelector = worldSelector;
}

void CVeskSceneManagerExtension::releaseWorldSelector()
{
	if (!WorldSelector)
		return;
	// Its members hold nodes whose behaviours hold it: emptied, the cycle is gone.
	WorldSelector->removeAllTriangleSelectors();
	WorldSelector->drop();
	WorldSelector = 0;
}
