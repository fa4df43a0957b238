#ifndef HX_SCRIPT_SCENE_NODE_FUNCTIONS_H
#define HX_SCRIPT_SCENE_NODE_FUNCTIONS_H

namespace irr
{
class IScriptEngine;
}

//! The scene-node functions the engine registers itself: finding nodes, the tree, properties,
//! animated meshes and their joints, and the line tests. They work on the engine's scene manager.
void registerSceneNodeScriptFunctions(irr::IScriptEngine* engine);

//! The scene-node functions the player registers: cloning, the current node, the active
//! camera and the projections between screen and world.
void registerPlayerSceneNodeScriptFunctions(irr::IScriptEngine* engine);

#endif
