#ifndef HX_S_VESK_SHADOW_CASTER_MATERIALS_H
#define HX_S_VESK_SHADOW_CASTER_MATERIALS_H

#include <SMaterial.h>

namespace irr
{
namespace scene
{
class IMeshBuffer;
}
namespace video
{
class IVideoDriver;
}
}

//! The materials that draw shadow casters into a shadow map in place of their own.
struct SVeskShadowCasterMaterials
{
	irr::video::SMaterial Plain;
	//! For alpha-tested surfaces, which cast only where their texture is opaque.
	irr::video::SMaterial AlphaTested;
	//! For moving grass, which casts where its blades sway to.
	irr::video::SMaterial MovingGrass;

	//! The caster material for a surface drawn with material; the alpha-tested and the grass
	//! material take its first texture.
	irr::video::SMaterial& choose(const irr::video::SMaterial& material);

	//! Draws buffer, whose own material is material, into the current shadow map.
	void drawCaster(irr::video::IVideoDriver* driver, irr::scene::IMeshBuffer* buffer, const irr::video::SMaterial& material);
};

#endif
