#ifndef HX_S_VESK_SCENE_SETTINGS_H
#define HX_S_VESK_SCENE_SETTINGS_H

#include "render/EVeskPostEffect.h"

#include <SColor.h>

//! Gravity beyond this, either way, is refused where it enters: bodies and walking characters
//! would cross any floor within a frame and soon leave the range of useful coordinates.
const irr::f32 VESK_MAX_GRAVITY = 1e4f;

//! Everything a scene stores about itself besides its nodes: what documents carry in a
//! scene's settings chunks and the root node's attributes. The defaults here are the ones
//! of every new scene.
struct SVeskSceneSettings
{
	struct SFog
	{
		bool Enabled = false;
		irr::video::SColor Color = irr::video::SColor(0xFFC8C8C8);
		irr::f32 Density = 0.007f;
	};

	struct SWind
	{
		bool Enabled = false;
		irr::f32 Speed = 1.f;
		irr::f32 Strength = 2.f;
	};

	struct SShadows
	{
		bool Enabled = false;
		irr::f32 Bias1 = 0.001f;
		irr::f32 Bias2 = 0.005f;
		irr::f32 BackfaceBias = 0.5f;
		irr::f32 Opacity = 0.5f;
		irr::f32 DetailFactor = 0.2f;
	};

	struct SPostEffects
	{
		//! Indexed by E_VESK_POST_EFFECT.
		bool Enabled[EVPE_COUNT] = {};
		irr::s32 BloomBlurIterations = 2;
		irr::f32 BloomTreshold = 0.7f;
		irr::s32 BlurIterations = 2;
		irr::video::SColor ColorizeColor = irr::video::SColor(0xFFFF0000);
		irr::f32 VignetteIntensity = 0.8f;
		irr::f32 VignetteRadiusA = 0.4f;
		irr::f32 VignetteRadiusB = 0.55f;
		irr::f32 LightTreshold = 0.8f;

		bool isAnyEnabled() const
		{
			for (bool enabled : Enabled)
				if (enabled)
					return true;
			return false;
		}
	};

	irr::video::SColor BackgroundColor = irr::video::SColor(0x80414141);
	irr::f32 Gravity = 10.f;
	SFog Fog;
	SWind Wind;
	SShadows Shadows;
	SPostEffects PostEffects;
};

#endif
