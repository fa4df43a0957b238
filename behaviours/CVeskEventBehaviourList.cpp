#include "behaviours/CVeskEventBehaviourList.h"
#include "render/veskSceneManager.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <ISceneNodeAnimator.h>

using namespace irr;

CVeskEventBehaviourList::CVeskEventBehaviourList(scene::ISceneManager* sceneManager) : SceneManager(sceneManager)
{
}

CVeskEventBehaviourList::~CVeskEventBehaviourList()
{
	for (u32 i = 0; i < EventBehaviours.size(); ++i)
		EventBehaviours[i]->drop();
}

void CVeskEventBehaviourList::registerEventBehaviour(scene::ISceneNodeAnimator* behaviour)
{
	if (!behaviour || isEventBehaviourRegistered(behaviour))
		return;
	behaviour->grab();
	EventBehaviours.push_back(behaviour);
}

void CVeskEventBehaviourList::unregisterEventBehaviour(scene::ISceneNodeAnimator* behaviour)
{
	const s32 index = EventBehaviours.linear_search(behaviour);
	if (index < 0)
		return;
	EventBehaviours.erase(u32(index));
	behaviour->drop();
}

bool CVeskEventBehaviourList::isEventBehaviourRegistered(scene::ISceneNodeAnimator* behaviour) const
{
	return EventBehaviours.linear_search(behaviour) >= 0;
}

void CVeskEventBehaviourList::onSceneManagerGone()
{
	SceneManager = 0;
}

bool CVeskEventBehaviourList::postEventFromUser(const SEvent& event)
{
	// What the event triggers may reload or replace this scene: the manager, and with it this
	// list, can be destroyed while the walk is under way. The list stays for the walk, and the
	// walk ends once its manager is gone, since the behaviours left belong to no scene.
	grab();
	bool consumed = false;
	scene::ICameraSceneNode* camera = SceneManager ? SceneManager->getActiveCamera() : 0;
	if (camera)
	{
		camera->grab();
		consumed = camera->OnEvent(event);
		camera->drop();
	}
	// A behaviour may register or unregister behaviours (itself included) while it takes the
	// event: the length is read again each step and the one called is kept alive. When it
	// took itself or an earlier one out, the next behaviour has moved into its place.
	u32 i = 0;
	while (!consumed && SceneManager && i < EventBehaviours.size())
	{
		scene::ISceneNodeAnimator* behaviour = EventBehaviours[i];
		behaviour->grab();
		consumed = behaviour->OnEvent(event);
		const bool stillInPlace = i < EventBehaviours.size() && EventBehaviours[i] == behaviour;
		behaviour->drop();
		if (stillInPlace)
			++i;
	}
	drop();
	return consumed;
}

void attachEventBehaviourList(scene::ISceneManager* sceneManager)
{
	attachSceneSideObject<CVeskEventBehaviourList>(sceneManager, VESK_EVENT_LIST_KEY, sceneManager);
}

CVeskEventBehaviourList* getEventBehaviourList(scene::ISceneManager* sceneManager)
{
	return static_cast<CVeskEventBehaviourList*>(findEventBehaviourList(sceneManager));
}
