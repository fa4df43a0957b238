// Joints: cross-fades between poses, and the dummy children that follow joints.
#include "scene/CVeskAnimatedMeshSceneNode.h"

#include "format/veskTypeCodes.h"
#include "scene/CVeskDummyTransformationSceneNode.h"
#include "services/EdrixServices.h"

#include <IRandomizer.h>
#include <ISceneManager.h>
#include <ISkinnedMesh.h>
#include <IrrlichtDevice.h>
#include <SSkinMeshBuffer.h>

#include <cstdlib>

using namespace irr;

namespace
{

const s32 MAX_ID_ATTEMPTS = 1000;
//! Ids below this are the authored ones that documents give their fixed nodes.
const s32 FIRST_FREE_ID = 10;
//! The engine leaves the joints' matrices unbuilt for a weight of 0; the start of a
//! cross-fade poses with this one instead, which shows the same pose.
const f32 SMALLEST_BLEND_WEIGHT = 0.000001f;

s32 drawRandom()
{
	irr::edrix::EdrixServices* services = getEdrixServices();
	IrrlichtDevice* device = services ? services->getDevice() : 0;
	return device && device->getRandomizer() ? device->getRandomizer()->rand() : std::rand();
}

//! An id of 10 or more that no node of the scene has, or -1.
s32 findUnusedNodeId(scene::ISceneManager* sceneManager)
{
	for (s32 attempt = 0; attempt < MAX_ID_ATTEMPTS; ++attempt)
	{
		s32 id = core::abs_(drawRandom());
		if (id < FIRST_FREE_ID)
			id += FIRST_FREE_ID;
		if (!sceneManager->getSceneNodeFromId(id))
			return id;
	}
	return -1;
}

//! The node of that id in the subtree below root (root excluded), or null.
scene::ISceneNode* findInSubtree(scene::ISceneNode* root, s32 id)
{
	const scene::ISceneNodeList& children = root->getChildren();
	for (scene::ISceneNodeList::ConstIterator it = children.begin(); it != children.end(); ++it)
	{
		if ((*it)->getID() == id)
			return *it;
		if (scene::ISceneNode* found = findInSubtree(*it, id))
			return found;
	}
	return 0;
}

bool isDummyTransformationNode(const scene::ISceneNode* node)
{
	return node && u32(node->getType()) == VESK_NODE_DUMMY_TRANSFORMATION;
}

//! The absolute transformations of node's subtree, after node's relative one changed.
void updateSubtreeAbsolutePositions(scene::ISceneNode* node)
{
	node->updateAbsolutePosition();
	const scene::ISceneNodeList& children = node->getChildren();
	for (scene::ISceneNodeList::ConstIterator it = children.begin(); it != children.end(); ++it)
		updateSubtreeAbsolutePositions(*it);
}

} // end anonymous namespace

void CVeskAnimatedMeshSceneNode::startCrossFade(f32 shownFrame)
{
	scene::ISkinnedMesh* skinned = getSkinnedMesh();
	if (!RenderedOnce || !skinned || BlendTimeMs <= 0)
		return;
	poseJoints(shownFrame);
	BlendStartTime = now();
	Blending = true;
	const core::array<scene::ISkinnedMesh::SJoint*>& joints = skinned->getAllJoints();
	BlendBeginStates.set_used(joints.size());
	for (u32 i = 0; i < joints.size(); ++i)
	{
		BlendBeginStates[i].Position = joints[i]->Animatedposition;
		BlendBeginStates[i].Scale = joints[i]->Animatedscale;
		BlendBeginStates[i].Rotation = joints[i]->Animatedrotation;
	}
}

void CVeskAnimatedMeshSceneNode::poseJoints(f32 frame)
{
	scene::ISkinnedMesh* skinned = getSkinnedMesh();
	if (!skinned)
		return;
	f32 weight = 1.f;
	if (Blending)
	{
		const u32 elapsed = now() - BlendStartTime;
		const core::array<scene::ISkinnedMesh::SJoint*>& joints = skinned->getAllJoints();
		if (BlendTimeMs <= 0 || u32(BlendTimeMs) < elapsed || BlendBeginStates.size() != joints.size())
			Blending = false;
		else
		{
			weight = core::max_(f32(elapsed) / f32(BlendTimeMs), SMALLEST_BLEND_WEIGHT);
			for (u32 i = 0; i < joints.size(); ++i)
			{
				joints[i]->Animatedposition = BlendBeginStates[i].Position;
				joints[i]->Animatedscale = BlendBeginStates[i].Scale;
				joints[i]->Animatedrotation = BlendBeginStates[i].Rotation;
			}
		}
	}
	// The mesh skips a frame it posed last, but nodes share the mesh and poses change with
	// the weight: a weight of 0 makes it forget that frame without moving a joint.
	skinned->animateMesh(-1.f, 0.f);
	skinned->animateMesh(frame, weight);
}

