#include "actions/CHXActionCloneSceneNode.h"

#include "actions/CHXActionHandler.h"
#include "actions/veskFreshNodeIds.h"
#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"
#include "scene/CVeskSceneRuntime.h"
#include "scene/veskCopiedNodes.h"

#include <ISceneManager.h>

using namespace irr;

s32 CHXActionCloneSceneNode::getType() const
{
	return EHAT_CLONE_SCENE_NODE;
}

IHXAction* CHXActionCloneSceneNode::clone() const
{
	return copiedInto(new CHXActionCloneSceneNode());
}

void CHXActionCloneSceneNode::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager)
		return;
	scene::ISceneNode* source = Target.resolve(currentNode, sceneManager);
	// The root is the scene manager itself and cannot be copied.
	if (!source || source == sceneManager->getRootSceneNode())
		return;
	scene::ISceneNode* copy = source->clone();
	if (!copy)
		return;
	// The parent holds the copy; the list below may delete it, so it is held for this run.
	copy->grab();
	copy->setVisible(true);
	core::array<SCopiedNode> copies;
	pairCopiedNodes(source, copy, copies);
	giveFreshNodeIds(copies, sceneManager);
	CVeskSceneRuntime* runtime = getSceneRuntime(sceneManager);
	giveCopiesTheirOwnSelectors(copies, runtime ? runtime->getWorldSelector() : 0);
	if (IHXActionHandler* actions = Actions.get())
		actions->runActions(copy, sceneManager);
	copy->drop();
}

void CHXActionCloneSceneNode::visitStoredFields(IVeskFieldVisitor& fields)
{
	// The list is edited as a list, not as a property.
	fields.nodeReference(SVeskField("Target", "Clone which SceneNode"), Target);
	fields.reserved("Reserved");
	fields.hook(SVeskField("Actions", 0), Actions);
}
