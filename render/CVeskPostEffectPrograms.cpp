/*
 * Builds one pixel program per post effect on a driver and acts as their shared constant callback.
 * The object is kept among the driver's side objects under a fixed key, so every scene gets the
 * same one. The constructor groups the parameter table's float and colour entries by effect,
 * together with their program names. build compiles each effect's program once and passes the
 * effect's index as user data. OnSetConstants uses that index to pick the effect's parameters and
 * reads their values from the effects given to setApplied.
 */
#include "render/CVeskPostEffectPrograms.h"

#include "render/CVeskPostEffects.h"
#include "render/veskDriverSideObjects.h"
#include "render/veskPostEffectParameters.h"
#include "render/veskPostEffectPrograms.h"

#include <IGPUProgrammingServices.h>
#include <IMaterialRendererServices.h>

using namespace irr;

namespace
{

const c8* const SIDE_OBJECT_KEY = "render.postEffectPrograms";

} // end anonymous namespace

CVeskPostEffectPrograms* CVeskPostEffectPrograms::get(video::IVideoDriver* driver)
{
	return getDriverSideObject<CVeskPostEffectPrograms>(driver, SIDE_OBJECT_KEY);
}

CVeskPostEffectPrograms::CVeskPostEffectPrograms(video::IVideoDriver* driver)
	: Driver(driver), Attempted(false), Built(false), Applied(0)
{
	for (u32 i = 0; i < EVPE_COUNT; ++i)
		MaterialTypes[i] = -1;
	for (u32 i = 0; i < VESK_POST_EFFECT_PARAMETER_COUNT; ++i)
	{
		const SVeskPostEffectParameter& parameter = VESK_POST_EFFECT_PARAMETERS[i];
		// Integer parameters count passes; no program reads them.
		if (parameter.IntValue)
			continue;
		// Indices and names are pushed together, so entry i of both lists describes the same
		// parameter.
		Parameters[parameter.Effect].push_back(i);
		ProgramNames[parameter.Effect].push_back(core::stringc("PARAM_") + parameter.Name);
	}
}

bool CVeskPostEffectPrograms::build()
{
	if (Attempted)
		return Built;
	Attempted = true;
	// Starts true and turns false once any program fails; effects without a program are skipped
	// and do not count.
	Built = true;
	video::IGPUProgrammingServices* gpu = Driver->getGPUProgrammingServices();
	for (u32 i = 0; i < EVPE_COUNT; ++i)
	{
		const char* program = getPostEffectPixelProgram(E_VESK_POST_EFFECT(i));
		if (!program)
			continue;
		// No vertex program is given. The effect's index is passed as the user data that
		// OnSetConstants switches on.
		MaterialTypes[i] = gpu ? gpu->addHighLevelShaderMaterial(0, "main", video::EVST_VS_1_1, program, "main",
			video::EPST_PS_2_0, this, video::EMT_SOLID, s32(i)) : -1;
		Built = Built && MaterialTypes[i] >= 0;
	}
	return Built;
}

void CVeskPostEffectPrograms::OnSetConstants(video::IMaterialRendererServices* services, s32 userData)
{
	const SVeskSceneSettings::SPostEffects* effects = Applied ? Applied->getEffectSettings() : 0;
	// Nothing is set while no effects are applied, or for user data outside the effect range.
	if (!effects || userData < 0 || userData >= EVPE_COUNT)
		return;
	if (userData == EVPE_BLUR_HORIZONTAL)
	{
		const f32 width = f32(Applied->getViewportSize().Width) * Applied->getCurrentScale();
		services->setPixelShaderConstant("PARAM_SCREENX", &width, 1);
	}
	else if (userData == EVPE_BLUR_VERTICAL)
	{
		const f32 height = f32(Applied->getViewportSize().Height) * Applied->getCurrentScale();
		services->setPixelShaderConstant("PARAM_SCREENY", &height, 1);
	}
	const core::array<u32>& parameters = Parameters[userData];
	for (u32 i = 0; i < parameters.size(); ++i)
	{
		const SVeskPostEffectParameter& parameter = VESK_POST_EFFECT_PARAMETERS[parameters[i]];
		const c8* name = ProgramNames[userData][i].c_str();
		if (parameter.FloatValue)
		{
			// A float parameter is read through its member pointer into the settings. A parameter
			// that is not a float is read as a colour and sent as four channels from 0 to 1, so
			// 255 becomes 1.0.
			services->setPixelShaderConstant(name, &(effects->*parameter.FloatValue), 1);
			continue;
		}
		const video::SColor color = effects->*parameter.ColorValue;
		const f32 channels[4] = { color.getRed() / 255.f, color.getGreen() / 255.f, color.getBlue() / 255.f,
			color.getAlpha() / 255.f };
		services->setPixelShaderConstant(name, channels, 4);
	}
}
