#ifndef HX_VESK_COPIED_NODES_H
#define HX_VESK_COPIED_NODES_H

#include <irrArray.h>

namespace irr
{
namespace scene
{
class ISceneNode;
}
}

class CVeskWorldSelector;

//! A node of a copied subtree with the node it was copied from.
struct SCopiedNode
{
	irr::scene::ISceneNode* Source;
	irr::scene::ISceneNode* Copy;
};

//! Pairs copy's subtree with source's, of which it is a copy: the pair itself first, then
//! depth first through the children walked side by side, up to the first pair of children
//! that differ in node type.
void pairCopiedNodes(irr::scene::ISceneNode* source, irr::scene::ISceneNode* copy, irr::core::array<SCopiedNode>& copies);

//! The engine's cloning hands every copy its source's triangle selector, which reads the
//! source's place (and the source once it is freed). Gives each copy that shares one a
//! selector of its own geometry, and adds to world (may be null) the collision geometry of
//! each copy whose source is part of the world.
void giveCopiesTheirOwnSelectors(const irr::core::array<SCopiedNode>& copies, CVeskWorldSelector* world);

#endif
