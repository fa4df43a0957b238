#ifndef HX_S_HX_NODE_REFERENCE_H
#define HX_S_HX_NODE_REFERENCE_H

#include "format/SVeskNodeReference.h"

namespace irr
{
namespace scene
{
class ISceneNode;
}
}

//! The node an action works on: the node the list runs for, or a node by id (-1: none).
struct SHXNodeReference : public SVeskNodeReference
{
	//! The current node, or the node of that id; null when there is none.
	irr::scene::ISceneNode* resolve(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) const;
};

#endif
