#ifndef HX_C_VESK_SHADOW_MAP_PROGRAMS_H
#define HX_C_VESK_SHADOW_MAP_PROGRAMS_H

#include "render/ICustomShadowMapMaterialMapper.h"
#include "render/IVeskSideObject.h"
#include "render/SVeskShadowCasterMaterials.h"

#include <IShaderConstantSetCallBack.h>
#include <IVideoDriver.h>

class CVeskDriverExtension;

//! What real-time shadows need of one video driver, made the first time a scene wants shadows
//! and shared by every scene after: the caster and receiver programs (the driver keeps every
//! material made on it until it goes, so programs made per scene would pile up with reloads) and
//! the two float maps, "#shadowBuffer1" (2048², the near part of the view) and "#shadowBuffer2"
//! (1024², the far part). It maps the materials that can receive shadows to their receiving
//! programs and sets every program's constants from the driver's shadow-map state.
class CVeskShadowMapPrograms : public irr::video::IShaderConstantSetCallBack, public ICustomShadowMapMaterialMapper,
	public IVeskSideObject
{
public:
	//! The driver's shadow-map programs (not yet built), made once per driver; null when the
	//! driver has no program state.
	static CVeskShadowMapPrograms* get(irr::video::IVideoDriver* driver);

	explicit CVeskShadowMapPrograms(irr::video::IVideoDriver* driver);

	//! Builds the programs and makes the maps on the first call; answers whether the driver can
	//! draw shadow maps. A driver without shader programs or float render targets says why in
	//! one log line and is answered no from then on.
	bool build();

	irr::video::ITexture* getShadowMap(irr::u32 index) const { return ShadowMaps[index]; }
	SVeskShadowCasterMaterials& getCasterMaterials() { return CasterMaterials; }

	//! The map and the light's view and projection that the casters drawn next go into.
	void setCastingInto(irr::u32 mapIndex) { CastingInto = mapIndex; }

	irr::s32 getShadowReceivingMaterialType(irr::s32 materialType) const override;

	void OnSetMaterial(const irr::video::SMaterial& material) override;
	void OnSetConstants(irr::video::IMaterialRendererServices* services, irr::s32 userData) override;

private:
	enum E_PROGRAM
	{
		EP_PLAIN_CASTER,
		EP_ALPHA_TESTED_CASTER,
		EP_GRASS_CASTER,
		EP_SOLID_RECEIVER,
		EP_ALPHA_TESTED_RECEIVER,
		EP_TWO_TEXTURE_BLEND_RECEIVER,
		EP_COUNT
	};

	//! Why the driver cannot draw shadow maps, or null when it can.
	const irr::c8* buildEverything();
	void setCasterConstants(irr::video::IMaterialRendererServices* services, irr::s32 program);
	void setReceiverConstants(irr::video::IMaterialRendererServices* services, irr::s32 program);

	irr::video::IVideoDriver* Driver;
	bool Attempted;
	bool Built;
	irr::s32 MaterialTypes[EP_COUNT];
	irr::video::ITexture* ShadowMaps[2];
	SVeskShadowCasterMaterials CasterMaterials;
	irr::u32 CastingInto;
	//! Of the material being set: whether it has a first texture and is fogged as the driver
	//! draws it.
	bool Textured;
	bool Fogged;
};

#endif
