// Animated meshes: named animations, loop, speed, frames and joints.
#include "script/CScriptArguments.h"
#include "script/scriptSceneNodeNatives.h"

#include "format/veskTypeCodes.h"
#include "scene/CVeskAnimatedMeshSceneNode.h"
#include "scene/CVeskSkinnedMeshData.h"

#include <IAnimatedMeshSceneNode.h>
#include <ISkinnedMesh.h>

using namespace irr;

namespace
{

//! The node as an animated mesh node, or null for other node types.
scene::IAnimatedMeshSceneNode* asAnimatedMeshNode(scene::ISceneNode* node)
{
	// Accepts the engine's own animated mesh type as well as VESK_NODE_ANIMATED_MESH; the cast
	// below relies on nodes of that type being IAnimatedMeshSceneNode.
	if (!node || (node->getType() != scene::ESNT_ANIMATED_MESH && u32(node->getType()) != VESK_NODE_ANIMATED_MESH))
		return 0;
	return static_cast<scene::IAnimatedMeshSceneNode*>(node);
}

scene::ISkinnedMesh* getSkinnedMesh(scene::IAnimatedMeshSceneNode* node)
{
	scene::IAnimatedMesh* mesh = node ? node->getMesh() : 0;
	// Only skinned meshes are answered. Other animated mesh types give null, which every caller
	// treats as having no animation names or joints.
	return mesh && mesh->getMeshType() == scene::EAMT_SKINNED ? static_cast<scene::ISkinnedMesh*>(mesh) : 0;
}

//! Plays the animation of that name, looked up in namesFrom, on node.
void selectNamedAnimation(scene::IAnimatedMeshSceneNode* node, scene::ISkinnedMesh* namesFrom, const core::stringc& name)
{
	// The node's own mesh must be skinned, while the names come from namesFrom, which may be
	// another node's mesh as in hxpSetAnimationFromSceneNode.
	if (!getSkinnedMesh(node) || !namesFrom)
		return;
	// Meshes keep their speeds in frames per millisecond; nodes take frames per second.
	const CVeskSkinnedMeshData* data = CVeskSkinnedMeshData::find(namesFrom);
	// A named range is tried before the reserved names, so a range named "All" overrides the
	// whole-mesh loop.
	if (const SVeskAnimationRange* range = data ? data->findRange(name.c_str(), true) : 0)
	{
		node->setFrameLoop(range->FirstFrame, range->LastFrame);
		// A speed of 0 keeps the node's current speed. Otherwise, a range speed of 0.03 frames per
		// millisecond becomes 30 frames per second.
		if (range->Speed != 0.f)
			node->setAnimationSpeed(range->Speed * 1000.f);
	}
	else if (name.equals_ignore_case("All"))
	{
		// "All" loops from frame 0 to the frame count and "None" holds frame 0. Any other unknown
		// name leaves the node unchanged.
		node->setFrameLoop(0, s32(namesFrom->getFrameCount()));
		if (data && data->AnimationSpeed != 0.f)
			node->setAnimationSpeed(data->AnimationSpeed * 1000.f);
	}
	else if (name.equals_ignore_case("None"))
		node->setFrameLoop(0, 0);
}

//! The messages of a family of animation functions.
struct SAnimationMessages
{
	// A null text means that check fails without logging. WrongCount and InvalidNode go to
	// getFirstNode, and NoJoints is used only by getJointMesh.
	const c8* WrongCount;
	const c8* InvalidNode;
	const c8* NotAnimated;
	const c8* NoJoints;
};

// With no NotAnimated text, the three setters skip nodes that are not animated meshes silently.
const SAnimationMessages SET_ANIMATION = { "Could not set animation, wrong amount of parameters.",
	"Could not set animation, provided scene node is invalid.", 0, 0 };
const SAnimationMessages GET_FRAME = { "Could not get current animation frame, wrong amount of parameters.",
	"Could not get current animation frame, provided scene node is invalid.",
	"Could not get current animation frame, provided scene node is not an animated mesh ", 0 };
const SAnimationMessages SET_FRAME = { "Could not set current animation frame, wrong amount of parameters.",
	"Could not set current animation frame, provided scene node is invalid.",
	"Could not set current animation frame, provided scene node is not an animated mesh ", 0 };
const SAnimationMessages JOINTS = { "Could not get animated joints, wrong amount of parameters.",
	"Could not get animated joints, provided scene node is invalid.",
	"Could not get animated joints, provided scene node is not an animated mesh ",
	"Could not get animated joints, provided scene node has no joints data " };
const SAnimationMessages JOINT_POSITION = { "Could not get animated joint position, wrong amount of parameters.",
	"Could not get animated joint position, provided scene node is invalid.",
	"Could not get animated joint position, provided scene node is not an animated mesh ",
	"Could not get animated joint position, provided scene node has no joints data " };

//! The animated mesh node of the first argument after the checks of messages, or null (logged
//! where messages has a text; other node types are ignored silently where it has none).
scene::IAnimatedMeshSceneNode* getAnimatedNode(const CScriptArguments& arguments, s32 expectedCount,
	const SAnimationMessages& messages)
{
	// Null when the count or the first node is rejected, with these two messages handed to the
	// check.
	scene::ISceneNode* node = arguments.getFirstNode(expectedCount, messages.WrongCount, messages.InvalidNode);
	if (!node)
		return 0;
	scene::IAnimatedMeshSceneNode* animated = asAnimatedMeshNode(node);
	if (!animated && messages.NotAnimated)
		arguments.log(messages.NotAnimated);
	return animated;
}

//! The skinned mesh with animation of the node, after the joint checks; null when logged.
scene::ISkinnedMesh* getJointMesh(const CScriptArguments& arguments, s32 expectedCount, const SAnimationMessages& messages)
{
	scene::ISkinnedMesh* mesh = getSkinnedMesh(getAnimatedNode(arguments, expectedCount, messages));
	// A static skinned mesh counts as having no joints.
	if (mesh && mesh->isStatic())
		mesh = 0;
	// NoJoints is logged only when every earlier check passed: the first argument is an animated
	// mesh node and the count matches. A failure therefore logs one line, not two.
	if (!mesh && asAnimatedMeshNode(arguments.getNode(0)) && arguments.count() == expectedCount)
		arguments.log(messages.NoJoints);
	return mesh;
}

} // end anonymous namespace

