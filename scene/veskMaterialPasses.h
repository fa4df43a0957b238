#ifndef HX_VESK_MATERIAL_PASSES_H
#define HX_VESK_MATERIAL_PASSES_H

#include <irrTypes.h>

#include <functional>

namespace irr
{
namespace scene
{
class ISceneManager;
class ISceneNode;
}
namespace video
{
struct SMaterial;
}
}

//! Whether the driver of sceneManager draws material as transparent.
bool isVeskTransparentMaterial(irr::scene::ISceneManager* sceneManager, const irr::video::SMaterial& material);

//! Registers node for the solid pass when one of its count materials is solid and for the
//! transparent pass when one is transparent (late passes where the node is drawn late);
//! materialAt(i) answers material i, null counting as solid.
void registerForMaterialPasses(irr::scene::ISceneNode* node, irr::u32 count,
	const std::function<const irr::video::SMaterial*(irr::u32)>& materialAt);

#endif
