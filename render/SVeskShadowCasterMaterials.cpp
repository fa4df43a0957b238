/*
 * Picks one of three caster materials from a surface's own material type and draws mesh buffers
 * into the shadow map with it.
 */
#include "render/SVeskShadowCasterMaterials.h"
#include "render/veskMaterialRenderers.h"

#include <IMeshBuffer.h>
#include <IVideoDriver.h>

using namespace irr;

video::SMaterial& SVeskShadowCasterMaterials::choose(const video::SMaterial& material)
{
	video::SMaterial* caster = &Plain;
	if (material.MaterialType == video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF)
		caster = &AlphaTested;
	else if (s32(material.MaterialType) == EVMT_MOVING_GRASS)
		caster = &MovingGrass;
	// Plain is left as it is. The other two keep the last surface's texture until choose runs
	// again.
	if (caster != &Plain)
		caster->setTexture(0, material.getTexture(0));
	return *caster;
}

void SVeskShadowCasterMaterials::drawCaster(video::IVideoDriver* driver, scene::IMeshBuffer* buffer,
	const video::SMaterial& material)
{
	driver->setMaterial(choose(material));
	driver->drawMeshBuffer(buffer);
}
