#ifndef HX_C_VESK_EVENT_BEHAVIOUR_LIST_H
#define HX_C_VESK_EVENT_BEHAVIOUR_LIST_H

#include "scene/IVeskEventBehaviourList.h"

#include <irrArray.h>

namespace irr
{
struct SEvent;
namespace scene
{
class ISceneManager;
class ISceneNodeAnimator;
}
}

//! The behaviours of one scene that receive every input event the active camera leaves
//! unconsumed, in the order of registration, kept beside the scene's manager. The list grabs
//! what it holds; a behaviour is listed once.
class CVeskEventBehaviourList : public IVeskEventBehaviourList
{
public:
	explicit CVeskEventBehaviourList(irr::scene::ISceneManager* sceneManager);
	~CVeskEventBehaviourList() override;

	void registerEventBehaviour(irr::scene::ISceneNodeAnimator* behaviour) override;
	void unregisterEventBehaviour(irr::scene::ISceneNodeAnimator* behaviour) override;
	bool isEventBehaviourRegistered(irr::scene::ISceneNodeAnimator* behaviour) const;

	bool postEventFromUser(const irr::SEvent& event) override;

	void onSceneManagerGone() override;

private:
	//! Not held: the manager holds this list.
	irr::scene::ISceneManager* SceneManager;
	irr::core::array<irr::scene::ISceneNodeAnimator*> EventBehaviours;
};

//! Gives sceneManager an event list; done once for every manager that holds program nodes.
void attachEventBehaviourList(irr::scene::ISceneManager* sceneManager);
//! The event list of sceneManager, or null when it has none.
CVeskEventBehaviourList* getEventBehaviourList(irr::scene::ISceneManager* sceneManager);

#endif
