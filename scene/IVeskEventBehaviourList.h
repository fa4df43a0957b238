#ifndef HX_I_VESK_EVENT_BEHAVIOUR_LIST_H
#define HX_I_VESK_EVENT_BEHAVIOUR_LIST_H

#include "render/IVeskSideObject.h"

namespace irr
{
struct SEvent;
namespace scene
{
class ISceneManager;
class ISceneNodeAnimator;
}
}

//! What nodes see of a scene's event list: the behaviours kept there receive the input
//! events that the active camera leaves, and events posted to it take the same way. The
//! list itself belongs to the behaviours' folder, which attaches it to every scene manager.
class IVeskEventBehaviourList : public IVeskSideObject
{
public:
	//! Grabs behaviour and lists it once.
	virtual void registerEventBehaviour(irr::scene::ISceneNodeAnimator* behaviour) = 0;
	virtual void unregisterEventBehaviour(irr::scene::ISceneNodeAnimator* behaviour) = 0;
	//! Offers the event to the active camera, then to the listed behaviours; true when one
	//! of them consumed it.
	virtual bool postEventFromUser(const irr::SEvent& event) = 0;
};

//! The key under which the event list is kept among the manager's side objects.
extern const irr::c8* const VESK_EVENT_LIST_KEY;

//! The event list of sceneManager, or null when it has none.
IVeskEventBehaviourList* findEventBehaviourList(irr::scene::ISceneManager* sceneManager);

#endif
