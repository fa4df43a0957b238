/*
 * Carries out the delete action. execute resolves Target and hands the node, with its delay, to
 * the scene runtime's deletion queue rather than removing it at once. Nothing is queued when there
 * is no runtime or no target, or when the target is the root.
 */
#include "actions/CHXActionDeleteSceneNode.h"

#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"
#include "scene/CVeskSceneRuntime.h"

#include <ISceneManager.h>

using namespace irr;

s32 CHXActionDeleteSceneNode::getType() const
{
	return EHAT_DELETE_SCENE_NODE;
}

IHXAction* CHXActionDeleteSceneNode::clone() const
{
	return copiedInto(new CHXActionDeleteSceneNode());
}

void CHXActionDeleteSceneNode::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager)
		return;
	scene::ISceneNode* node = Target.resolve(currentNode, sceneManager);
	CVeskSceneRuntime* runtime = getSceneRuntime(sceneManager);
	// The root belongs to the scene manager and is never removed.
	if (!node || !runtime || node == sceneManager->getRootSceneNode())
		return;
	// A negative DelayMs becomes 0 instead of wrapping to a huge u32; for example, -5 queues the
	// node with delay 0.
	runtime->addToDeletionQueue(node, DelayMs > 0 ? u32(DelayMs) : 0);
}

void CHXActionDeleteSceneNode::visitStoredFields(IVeskFieldVisitor& fields)
{
	fields.nodeReference(SVeskField("Target", "Delete which SceneNode"), Target);
	fields.integer(SVeskField("DelayMs", "Time until Deletion (ms)"), DelayMs);
	fields.reserved("Reserved");
}
