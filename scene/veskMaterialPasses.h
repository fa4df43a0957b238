#ifndef HX_VESK_MATERIAL_PASSES_H
#define HX_VESK_MATERIAL_PASSES_H

#include <irrTypes.h>

namespace irr
{
namespace scene
{
class ISceneManager;
class ISceneNode;
}
namespace video
{
class IVideoDriver;
struct SMaterial;
}
}

//! Whether the driver of sceneManager draws material as transparent.
bool isVeskTransparentMaterial(irr::scene::ISceneManager* sceneManager, const irr::video::SMaterial& material);
//! Whether driver draws material as transparent; false without a driver.
bool isVeskTransparentMaterial(irr::video::IVideoDriver* driver, const irr::video::SMaterial& material);

//! The driver of node's scene manager, or null.
irr::video::IVideoDriver* getVeskNodeDriver(irr::scene::ISceneNode* node);

//! Registers node for the solid pass, the transparent pass or both (late passes where the node
//! is drawn late).
void registerForPasses(irr::scene::ISceneNode* node, bool solid, bool transparent);

//! Registers node for the solid pass when one of its count materials is solid and for the
//! transparent pass when one is transparent; materialAt(i) answers material i, null counting as
//! solid. A template rather than a function object, because nodes register every frame.
template <typename MaterialAt>
void registerForMaterialPasses(irr::scene::ISceneNode* node, irr::u32 count, const MaterialAt& materialAt)
{
	irr::video::IVideoDriver* driver = getVeskNodeDriver(node);
	bool solid = false;
	bool transparent = false;
	for (irr::u32 i = 0; i < count && !(solid && transparent); ++i)
	{
		const irr::video::SMaterial* material = materialAt(i);
		if (material && isVeskTransparentMaterial(driver, *material))
			transparent = true;
		else
			solid = true;
	}
	registerForPasses(node, solid, transparent);
}

#endif
