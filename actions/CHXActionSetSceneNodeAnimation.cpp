/*
 * Resolves Target to an animated mesh node with a skinned mesh and picks the frame loop by
 * AnimationName. A range of that name in the mesh's CVeskSkinnedMeshData comes first, then "All"
 * or "None" in any case. The loop mode is set only when one of these matched.
 */
#include "actions/CHXActionSetSceneNodeAnimation.h"

#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"
#include "scene/CVeskSkinnedMeshData.h"

#include <IAnimatedMeshSceneNode.h>

using namespace irr;

namespace
{

// The type code is checked before the dynamic_cast; both the engine's animated mesh type and
// VESK_NODE_ANIMATED_MESH pass.
scene::IAnimatedMeshSceneNode* asAnimatedMeshNode(scene::ISceneNode* node)
{
	if (!node)
		return 0;
	const u32 type = node->getType();
	if (type != scene::ESNT_ANIMATED_MESH && type != VESK_NODE_ANIMATED_MESH)
		return 0;
	return dynamic_cast<scene::IAnimatedMeshSceneNode*>(node);
}

} // end anonymous namespace

s32 CHXActionSetSceneNodeAnimation::getType() const
{
	return EHAT_SET_SCENE_NODE_ANIMATION;
}

IHXAction* CHXActionSetSceneNodeAnimation::clone() const
{
	return copiedInto(new CHXActionSetSceneNodeAnimation());
}

void CHXActionSetSceneNodeAnimation::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager)
		return;
	scene::IAnimatedMeshSceneNode* node = asAnimatedMeshNode(Target.resolve(currentNode, sceneManager));
	scene::IAnimatedMesh* mesh = node ? node->getMesh() : 0;
	if (!mesh || mesh->getMeshType() != scene::EAMT_SKINNED)
		return;
	const CVeskSkinnedMeshData* data = CVeskSkinnedMeshData::find(mesh);
	// A named range is tried first, so a range called "All" or "None" wins over the built-in
	// meanings.
	const SVeskAnimationRange* range = data ? data->findRange(AnimationName.c_str()) : 0;
	// Meshes keep their speeds in frames per millisecond; nodes take frames per second.
	if (range)
	{
		// Example: a range speed of 0.025 frames per millisecond becomes 25 frames per second; a
		// speed of 0 keeps the node's current speed.
		node->setFrameLoop(range->FirstFrame, range->LastFrame);
		if (range->Speed != 0.f)
			node->setAnimationSpeed(range->Speed * 1000.f);
	}
	else if (AnimationName.equals_ignore_case("All"))
	{
		node->setFrameLoop(0, s32(mesh->getFrameCount()));
		if (data && data->AnimationSpeed != 0.f)
			node->setAnimationSpeed(data->AnimationSpeed * 1000.f);
	}
	else if (AnimationName.equals_ignore_case("None"))
		node->setFrameLoop(0, 0);
	else
		return;
	// Reached only through one of the three matched names; an unknown name returned above and left
	// the node as it was.
	node->setLoopMode(Loop);
}

void CHXActionSetSceneNodeAnimation::visitStoredFields(IVeskFieldVisitor& fields)
{
	fields.nodeReference(SVeskField("Target", "Change which SceneNode"), Target);
	fields.flag(SVeskField("Loop", "Loop").shownAt(2), Loop);
	fields.text(SVeskField("AnimationName", "Animation Name").shownAt(1), AnimationName);
	fields.reserved("Reserved");
}
