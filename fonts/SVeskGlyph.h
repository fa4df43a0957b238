#ifndef HX_S_VESK_GLYPH_H
#define HX_S_VESK_GLYPH_H

#include "fonts/CVeskGlyphAtlas.h"

//! What a font knows of one character once it was first used: the typeface that draws it,
//! its measures and where its pixels lie in the font's atlas.
struct SVeskGlyph
{
	enum
	{
		//! Drawn as the box that stands for a character no typeface has.
		REPLACEMENT_BOX = 0xFFFFFFFE,
		//! Takes room (or none) but shows nothing.
		BLANK = 0xFFFFFFFF
	};

	//! The position of the typeface among the font's typefaces, or one of the values above.
	irr::u32 Typeface = BLANK;
	irr::u32 Index = 0;
	//! How far the pen moves on, in 64ths of a pixel.
	irr::s32 Advance = 0;
	//! The bitmap: its size and where its top left pixel lies from the pen on the baseline.
	irr::s32 Left = 0;
	irr::s32 Top = 0;
	irr::u32 Width = 0;
	irr::u32 Height = 0;
	//! The place is valid while the atlas has this generation.
	irr::u32 Generation = 0xFFFFFFFF;
	CVeskGlyphAtlas::SPlace Place = { 0, 0, 0 };

	bool isVisible() const { return Width > 0 && Height > 0; }
};

#endif
