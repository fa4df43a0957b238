/*
 * Carries out the scale action. execute resolves the stored Target from the current node.
 * Depending on Mode, it then either replaces that node's scale with Scale or multiplies the node's
 * present scale by Scale. visitStoredFields passes Mode, Target, Scale and a reserved slot to the
 * visitor, in that order.
 */
#include "actions/CHXActionChangeSceneNodeScale.h"

#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"

#include <ISceneNode.h>

using namespace irr;

namespace
{

// Display names indexed by Mode, so their order must follow E_MODE; the null entry ends the list.
const c8* const MODE_NAMES[] = { "Set absolute scale", "Scale by the vector", 0 };

} // end anonymous namespace

s32 CHXActionChangeSceneNodeScale::getType() const
{
	return EHAT_CHANGE_SCENE_NODE_SCALE;
}

IHXAction* CHXActionChangeSceneNodeScale::clone() const
{
	return copiedInto(new CHXActionChangeSceneNodeScale());
}

void CHXActionChangeSceneNodeScale::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager)
		return;
	scene::ISceneNode* node = Target.resolve(currentNode, sceneManager);
	if (!node)
		return;
	// Any other Mode value leaves the node unchanged. With EM_SCALE_BY the product is per axis: a
	// scale of (2,1,1) times a Scale of (0.5,3,1) gives (1,3,1).
	if (Mode == EM_SET_ABSOLUTE)
		node->setScale(Scale);
	else if (Mode == EM_SCALE_BY)
		node->setScale(node->getScale() * Scale);
}

void CHXActionChangeSceneNodeScale::visitStoredFields(IVeskFieldVisitor& fields)
{
	fields.enumeration(SVeskField("Mode", "Set scale type", MODE_NAMES), Mode);
	fields.nodeReference(SVeskField("Target", "Change which SceneNode"), Target);
	fields.vector(SVeskField("Scale", "Vector"), Scale);
	fields.reserved("Reserved");
}
