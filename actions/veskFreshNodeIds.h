#ifndef HX_VESK_FRESH_NODE_IDS_H
#define HX_VESK_FRESH_NODE_IDS_H

#include "scene/veskCopiedNodes.h"

#include <irrTypes.h>

namespace irr
{
namespace scene
{
class ISceneManager;
}
}

//! An id of 10 or more that no node of the scene manager has, drawn at random; -1 when 1000
//! draws all collided.
irr::s32 findFreshNodeId(irr::scene::ISceneManager* sceneManager);

//! Gives every copy a fresh id (a copy keeps its source's id when no fresh one is found), then
//! points every behaviour of every copy that refers to one of the sources at that source's copy.
void giveFreshNodeIds(const irr::core::array<SCopiedNode>& copies, irr::scene::ISceneManager* sceneManager);

#endif
