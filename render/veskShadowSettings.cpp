#include "render/veskShadowSettings.h"

using namespace irr;

namespace
{

typedef SVeskSceneSettings::SShadows SShadows;

struct SShadowParameter
{
	const c8* Name;
	f32 SShadows::*Value;
	f32 Smallest;
	f32 Largest;
};

// Biases count in the maps' depth, which runs from 0 to 1.
const SShadowParameter SHADOW_PARAMETERS[] = {
	{ "Shadow Opacity", &SShadows::Opacity, 0.f, 1.f },
	{ "Shadow DetailFactor", &SShadows::DetailFactor, 0.f, 1.f },
	{ "Shadow Bias1", &SShadows::Bias1, -1.f, 1.f },
	{ "Shadow Bias2", &SShadows::Bias2, -1.f, 1.f },
	{ "Shadow BackfaceBias", &SShadows::BackfaceBias, -1.f, 1.f },
};

} // end anonymous namespace

void keepUsableShadowSettings(SShadows& shadows, const SShadows& kept, ILogger* logger)
{
	for (const SShadowParameter& parameter : SHADOW_PARAMETERS)
	{
		f32& value = shadows.*parameter.Value;
		// Written so that NaN fails as well.
		if (value >= parameter.Smallest && value <= parameter.Largest)
			continue;
		value = kept.*parameter.Value;
		if (logger)
			logger->log("A shadow parameter is no number or out of its range; it keeps its value", parameter.Name, ELL_WARNING);
	}
}