s32 hxpSetSceneNodeAnimation(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::IAnimatedMeshSceneNode* node = getAnimatedNode(arguments, 2, SET_ANIMATION);
	if (node)
		selectNamedAnimation(node, getSkinnedMesh(node), arguments->getAttributeAsString(1));
	return 0;
}

s32 hxpSetSceneNodeAnimationLoop(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::IAnimatedMeshSceneNode* node = getAnimatedNode(arguments, 2, SET_ANIMATION);
	if (node)
		node->setLoopMode(arguments->getAttributeAsBool(1));
	return 0;
}

s32 hxpSetSceneNodeAnimationSpeed(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::IAnimatedMeshSceneNode* node = getAnimatedNode(arguments, 2, SET_ANIMATION);
	// The speed is in frames per second, unlike the per-millisecond speeds kept in the mesh data.
	if (node)
		node->setAnimationSpeed(arguments->getAttributeAsFloat(1));
	return 0;
}

s32 hxpSetAnimationFromSceneNode(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 3)
	{
		arguments.log("Could not get animated joints, wrong amount of parameters.");
		return 0;
	}
	scene::ISceneNode* target = arguments.getNode(0);
	if (!target)
	{
		arguments.log("Could not set animation, provided first scene node is not a valid scene node.");
		return 0;
	}
	scene::ISceneNode* source = arguments.getNode(1);
	if (!source)
	{
		arguments.log("Could not set animation, provided second scene node is not a valid scene node.");
		return 0;
	}
	scene::IAnimatedMeshSceneNode* animatedTarget = asAnimatedMeshNode(target);
	if (!animatedTarget)
	{
		arguments.log("Could not set animation of first node, provided scene node is not an animated mesh ");
		return 0;
	}
	// The source must have a skinned mesh. The target's mesh then uses its animation, and the
	// third argument is looked up among the source's names and frame count.
	scene::ISkinnedMesh* sourceMesh = getSkinnedMesh(asAnimatedMeshNode(source));
	if (!sourceMesh)
	{
		arguments.log("Could not get animation from second node, provided scene node is not an animated mesh ");
		return 0;
	}
	scene::ISkinnedMesh* targetMesh = getSkinnedMesh(animatedTarget);
	if (!targetMesh)
	{
		arguments.log("Could not get animation from first node, provided scene node is not an animated mesh ");
		return 0;
	}
	targetMesh->useAnimationFrom(sourceMesh);
	selectNamedAnimation(animatedTarget, sourceMesh, arguments->getAttributeAsString(2));
	return 0;
}

s32 hxpGetCurrentAnimationFrame(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::IAnimatedMeshSceneNode* node = getAnimatedNode(arguments, 1, GET_FRAME);
	if (node)
		engine->setReturnValue(s32(node->getFrameNr()));
	return 0;
}

s32 hxpSetCurrentAnimationFrame(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::IAnimatedMeshSceneNode* node = getAnimatedNode(arguments, 2, SET_FRAME);
	// Only whole frames can be set, as the argument is read as an integer.
	if (node)
		node->setCurrentFrame(f32(arguments->getAttributeAsInt(1)));
	return 0;
}

s32 hxpGetAnimatedJointCount(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::ISkinnedMesh* mesh = getJointMesh(arguments, 1, JOINTS);
	if (mesh)
		engine->setReturnValue(s32(mesh->getJointCount()));
	return 0;
}

s32 hxpGetAnimatedJointName(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::ISkinnedMesh* mesh = getJointMesh(arguments, 2, JOINTS);
	if (!mesh)
		return 0;
	const s32 index = arguments->getAttributeAsInt(1);
	// An index out of range, or a joint without a name, answers the empty text.
	const c8* name = index >= 0 && u32(index) < mesh->getJointCount() ? mesh->getJointName(u32(index)) : 0;
	engine->setReturnValue(name ? name : "");
	return 0;
}

s32 hxpGetAnimatedJointPosition(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::ISkinnedMesh* mesh = getJointMesh(arguments, 2, JOINT_POSITION);
	if (!mesh)
		return 0;
	const s32 index = arguments->getAttributeAsInt(1);
	const core::array<scene::ISkinnedMesh::SJoint*>& joints = mesh->getAllJoints();
	// An index out of range leaves the result unset.
	if (index < 0 || u32(index) >= joints.size())
		return 0;
	// Nodes share their mesh: its joints hold the pose of whichever node was posed last.
	scene::ISceneNode* node = arguments.getNode(0);
	// Only the engine's own node type is posed before the read; other animated nodes' joints are
	// read as they stand. A node at (10, 0, 0) whose joint sits at (0, 2, 0) answers (10, 2, 0).
	if (u32(node->getType()) == VESK_NODE_ANIMATED_MESH)
		static_cast<CVeskAnimatedMeshSceneNode*>(node)->animateJoints();
	// Mesh space: the node's rotation and scale are not applied.
	engine->setReturnValue(node->getPosition() + joints[u32(index)]->GlobalAnimatedMatrix.getTranslation());
	return 0;
}
