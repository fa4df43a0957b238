#ifndef HX_VESK_SHADOW_SETTINGS_H
#define HX_VESK_SHADOW_SETTINGS_H

#include "render/SVeskSceneSettings.h"

#include <ILogger.h>

//! Puts back, from kept, every shadow parameter that is no number or lies outside what the
//! shadow maps can use (an opacity or a share of the view outside 0 .. 1, a bias beyond the
//! maps' whole depth range), with one warning per parameter in logger (may be null).
void keepUsableShadowSettings(SVeskSceneSettings::SShadows& shadows, const SVeskSceneSettings::SShadows& kept,
	irr::ILogger* logger);

#endif
