/*
 * Declares the natives that the registration tables in scriptSceneNodeFunctions.cpp list, so that
 * file can take their addresses. Every native has one shape: it takes the engine, reads the
 * script's arguments through it, sets any result with setReturnValue and returns an s32, which
 * each shown body sets to 0.
 */
#ifndef HX_SCRIPT_SCENE_NODE_NATIVES_H
#define HX_SCRIPT_SCENE_NODE_NATIVES_H

// The natives behind the scene-node functions, each named as the script sees it.

#include <irrTypes.h>

namespace irr
{
// Forward declared, so including this header does not pull in the engine's own header.
class IScriptEngine;
}

// Sets no value when the name matches no node.
irr::s32 hxpGetSceneNodeFromName(irr::IScriptEngine* engine);
irr::s32 hxpGetSceneNodeFromId(irr::IScriptEngine* engine);
irr::s32 hxpSetSceneNodeProperty(irr::IScriptEngine* engine);
irr::s32 hxpGetSceneNodeProperty(irr::IScriptEngine* engine);
irr::s32 hxpGetRootSceneNode(irr::IScriptEngine* engine);
irr::s32 hxpGetSceneNodeChildCount(irr::IScriptEngine* engine);
// Reads a node and an index; the index must be below that node's child count.
irr::s32 hxpGetChildSceneNode(irr::IScriptEngine* engine);
irr::s32 hxpRemoveSceneNode(irr::IScriptEngine* engine);
// Needs exactly two arguments: the node, then its new parent.
irr::s32 hxpSetSceneNodeParent(irr::IScriptEngine* engine);
irr::s32 hxpGetSceneNodeType(irr::IScriptEngine* engine);
irr::s32 hxpSetSceneNodePositionWithoutCollision(irr::IScriptEngine* engine);

irr::s32 hxpSetSceneNodeAnimation(irr::IScriptEngine* engine);
irr::s32 hxpSetSceneNodeAnimationLoop(irr::IScriptEngine* engine);
irr::s32 hxpSetSceneNodeAnimationSpeed(irr::IScriptEngine* engine);
irr::s32 hxpGetAnimatedJointName(irr::IScriptEngine* engine);
irr::s32 hxpGetAnimatedJointCount(irr::IScriptEngine* engine);
irr::s32 hxpSetAnimationFromSceneNode(irr::IScriptEngine* engine);
irr::s32 hxpGetCurrentAnimationFrame(irr::IScriptEngine* engine);
irr::s32 hxpSetCurrentAnimationFrame(irr::IScriptEngine* engine);
irr::s32 hxpGetAnimatedJointPosition(irr::IScriptEngine* engine);

irr::s32 hxpDoesLineCollideWithBoundingBoxOfSceneNode(irr::IScriptEngine* engine);
irr::s32 hxpGetCollisionPointOfWorldWithLine(irr::IScriptEngine* engine);
irr::s32 hxpCloneSceneNode(irr::IScriptEngine* engine);
irr::s32 hxpGetCurrentNode(irr::IScriptEngine* engine);
irr::s32 hxpSetActiveCamera(irr::IScriptEngine* engine);
irr::s32 hxpGetActiveCamera(irr::IScriptEngine* engine);
irr::s32 hxpGet3DPosFrom2DPos(irr::IScriptEngine* engine);
irr::s32 hxpGet2DPosFrom3DPos(irr::IScriptEngine* engine);

#endif
