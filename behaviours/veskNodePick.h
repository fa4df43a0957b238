#ifndef HX_VESK_NODE_PICK_H
#define HX_VESK_NODE_PICK_H

#include <line3d.h>

namespace irr
{
namespace scene
{
class ISceneManager;
class ISceneNode;
class ITriangleSelector;
}
}

//! Whether ray meets node: a program mesh node by its triangles (unless boundingBoxOnly; the
//! node gets a triangle selector of its mesh when it has none), any other node by its box.
//! With occlusionWorld (may be null) the hit counts only when no world geometry lies in front.
bool pickNode(irr::scene::ISceneManager* sceneManager, irr::scene::ISceneNode* node, const irr::core::line3df& ray,
	bool boundingBoxOnly, irr::scene::ITriangleSelector* occlusionWorld);

#endif
