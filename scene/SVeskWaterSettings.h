#ifndef HX_S_VESK_WATER_SETTINGS_H
#define HX_S_VESK_WATER_SETTINGS_H

#include <SColor.h>

//! How a water surface looks: the document's payload and the node's attributes.
struct SVeskWaterSettings
{
	//! Size of the reflection image: the screen's, half, a quarter, or 512 × 512 for others.
	enum E_DETAILS
	{
		ED_HIGH = 0,
		ED_MIDDLE = 1,
		ED_LOW = 2
	};

	irr::s32 Details = ED_MIDDLE;
	//! Scroll speed of the normal map, texture units per second.
	irr::f32 FlowX = 0.025f;
	irr::f32 FlowY = 0.05f;
	//! The normal map repeats every WaveLength × 100 units.
	irr::f32 WaveLength = 0.5f;
	irr::f32 WaveHeight = 0.5f;
	//! Multiplied with the reflection; its alpha is the surface's opacity.
	irr::video::SColor WaterColor = irr::video::SColor(0xB2DFEBF7);
	bool ColorWhenUnderwater = true;
	irr::video::SColor UnderWaterColor = irr::video::SColor(0x99545AA5);
};

#endif