void CVeskAnimatedMeshSceneNode::skinAtCurrentFrame(scene::ISkinnedMesh* skinned)
{
	poseJoints(CurrentFrame);
	skinned->skinMesh();
	core::array<scene::SSkinMeshBuffer*>& buffers = skinned->getMeshBuffers();
	core::aabbox3df box;
	for (u32 i = 0; i < buffers.size(); ++i)
	{
		buffers[i]->recalculateBoundingBox();
		core::aabbox3df bufferBox = buffers[i]->getBoundingBox();
		buffers[i]->Transformation.transformBoxEx(bufferBox);
		if (i == 0)
			box = bufferBox;
		else
			box.addInternalBox(bufferBox);
	}
	if (!buffers.empty())
		skinned->setBoundingBox(box);
}

void CVeskAnimatedMeshSceneNode::animateJoints(bool calculateAbsolutePositions)
{
	scene::ISkinnedMesh* skinned = getSkinnedMesh();
	if (skinned && !skinned->isStatic())
		skinAtCurrentFrame(skinned);
}

void CVeskAnimatedMeshSceneNode::followJointsWithDummyChildren()
{
	scene::ISkinnedMesh* skinned = getSkinnedMesh();
	if (!skinned || skinned->isStatic())
		return;
	skinAtCurrentFrame(skinned);
	const core::array<scene::ISkinnedMesh::SJoint*>& joints = skinned->getAllJoints();
	for (u32 i = 0; i < AnimatedDummyChildren.size();)
	{
		SAnimatedDummySceneNodeChild& child = AnimatedDummyChildren[i];
		// A dummy node taken out of the tree is let go instead of being kept alive here.
		if (child.Node && !child.Node->getParent())
		{
			child.Node->drop();
			AnimatedDummyChildren.erase(i);
			continue;
		}
		if (child.Node && child.JointIndex >= 0 && u32(child.JointIndex) < joints.size())
		{
			// Records hold dummy transformation nodes only.
			static_cast<scene::IDummyTransformationSceneNode*>(child.Node)->getRelativeTransformationMatrix() =
				joints[child.JointIndex]->GlobalAnimatedMatrix;
			// Drawn this frame where the joint is now, not where it was a frame ago.
			updateSubtreeAbsolutePositions(child.Node);
		}
		++i;
	}
}

scene::ISceneNode* CVeskAnimatedMeshSceneNode::addAnimatedDummyChild(s32 jointIndex)
{
	scene::ISkinnedMesh* skinned = getSkinnedMesh();
	if (!skinned || skinned->isStatic() || !SceneManager)
		return 0;
	CVeskDummyTransformationSceneNode* dummy = new CVeskDummyTransformationSceneNode(this, SceneManager,
		findUnusedNodeId(SceneManager));
	SAnimatedDummySceneNodeChild child = { dummy, jointIndex, -1 };
	// The record keeps the constructor's reference; the parent took its own.
	AnimatedDummyChildren.push_back(child);
	return dummy;
}

void CVeskAnimatedMeshSceneNode::resolveAnimatedDummyChildren()
{
	for (u32 i = 0; i < AnimatedDummyChildren.size();)
	{
		SAnimatedDummySceneNodeChild& child = AnimatedDummyChildren[i];
		if (child.NodeId == -1)
		{
			++i;
			continue;
		}
		scene::ISceneNode* node = findInSubtree(this, child.NodeId);
		if (!isDummyTransformationNode(node))
		{
			if (child.Node)
				child.Node->drop();
			AnimatedDummyChildren.erase(i);
			continue;
		}
		node->grab();
		if (child.Node)
			child.Node->drop();
		child.Node = node;
		++i;
	}
}

void CVeskAnimatedMeshSceneNode::replaceAnimatedDummyChild(scene::ISceneNode* oldNode, scene::ISceneNode* newNode)
{
	if (!oldNode)
		return;
	for (u32 i = 0; i < AnimatedDummyChildren.size(); ++i)
	{
		SAnimatedDummySceneNodeChild& child = AnimatedDummyChildren[i];
		if (child.Node != oldNode)
			continue;
		child.Node = isDummyTransformationNode(newNode) ? newNode : 0;
		if (child.Node)
			child.Node->grab();
		oldNode->drop();
	}
}

void CVeskAnimatedMeshSceneNode::dropAnimatedDummyChildren()
{
	core::array<SAnimatedDummySceneNodeChild> children;
	children.swap(AnimatedDummyChildren);
	for (u32 i = 0; i < children.size(); ++i)
		if (children[i].Node)
			children[i].Node->drop();
}
