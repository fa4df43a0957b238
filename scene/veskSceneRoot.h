#ifndef HX_VESK_SCENE_ROOT_H
#define HX_VESK_SCENE_ROOT_H

namespace irr
{
namespace scene
{
class ISceneNode;
}
}

//! Whether node is a scene's root: the engine's scene manager itself. It has no parent and never
//! leaves its tree, and its bounding box is a reference to address 0: asking for it crashes.
bool isSceneRoot(const irr::scene::ISceneNode* node);

#endif
