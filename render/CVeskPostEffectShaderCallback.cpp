/*
 * Sets the constants of one post effect's program from the settings of the effects that own it.
 * The constructor keeps that effect's float and colour parameters from the parameter table, with
 * their "PARAM_" names. Each OnSetConstants sends their current values, plus the scaled image
 * width or height for the two blur passes.
 */
#include "render/CVeskPostEffectShaderCallback.h"

#include "render/CVeskPostEffects.h"
#include "render/veskPostEffectParameters.h"

#include <IMaterialRendererServices.h>

using namespace irr;

CVeskPostEffectShaderCallback::CVeskPostEffectShaderCallback(E_VESK_POST_EFFECT effect, const CVeskPostEffects* owner)
	: Effect(effect), Owner(owner)
{
	for (u32 i = 0; i < VESK_POST_EFFECT_PARAMETER_COUNT; ++i)
	{
		const SVeskPostEffectParameter& parameter = VESK_POST_EFFECT_PARAMETERS[i];
		// Integer parameters count passes; no program reads them.
		if (parameter.Effect != effect || parameter.IntValue)
			continue;
		Parameters.push_back(i);
		ProgramNames.push_back(core::stringc("PARAM_") + parameter.Name);
	}
}

void CVeskPostEffectShaderCallback::OnSetConstants(video::IMaterialRendererServices* services, s32 userData)
{
	const SVeskSceneSettings::SPostEffects* effects = Owner ? Owner->getEffectSettings() : 0;
	if (!effects)
		return;
	if (Effect == EVPE_BLUR_HORIZONTAL)
	{
		// The viewport size times the current scale; 800 pixels at scale 0.5 gives 400.
		const f32 width = f32(Owner->getViewportSize().Width) * Owner->getCurrentScale();
		services->setPixelShaderConstant("PARAM_SCREENX", &width, 1);
	}
	else if (Effect == EVPE_BLUR_VERTICAL)
	{
		const f32 height = f32(Owner->getViewportSize().Height) * Owner->getCurrentScale();
		services->setPixelShaderConstant("PARAM_SCREENY", &height, 1);
	}
	for (u32 i = 0; i < Parameters.size(); ++i)
	{
		const SVeskPostEffectParameter& parameter = VESK_POST_EFFECT_PARAMETERS[Parameters[i]];
		if (parameter.FloatValue)
		{
			services->setPixelShaderConstant(ProgramNames[i].c_str(), &(effects->*parameter.FloatValue), 1);
			continue;
		}
		// A parameter that is not a float is read as a colour and sent as four channels from 0 to
		// 1.
		const video::SColor color = effects->*parameter.ColorValue;
		const f32 channels[4] = { color.getRed() / 255.f, color.getGreen() / 255.f, color.getBlue() / 255.f,
			color.getAlpha() / 255.f };
		services->setPixelShaderConstant(ProgramNames[i].c_str(), channels, 4);
	}
}
