/*
 * Decides by node type whether a node's bounding box may be read.
 */
#include "scene/veskBoundingBoxes.h"

#include <ISceneNode.h>

using namespace irr;

bool hasBoundingBox(const scene::ISceneNode* node)
{
	return node->getType() != scene::ESNT_SCENE_MANAGER;
}
