#include "render/CVeskAnimationPass.h"
#include "render/IVeskNodeAnimationSteps.h"
#include "render/veskNodeAnimationSteps.h"

#include <ISceneNode.h>

using namespace irr;

namespace
{

//! The engine's classes that do more in OnAnimate than the engine's walk (frames of animated
//! meshes, waves, shader stages, text that faces the camera). No document makes them; where
//! they are used, the engine animates them with their subtrees as it always did.
bool isAnimatedByEngine(u32 typeCode)
{
	return typeCode == scene::ESNT_ANIMATED_MESH || typeCode == scene::ESNT_WATER_SURFACE
		|| typeCode == scene::ESNT_Q3SHADER_SCENE_NODE || typeCode == scene::ESNT_TEXT;
}

bool isInTree(scene::ISceneNode* node, scene::ISceneNode* root)
{
	for (; node; node = node->getParent())
		if (node == root)
			return true;
	return false;
}

//! Whether every ancestor of node up to root (included) is visible, root being one of them.
bool isShownBelow(scene::ISceneNode* node, scene::ISceneNode* root)
{
	for (scene::ISceneNode* ancestor = node->getParent(); ancestor; ancestor = ancestor->getParent())
	{
		if (!ancestor->isVisible())
			return false;
		if (ancestor == root)
			return true;
	}
	return false;
}

bool carries(scene::ISceneNode* node, scene::ISceneNodeAnimator* behaviour)
{
	const scene::ISceneNodeAnimatorList& behaviours = node->getAnimators();
	for (scene::ISceneNodeAnimatorList::ConstIterator it = behaviours.begin(); it != behaviours.end(); ++it)
		if (*it == behaviour)
			return true;
	return false;
}

} // end anonymous namespace

void CVeskAnimationPass::animate(scene::ISceneNode* root, u32 timeMs)
{
	if (!root || Running)
		return;
	Running = true;
	plan(root, 0);
	const u32 count = u32(Visits.size());
	for (u32 i = 0; i < count; ++i)
	{
		closeSubtreesBefore(i, timeMs);
		if (i == 0 || isReached(i, root))
			visit(i, timeMs);
		// Most nodes are leaves, done at once; the others stay open for their subtrees.
		if (Visits[i].SubtreeEnd == i + 1)
			close(Visits[i], timeMs);
		else
			OpenVisits.push_back(i);
	}
	closeSubtreesBefore(count, timeMs);
	Visits.clear();
	Running = false;
}

void CVeskAnimationPass::visit(u32 index, u32 timeMs)
{
	SVisit& reached = Visits[index];
	scene::ISceneNode* node = reached.Node;
	const u32 typeCode = u32(node->getType());
	// Its planned children are not reached: the node is never marked animated.
	if (isAnimatedByEngine(typeCode))
	{
		node->OnAnimate(timeMs);
		return;
	}
	reached.Steps = findNodeAnimationSteps(node, typeCode);
	if (reached.Steps)
		reached.Steps->beginNodeAnimation(timeMs);
	if (node->isVisible())
	{
		runBehaviours(node, timeMs);
		node->updateAbsolutePosition();
		reached.Animated = true;
	}
}

void CVeskAnimationPass::plan(scene::ISceneNode* node, u32 parent)
{
	const u32 index = u32(Visits.size());
	node->grab();
	const SVisit planned = { node, 0, parent, 0, false };
	Visits.push_back(planned);
	// Hidden subtrees are not animated: their nodes are not planned.
	if (node->isVisible())
	{
		const scene::ISceneNodeList& children = node->getChildren();
		for (scene::ISceneNodeList::ConstIterator it = children.begin(); it != children.end(); ++it)
			plan(*it, index);
	}
	Visits[index].SubtreeEnd = u32(Visits.size());
}

bool CVeskAnimationPass::isReached(u32 index, scene::ISceneNode* root) const
{
	const SVisit& planned = Visits[index];
	scene::ISceneNode* parent = planned.Node->getParent();
	const SVisit& plannedParent = Visits[planned.Parent];
	if (parent == plannedParent.Node)
		return plannedParent.Animated && isInTree(parent, root);
	// Moved during the pass: animated where it stands now, unless it left the tree.
	return isShownBelow(planned.Node, root);
}

void CVeskAnimationPass::runBehaviours(scene::ISceneNode* node, u32 timeMs)
{
	const scene::ISceneNodeAnimatorList& carried = node->getAnimators();
	if (carried.empty())
		return;
	for (scene::ISceneNodeAnimatorList::ConstIterator it = carried.begin(); it != carried.end(); ++it)
	{
		(*it)->grab();
		Behaviours.push_back(*it);
	}
	for (scene::ISceneNodeAnimator* behaviour : Behaviours)
		if (carries(node, behaviour))
			behaviour->animateNode(node, timeMs);
	for (scene::ISceneNodeAnimator* behaviour : Behaviours)
		behaviour->drop();
	Behaviours.clear();
}

void CVeskAnimationPass::closeSubtreesBefore(u32 index, u32 timeMs)
{
	while (!OpenVisits.empty() && Visits[OpenVisits.back()].SubtreeEnd <= index)
	{
		const u32 open = OpenVisits.back();
		OpenVisits.pop_back();
		close(Visits[open], timeMs);
	}
}

void CVeskAnimationPass::close(const SVisit& done, u32 timeMs)
{
	if (done.Steps)
		done.Steps->endNodeAnimation(timeMs);
	done.Node->drop();
}
