#ifndef HX_VESK_TRIGGER_SUPPORT_H
#define HX_VESK_TRIGGER_SUPPORT_H

#include "scene/veskBehaviours.h"

#include <irrTypes.h>

namespace irr
{
class ITimer;
namespace scene
{
class ISceneManager;
class ISceneNode;
class ISceneNodeAnimator;
}
}

class CVeskDeserializer;
class CVeskSerializer;
class IHXAction;
class IHXActionHandler;

//! What the trigger behaviours share: the editing-host switch, real time and their action lists.

//! True when an editing host drives the scene: triggers then stay quiet.
bool isSceneEditorHost(irr::scene::ISceneManager* sceneManager);

//! Milliseconds of real time, on which the timer and the hover check count: the engine timer
//! stands still or runs at another speed when the application says so, real time does not.
irr::u32 getTriggerRealTime();

//! Makes getTriggerRealTime answer clock's real time instead of the system clock's, until it
//! is called with null. The clock is not grabbed.
void setTriggerRealTimeClock(irr::ITimer* clock);

//! Enters behaviour into the scene's event list (listen) or takes it out.
void listenForEvents(irr::scene::ISceneManager* sceneManager, irr::scene::ISceneNodeAnimator* behaviour, bool listen);

//! Runs list (may be null) for node; nothing without a node or a scene manager.
void runTriggeredActions(IHXActionHandler* list, irr::scene::ISceneNode* node, irr::scene::ISceneManager* sceneManager);

//! A clone of list (one reference for the caller), or null for no list.
IHXActionHandler* cloneActionList(IHXActionHandler* list);

//! Replaces the list held in slot with one read behind its presence flag.
void readActionListInto(CVeskDeserializer* reader, IHXActionHandler*& slot);

void dropActionList(IHXActionHandler*& slot);

IHXAction* getListActionOfType(IHXActionHandler* list, irr::s32 actionType);
void replaceListSceneNodeId(IHXActionHandler* list, irr::s32 oldId, irr::s32 newId);

#endif
