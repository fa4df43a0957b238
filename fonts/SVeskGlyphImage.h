#ifndef HX_S_VESK_GLYPH_IMAGE_H
#define HX_S_VESK_GLYPH_IMAGE_H

#include <irrTypes.h>

//! A rasterised glyph: rows of coverage (0 none, 255 full) and where they go from the pen.
struct SVeskGlyphImage
{
	const irr::u8* Coverage = 0;
	//! Bytes from one row to the next.
	irr::s32 Pitch = 0;
	irr::u32 Width = 0;
	irr::u32 Height = 0;
	//! The top left pixel lies Left right of the pen and Top above the baseline.
	irr::s32 Left = 0;
	irr::s32 Top = 0;
	//! How far the pen moves on, in 64ths of a pixel.
	irr::s32 Advance = 0;
};

#endif
