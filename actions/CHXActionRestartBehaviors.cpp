/*
 * Resolves the stored Target reference from the node that runs the action and hands each animator
 * attached to the resolved node to restartAnimator. The field list in visitStoredFields is what
 * the CHXStoredFieldsAction base uses to serialize, clone and rewrite node ids.
 */
#include "actions/CHXActionRestartBehaviors.h"

#include "scene/veskBehaviours.h"
#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"

#include <ISceneNode.h>

using namespace irr;

s32 CHXActionRestartBehaviors::getType() const
{
	return EHAT_RESTART_BEHAVIORS;
}

IHXAction* CHXActionRestartBehaviors::clone() const
{
	return copiedInto(new CHXActionRestartBehaviors());
}

void CHXActionRestartBehaviors::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager)
		return;
	scene::ISceneNode* target = Target.resolve(currentNode, sceneManager);
	if (!target)
		return;
	// Only the target's own animator list is walked; its children are not visited.
	const scene::ISceneNodeAnimatorList& behaviours = target->getAnimators();
	for (scene::ISceneNodeAnimatorList::ConstIterator it = behaviours.begin(); it != behaviours.end(); ++it)
		restartAnimator(*it);
}

void CHXActionRestartBehaviors::visitStoredFields(IVeskFieldVisitor& fields)
{
	fields.nodeReference(SVeskField("Target", "Change which SceneNode"), Target);
	fields.reserved("Reserved");
}
