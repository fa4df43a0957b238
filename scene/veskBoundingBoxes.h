#ifndef HX_VESK_BOUNDING_BOXES_H
#define HX_VESK_BOUNDING_BOXES_H

namespace irr
{
namespace scene
{
class ISceneNode;
}
}

//! Whether node has a bounding box to ask for. A scene's root is the engine's scene manager,
//! whose box is a reference to address 0: asking for it crashes.
bool hasBoundingBox(const irr::scene::ISceneNode* node);

#endif
