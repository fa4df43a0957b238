/*
 * Helpers through which nodes and the player reach the behaviours on a scene. They find the
 * scene's event list, test whether a node or a behaviour is still in the tree, and forward the
 * program's additional calls to animators that implement them, with defaults for the engine's own
 * animators. The remaining functions walk nodes' animator lists to hand down the world selector,
 * to decide whether the active camera hides the cursor, and to move children of that camera into
 * late render passes.
 */
#include "scene/veskBehaviours.h"
#include "scene/IVeskAnimatorAdditions.h"
#include "scene/IVeskEventBehaviourList.h"
#include "scene/IVeskWorldSelectorUser.h"
#include "format/veskTypeCodes.h"
#include "render/veskRenderPass.h"
#include "render/veskSceneManager.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <ISceneNode.h>
#include <ISceneNodeAnimatorCollisionResponse.h>

using namespace irr;

namespace
{

// Searches depth-first down from root, so its cost grows with the size of the subtree rather than
// with the depth of node.
bool isBelow(scene::ISceneNode* node, scene::ISceneNode* root)
{
	if (node == root)
		return true;
	const core::list<scene::ISceneNode*>& children = root->getChildren();
	for (core::list<scene::ISceneNode*>::ConstIterator it = children.begin(); it != children.end(); ++it)
		if (isBelow(node, *it))
			return true;
	return false;
}

IVeskAnimatorAdditions* getAdditions(scene::ISceneNodeAnimator* animator)
{
	// This is null for animators without the program's additions, which is what makes the
	// forwarding helpers below do nothing for them.
	return dynamic_cast<IVeskAnimatorAdditions*>(animator);
}

} // end anonymous namespace

const c8* const VESK_EVENT_LIST_KEY = "behaviours.events";

IVeskEventBehaviourList* findEventBehaviourList(scene::ISceneManager* sceneManager)
{
	// The static cast holds only while the object stored under this key is an event list.
	return static_cast<IVeskEventBehaviourList*>(getSceneSideObject(sceneManager, VESK_EVENT_LIST_KEY));
}

bool isNodeInScene(scene::ISceneManager* sceneManager, scene::ISceneNode* node, scene::ISceneNode* root)
{
	// Without a given root the manager's root is used, and a null node or a missing root gives
	// false.
	if (!root)
		root = sceneManager ? sceneManager->getRootSceneNode() : 0;
	return node && root && isBelow(node, root);
}

bool isBehaviourInScene(scene::ISceneManager* sceneManager, scene::ISceneNode* node, scene::ISceneNodeAnimator* behaviour)
{
	if (!isNodeInScene(sceneManager, node))
		return false;
	// The node may still be in the tree after the behaviour has been removed from it, so the
	// animator list is checked as well.
	const scene::ISceneNodeAnimatorList& animators = node->getAnimators();
	for (scene::ISceneNodeAnimatorList::ConstIterator it = animators.begin(); it != animators.end(); ++it)
		if (*it == behaviour)
			return true;
	return false;
}

void restartAnimator(scene::ISceneNodeAnimator* animator)
{
	if (IVeskAnimatorAdditions* additions = getAdditions(animator))
		additions->restart();
}

IHXAction* getAnimatorActionOfType(scene::ISceneNodeAnimator* animator, s32 actionType)
{
	IVeskAnimatorAdditions* additions = getAdditions(animator);
	return additions ? additions->getActionOfType(actionType) : 0;
}

void replaceAnimatorSceneNodeId(scene::ISceneNodeAnimator* animator, s32 oldId, s32 newId)
{
	if (IVeskAnimatorAdditions* additions = getAdditions(animator))
		additions->replaceSceneNodeId(oldId, newId);
}

void releaseAnimatorEditorData(scene::ISceneNodeAnimator* animator)
{
	if (IVeskAnimatorAdditions* additions = getAdditions(animator))
		additions->releaseEditorData();
}

scene::ISceneNodeAnimator* findAnimatorOfType(scene::ISceneNode* node, s32 type)
{
	if (!node)
		return 0;
	const scene::ISceneNodeAnimatorList& animators = node->getAnimators();
	for (scene::ISceneNodeAnimatorList::ConstIterator it = animators.begin(); it != animators.end(); ++it)
		if (s32((*it)->getType()) == type)
			return *it;
	return 0;
}

void handWorldSelectorToBehaviours(scene::ISceneNode* root, scene::ITriangleSelector* selector)
{
	if (!root)
		return;
	const scene::ISceneNodeAnimatorList& animators = root->getAnimators();
	for (scene::ISceneNodeAnimatorList::ConstIterator it = animators.begin(); it != animators.end(); ++it)
	{
		// The engine's collision response takes the world through setWorld, while program
		// behaviours take it through IVeskWorldSelectorUser.
		if (s32((*it)->getType()) == EVBT_COLLISION_RESPONSE)
		{
			if (scene::ISceneNodeAnimatorCollisionResponse* response = dynamic_cast<scene::ISceneNodeAnimatorCollisionResponse*>(*it))
				response->setWorld(selector);
		}
		else if (IVeskWorldSelectorUser* user = dynamic_cast<IVeskWorldSelectorUser*>(*it))
			user->setWorldSelector(selector);
	}
	const core::list<scene::ISceneNode*>& children = root->getChildren();
	// Recurses into every child, so the whole subtree below root, root included, receives the
	// selector.
	for (core::list<scene::ISceneNode*>::ConstIterator it = children.begin(); it != children.end(); ++it)
		handWorldSelectorToBehaviours(*it, selector);
}

bool isCursorHiddenByCamera(scene::ISceneNode* camera)
{
	if (!camera)
		return false;
	const scene::ISceneNodeAnimatorList& animators = camera->getAnimators();
	for (scene::ISceneNodeAnimatorList::ConstIterator it = animators.begin(); it != animators.end(); ++it)
	{
		// The engine's first-person camera animator always hides the cursor.
		if ((*it)->getType() == scene::ESNAT_CAMERA_FPS)
			return true;
		const IVeskAnimatorAdditions* additions = getAdditions(*it);
		if (additions && additions->hidesCursor())
			return true;
	}
	return false;
}

u32 getVeskRegistrationPass(scene::ISceneNode* node, u32 pass)
{
	scene::ISceneNode* parent = node ? node->getParent() : 0;
	scene::ISceneManager* sceneManager = node ? node->getSceneManager() : 0;
	// Only children of the active camera can be moved, and any other node keeps its pass.
	if (!parent || !sceneManager || sceneManager->getActiveCamera() != parent)
		return pass;
	bool keptOutOfDepth = false;
	const scene::ISceneNodeAnimatorList& animators = parent->getAnimators();
	for (scene::ISceneNodeAnimatorList::ConstIterator it = animators.begin(); it != animators.end(); ++it)
	{
		const IVeskAnimatorAdditions* additions = getAdditions(*it);
		// One animator that keeps the children out of depth is enough.
		keptOutOfDepth = keptOutOfDepth || (additions && additions->disablesClippingForChildNodes());
	}
	if (!keptOutOfDepth)
		return pass;
	// Each pass maps to its late form, for example EVRP_SOLID to EVRP_SOLID_LATE, and other passes
	// stay as given.
	switch (pass)
	{
	case EVRP_AUTOMATIC:
		return EVRP_AUTOMATIC_LATE;
	case EVRP_SOLID:
		return EVRP_SOLID_LATE;
	case EVRP_TRANSPARENT:
		return EVRP_TRANSPARENT_LATE;
	default:
		return pass;
	}
}
