/*
 * An action that sets a target node's rotation, or adds to it. It applies the result at once or
 * through a rotation animator running for a given time. Its stored fields are all declared in one
 * visitor pass, which both writing and reading go through.
 */
#include "movement/CHXActionChangeSceneNodeRotation.h"
#include "movement/CVeskAnimatorRotation.h"

#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"

#include <ISceneNode.h>

using namespace irr;

namespace
{

const c8* const MODE_NAMES[] = { "Set absolute rotation", "Rotate by the rotation", 0 };

} // end anonymous namespace

s32 CHXActionChangeSceneNodeRotation::getType() const
{
	return EHAT_CHANGE_SCENE_NODE_ROTATION;
}

IHXAction* CHXActionChangeSceneNodeRotation::clone() const
{
	return copiedInto(new CHXActionChangeSceneNodeRotation());
}

void CHXActionChangeSceneNodeRotation::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager)
		return;
	scene::ISceneNode* node = Target.resolve(currentNode, sceneManager);
	if (!node)
		return;
	// An unknown mode yields a zero rotation.
	core::vector3df target(0, 0, 0);
	if (Mode == EM_SET_ABSOLUTE)
		target = Rotation;
	else if (Mode == EM_ROTATE_BY)
		target = node->getRotation() + Rotation;
	// Without the animated bit, or with a time below 1 ms, the rotation is set at once.
	if ((Animated & 1) && TimeMs >= 1)
		scene::CVeskAnimatorRotation::addRotationTo(node, target, u32(TimeMs));
	else
		node->setRotation(target);
}

void CHXActionChangeSceneNodeRotation::visitStoredFields(IVeskFieldVisitor& fields)
{
	// The same visit serves writing and reading, so fields must keep this order.
	fields.enumeration(SVeskField("Mode", "Set rotation type", MODE_NAMES), Mode);
	fields.nodeReference(SVeskField("Target", "Change which SceneNode"), Target);
	fields.vector(SVeskField("Rotation", "Vector"), Rotation);
	fields.flagWord(SVeskField("Animated", "Rotate Animated"), Animated);
	fields.integer(SVeskField("TimeMs", "Time to rotate (ms)"), TimeMs, (Animated & 1) != 0);
}
