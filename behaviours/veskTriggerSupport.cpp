/*
 * Helpers shared by the trigger behaviours. They give a real-time clock that an engine timer can
 * replace, the editor-host switch read from the scene manager's parameters, entry into and removal
 * from the scene's event behaviour list, and null-tolerant handling of reference-counted action
 * lists.
 */
#include "behaviours/veskTriggerSupport.h"
#include "actions/CHXActionHandler.h"
#include "scene/veskBehaviours.h"
#include "behaviours/CVeskEventBehaviourList.h"

#include <ISceneManager.h>
#include <ISceneNode.h>
#include <ITimer.h>
#include <SceneParameters.h>

#include <chrono>

using namespace irr;

namespace
{

// Not grabbed; whoever sets it must reset it to null before the timer dies.
ITimer* RealTimeClock = 0;

} // end anonymous namespace

u32 getTriggerRealTime()
{
	if (RealTimeClock)
		return RealTimeClock->getRealTime();
	// A monotonic clock: setting the wall clock must not fire or stall the triggers.
	const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
	// Truncated to 32 bits, so the count wraps after about 49.7 days of the steady clock.
	return u32(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

void setTriggerRealTimeClock(ITimer* clock)
{
	RealTimeClock = clock;
}

bool isSceneEditorHost(scene::ISceneManager* sceneManager)
{
	return sceneManager && sceneManager->getParameters()->getAttributeAsBool(scene::IRR_SCENE_MANAGER_IS_EDITOR);
}

void listenForEvents(scene::ISceneManager* sceneManager, scene::ISceneNodeAnimator* behaviour, bool listen)
{
	CVeskEventBehaviourList* list = getEventBehaviourList(sceneManager);
	// A manager without an event list makes this call do nothing.
	if (!list)
		return;
	if (listen)
		list->registerEventBehaviour(behaviour);
	else
		list->unregisterEventBehaviour(behaviour);
}

void runTriggeredActions(IHXActionHandler* list, scene::ISceneNode* node, scene::ISceneManager* sceneManager)
{
	if (!list || !node || !sceneManager)
		return;
	// The list may be replaced or its owner dropped by one of its own actions.
	list->grab();
	list->runActions(node, sceneManager);
	list->drop();
}

IHXActionHandler* cloneActionList(IHXActionHandler* list)
{
	return list ? list->clone() : 0;
}

void readActionListInto(CVeskDeserializer* reader, IHXActionHandler*& slot)
{
	// The old list goes first, so slot ends up null when readOptional finds no list.
	dropActionList(slot);
	slot = CHXActionHandler::readOptional(reader);
}

void dropActionList(IHXActionHandler*& slot)
{
	if (slot)
		slot->drop();
	// Nulled so that a second drop of the same slot does nothing.
	slot = 0;
}

IHXAction* getListActionOfType(IHXActionHandler* list, s32 actionType)
{
	return list ? list->getActionOfType(actionType) : 0;
}

void replaceListSceneNodeId(IHXActionHandler* list, s32 oldId, s32 newId)
{
	if (list)
		list->replaceSceneNodeId(oldId, newId);
}
