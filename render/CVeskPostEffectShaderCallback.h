#ifndef HX_C_VESK_POST_EFFECT_SHADER_CALLBACK_H
#define HX_C_VESK_POST_EFFECT_SHADER_CALLBACK_H

#include "render/EVeskPostEffect.h"

#include <IShaderConstantSetCallBack.h>
#include <irrArray.h>
#include <irrString.h>

class CVeskPostEffects;

//! Hands one effect's parameters to its pixel program: each parameter as "PARAM_" and its
//! name, and the blur passes the image's size in pixels along their direction.
class CVeskPostEffectShaderCallback : public irr::video::IShaderConstantSetCallBack
{
public:
	//! owner must call detach before it goes; the driver keeps the callback as long as the
	//! effect's material, which outlives the owner.
	CVeskPostEffectShaderCallback(E_VESK_POST_EFFECT effect, const CVeskPostEffects* owner);

	void detach() { Owner = 0; }

	void OnSetConstants(irr::video::IMaterialRendererServices* services, irr::s32 userData) override;

private:
	E_VESK_POST_EFFECT Effect;
	const CVeskPostEffects* Owner;
	//! Indices into the parameter table of this effect's parameters, with their program names.
	irr::core::array<irr::u32> Parameters;
	irr::core::array<irr::core::stringc> ProgramNames;
};

#endif
