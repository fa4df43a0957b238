#ifndef HX_VESK_COLOUR_FADE_H
#define HX_VESK_COLOUR_FADE_H

#include <SColor.h>
#include <irrMath.h>

//! start.getInterpolated(target, d) of the engine, channel for channel the same colour, at a
//! fraction of the cost for the thousands of particles a frame fades: the engine rounds by
//! flooring x + 0.5, and the blends here are never negative, so truncating gives the same.
//! target's channels come as floats, taken out of the caller's loop.
inline irr::video::SColor fadeVeskColour(irr::video::SColor start, const irr::f32 target[4], irr::f32 d)
{
	d = irr::core::clamp(d, 0.f, 1.f);
	const irr::f32 inv = 1.f - d;
	return irr::video::SColor(irr::u32(irr::s32(target[0] * inv + start.getAlpha() * d + 0.5f)),
		irr::u32(irr::s32(target[1] * inv + start.getRed() * d + 0.5f)),
		irr::u32(irr::s32(target[2] * inv + start.getGreen() * d + 0.5f)),
		irr::u32(irr::s32(target[3] * inv + start.getBlue() * d + 0.5f)));
}

#endif
