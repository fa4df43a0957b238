#ifndef HX_C_VESK_POST_EFFECT_PROGRAMS_H
#define HX_C_VESK_POST_EFFECT_PROGRAMS_H

#include "render/EVeskPostEffect.h"
#include "render/IVeskSideObject.h"

#include <IShaderConstantSetCallBack.h>
#include <IVideoDriver.h>
#include <irrArray.h>
#include <irrString.h>

class CVeskPostEffects;

//! The effects' pixel programs on one video driver, built the first time a scene wants effects
//! and shared by every scene after: the driver keeps each material made on it until it goes,
//! so programs made per scene would pile up with every reload. They are also the programs'
//! constant callback: each program gets the parameters of the effects being applied, as
//! "PARAM_" and the parameter's name, and the blur passes the image's size in pixels along their
//! direction.
class CVeskPostEffectPrograms : public irr::video::IShaderConstantSetCallBack, public IVeskSideObject
{
public:
	//! The driver's programs (not yet built), made once per driver; null when the driver has no
	//! program state.
	static CVeskPostEffectPrograms* get(irr::video::IVideoDriver* driver);

	explicit CVeskPostEffectPrograms(irr::video::IVideoDriver* driver);

	//! Builds every program on the first call; answers whether all of them were built.
	bool build();
	//! The material type of an effect's program; -1 for the effects made of other passes (Bloom,
	//! Blur) and before the programs are built.
	irr::s32 getMaterialType(E_VESK_POST_EFFECT effect) const { return MaterialTypes[effect]; }

	//! The effects whose parameters the programs read while they are applied; null after.
	void setApplied(const CVeskPostEffects* effects) { Applied = effects; }

	void OnSetConstants(irr::video::IMaterialRendererServices* services, irr::s32 userData) override;

private:
	irr::video::IVideoDriver* Driver;
	bool Attempted;
	bool Built;
	irr::s32 MaterialTypes[EVPE_COUNT];
	const CVeskPostEffects* Applied;
	//! Per effect: the indices into the parameter table of the parameters its program reads, with
	//! their names in the program.
	irr::core::array<irr::u32> Parameters[EVPE_COUNT];
	irr::core::array<irr::core::stringc> ProgramNames[EVPE_COUNT];
};

#endif
