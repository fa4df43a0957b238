/*
 * Recognises a scene's root by its engine node type, not by its place in the tree.
 */
#include "scene/veskSceneRoot.h"

#include <ISceneNode.h>

using namespace irr;

bool isSceneRoot(const scene::ISceneNode* node)
{
	return node->getType() == scene::ESNT_SCENE_MANAGER;
}
