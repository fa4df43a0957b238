#include "render/veskPostEffectParameters.h"

using namespace irr;

namespace
{

typedef SVeskSceneSettings::SPostEffects SPostEffects;

// Far beyond any useful value, and below where the programs' single precision cancels what it
// should keep (from 2^24 on, the vignette's 1 - I + I × d gives 0 at the centre) and blacks the
// picture out as NaN does.
const f32 LARGEST = 1e6f;
// The vignette divides by its radii; one near 0 gives no number where the division is 0 / 0.
const f32 SMALLEST_RADIUS = 1e-6f;

} // end anonymous namespace

const SVeskPostEffectParameter VESK_POST_EFFECT_PARAMETERS[] = {
	{ EVPE_BLOOM, "Bloom_BlurIterations", &SPostEffects::BloomBlurIterations, 0, 0, 0, 0 },
	{ EVPE_BLOOM, "Bloom_Treshold", 0, &SPostEffects::BloomTreshold, 0, -LARGEST, LARGEST },
	{ EVPE_BLUR, "Blur_Iterations", &SPostEffects::BlurIterations, 0, 0, 0, 0 },
	{ EVPE_COLORIZE, "Colorize_Color", 0, 0, &SPostEffects::ColorizeColor, 0, 0 },
	{ EVPE_VIGNETTE, "Vignette_Intensity", 0, &SPostEffects::VignetteIntensity, 0, -LARGEST, LARGEST },
	{ EVPE_VIGNETTE, "Vignette_RadiusA", 0, &SPostEffects::VignetteRadiusA, 0, SMALLEST_RADIUS, LARGEST },
	{ EVPE_VIGNETTE, "Vignette_RadiusB", 0, &SPostEffects::VignetteRadiusB, 0, SMALLEST_RADIUS, LARGEST },
	{ EVPE_LIGHT_TRESHOLD, "LightTreshold_Treshold", 0, &SPostEffects::LightTreshold, 0, -LARGEST, LARGEST },
};
const u32 VESK_POST_EFFECT_PARAMETER_COUNT = sizeof(VESK_POST_EFFECT_PARAMETERS) / sizeof(VESK_POST_EFFECT_PARAMETERS[0]);

void keepUsablePostEffectParameters(SPostEffects& effects, const SPostEffects& kept, ILogger* logger)
{
	for (const SVeskPostEffectParameter& parameter : VESK_POST_EFFECT_PARAMETERS)
	{
		if (!parameter.FloatValue)
			continue;
		f32& value = effects.*parameter.FloatValue;
		// Written so that NaN fails as well.
		if (value >= parameter.Smallest && value <= parameter.Largest)
			continue;
		value = kept.*parameter.FloatValue;
		if (logger)
			logger->log("A post effect's parameter is no number or out of its range; it keeps its value", parameter.Name,
				ELL_WARNING);
	}
}
