#ifndef HX_I_VESK_SHADOW_MAP_CASTER_H
#define HX_I_VESK_SHADOW_MAP_CASTER_H

struct SVeskShadowCasterMaterials;

//! A node that throws real-time shadows: a shadow-map renderer draws it into the map of a light
//! with the caster materials. Nodes without it cast nothing.
class IVeskShadowMapCaster
{
public:
	virtual ~IVeskShadowMapCaster() {}

	//! Draws the node's geometry with the caster materials, the transformation set as the
	//! renderer left it but for the node's world transformation.
	virtual void renderToShadowMap(SVeskShadowCasterMaterials& materials) = 0;
};

#endif
