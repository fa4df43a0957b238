#include "scene/CVeskSceneRuntime.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskWorldSelector.h"
#include "scene/veskSceneRoot.h"

#include <ISceneNode.h>

using namespace irr;

namespace
{

const c8* const SCENE_RUNTIME_KEY = "scene.runtime";

} // end anonymous namespace

CVeskSceneRuntime::CVeskSceneRuntime() : WorldSelector(0)
{
}

CVeskSceneRuntime::~CVeskSceneRuntime()
{
	releaseWorldSelector();
	for (u32 i = 0; i < DeletionQueue.size(); ++i)
		DeletionQueue[i].Node->drop();
}

void CVeskSceneRuntime::addToDeletionQueue(scene::ISceneNode* node, u32 delayMs)
{
	// The root never leaves its tree, and it is the scene manager itself: held by the queue, it
	// would keep the manager, which holds the queue, for ever.
	if (!node || isSceneRoot(node))
		return;
	for (u32 i = 0; i < DeletionQueue.size(); ++i)
		if (DeletionQueue[i].Node == node)
			return;
	node->grab();
	SDeletionEntry entry = { node, delayMs, 0, false };
	DeletionQueue.push_back(entry);
}

void CVeskSceneRuntime::onFrameDrawn(u32 timeMs)
{
	// A node may queue or remove nodes while it is removed; the due entries are taken out first.
	core::array<scene::ISceneNode*> due;
	for (u32 i = 0; i < DeletionQueue.size();)
	{
		SDeletionEntry& entry = DeletionQueue[i];
		if (!entry.Seen)
		{
			entry.Seen = true;
			entry.QueuedAtMs = timeMs;
		}
		if (timeMs - entry.QueuedAtMs >= entry.DelayMs)
		{
			due.push_back(entry.Node);
			DeletionQueue.erase(i);
		}
		else
			++i;
	}
	for (u32 i = 0; i < due.size(); ++i)
	{
		due[i]->remove();
		due[i]->drop();
	}
	if (!due.empty() && WorldSelector)
		WorldSelector->removeDetachedNodes();
}

void CVeskSceneRuntime::setWorldSelector(CVeskWorldSelector* worldSelector)
{
	if (worldSelector)
		worldSelector->grab();
	if (WorldSelector)
		WorldSelector->drop();
	WorldSelector = worldSelector;
}

void CVeskSceneRuntime::onSceneManagerGone()
{
	releaseWorldSelector();
}

void CVeskSceneRuntime::releaseWorldSelector()
{
	if (!WorldSelector)
		return;
	// Its members hold nodes whose behaviours hold it: emptied, the cycle is gone.
	WorldSelector->removeAllTriangleSelectors();
	WorldSelector->drop();
	WorldSelector = 0;
}

void attachSceneRuntime(scene::ISceneManager* sceneManager)
{
	attachSceneSideObject<CVeskSceneRuntime>(sceneManager, SCENE_RUNTIME_KEY);
}

CVeskSceneRuntime* getSceneRuntime(scene::ISceneManager* sceneManager)
{
	return static_cast<CVeskSceneRuntime*>(getSceneSideObject(sceneManager, SCENE_RUNTIME_KEY));
}
