#ifndef HX_VESK_POST_EFFECT_PARAMETERS_H
#define HX_VESK_POST_EFFECT_PARAMETERS_H

#include "render/SVeskSceneSettings.h"

//! One parameter of an effect, as the root node's attributes and the effect programs name it:
//! exactly one of the three fields is set.
struct SVeskPostEffectParameter
{
	E_VESK_POST_EFFECT Effect;
	const char* Name;
	irr::s32 SVeskSceneSettings::SPostEffects::*IntValue;
	irr::f32 SVeskSceneSettings::SPostEffects::*FloatValue;
	irr::video::SColor SVeskSceneSettings::SPostEffects::*ColorValue;
};

//! Every effect's parameters, in list order per effect: the attributes follow an effect's
//! switch in this order.
extern const SVeskPostEffectParameter VESK_POST_EFFECT_PARAMETERS[];
extern const irr::u32 VESK_POST_EFFECT_PARAMETER_COUNT;

#endif
