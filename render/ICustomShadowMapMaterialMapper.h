#ifndef HX_I_CUSTOM_SHADOW_MAP_MATERIAL_MAPPER_H
#define HX_I_CUSTOM_SHADOW_MAP_MATERIAL_MAPPER_H

#include <irrTypes.h>

//! Tells a shadow-map renderer which material type draws a surface of a given type while it
//! receives shadows from the shadow maps. The driver extension holds one in its slot.
class ICustomShadowMapMaterialMapper
{
public:
	virtual ~ICustomShadowMapMaterialMapper() {}

	//! The receiving material type for materialType, or -1 when it has none.
	virtual irr::s32 getShadowReceivingMaterialType(irr::s32 materialType) const = 0;
};

#endif
