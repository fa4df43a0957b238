#ifndef HX_VESK_POST_EFFECT_PARAMETERS_H
#define HX_VESK_POST_EFFECT_PARAMETERS_H

#include "render/SVeskSceneSettings.h"

#include <ILogger.h>

//! One parameter of an effect, as the root node's attributes and the effect programs name it:
//! exactly one of the three value fields is set.
struct SVeskPostEffectParameter
{
	E_VESK_POST_EFFECT Effect;
	const char* Name;
	irr::s32 SVeskSceneSettings::SPostEffects::*IntValue;
	irr::f32 SVeskSceneSettings::SPostEffects::*FloatValue;
	irr::video::SColor SVeskSceneSettings::SPostEffects::*ColorValue;
	//! The values a float parameter may take: its program's arithmetic gives no picture beyond them.
	irr::f32 Smallest;
	irr::f32 Largest;
};

//! Every effect's parameters, in list order per effect: the attributes follow an effect's
//! switch in this order.
extern const SVeskPostEffectParameter VESK_POST_EFFECT_PARAMETERS[];
extern const irr::u32 VESK_POST_EFFECT_PARAMETER_COUNT;

//! For effects just read from a document, attributes or a script: every float parameter that is
//! no number or lies outside its range gets back its value in kept, with one line to logger (may
//! be null) that names it.
void keepUsablePostEffectParameters(SVeskSceneSettings::SPostEffects& effects,
	const SVeskSceneSettings::SPostEffects& kept, irr::ILogger* logger);

#endif
