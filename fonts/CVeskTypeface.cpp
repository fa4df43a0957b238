/*
 * Wraps one FreeType face at a fixed pixel size. open checks that the file loads as scalable
 * outlines without colour and decides whether bold and slant must be synthesised. The constructor
 * turns the size's metrics into whole-pixel line and underline measures. rasterise renders into
 * the face's single glyph slot, which each call overwrites.
 */
#include "fonts/CVeskTypeface.h"
#include "fonts/CVeskFreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

using namespace irr;

namespace
{

s32 ceilPixels(FT_Pos value)
{
	// FreeType positions are 26.6 fixed point; adding 63 before the shift rounds up, so 650 (about
	// 10.16 px) gives 11, where roundPixels gives 10.
	return s32((value + 63) >> 6);
}

s32 roundPixels(FT_Pos value)
{
	return s32((value + 32) >> 6);
}

} // end anonymous namespace

CVeskTypeface* CVeskTypeface::open(CVeskFreeTypeLibrary* library, const SVeskTypefaceFile& file,
	const SVeskFontDescription& description)
{
	if (!library || description.PixelSize == 0)
		return 0;
	FT_Face face = 0;
	if (FT_New_Face(library->get(), file.Path.c_str(), file.Index, &face) != 0)
		return 0;
	// Colour and bitmap-only typefaces cannot be drawn at any size in the text's colour.
	if (!FT_IS_SCALABLE(face) || FT_HAS_COLOR(face) || FT_Set_Pixel_Sizes(face, 0, description.PixelSize) != 0)
	{
		FT_Done_Face(face);
		return 0;
	}
	// Bold is synthesised only when the file's own weight is below bold, and slant only when the
	// file is upright.
	const bool emboldened = description.isBold() && file.Weight < SVeskFontDescription::BOLD_WEIGHT;
	const bool slanted = description.Slant != SVeskFontDescription::ES_UPRIGHT && !file.Slanted;
	return new CVeskTypeface(library, face, file, emboldened, slanted);
}

CVeskTypeface::CVeskTypeface(CVeskFreeTypeLibrary* library, FT_Face face, const SVeskTypefaceFile& file,
	bool emboldened, bool slanted)
	: Library(library), Face(face), File(file), Emboldened(emboldened), Slanted(slanted), Kerned(FT_HAS_KERNING(face))
{
	Library->grab();
	const FT_Size_Metrics& metrics = Face->size->metrics;
	Ascender = ceilPixels(metrics.ascender);
	// FreeType's descender is negative below the baseline, so it is negated into a positive depth.
	Descender = ceilPixels(-metrics.descender);
	// Underline values are in font units; multiplying by y_scale turns them into 26.6 pixels at
	// this size.
	const FT_Pos thickness = FT_MulFix(Face->underline_thickness, metrics.y_scale);
	const FT_Pos position = FT_MulFix(Face->underline_position, metrics.y_scale);
	UnderlineThickness = core::max_(roundPixels(thickness), 1);
	// The stored position is the line's middle, below the baseline when negative.
	UnderlineOffset = core::max_(roundPixels(-position - thickness / 2), 1);
}

CVeskTypeface::~CVeskTypeface()
{
	FT_Done_Face(Face);
	Library->drop();
}

u32 CVeskTypeface::getGlyphIndex(u32 character) const
{
	return FT_Get_Char_Index(Face, character);
}

bool CVeskTypeface::rasterise(u32 glyphIndex, SVeskGlyphImage& image)
{
	// Light hinting fits glyphs to the pixel grid vertically only, so widths stay those of
	// the design and text measures as its author measured it.
	if (FT_Load_Glyph(Face, glyphIndex, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
		return false;
	FT_GlyphSlot slot = Face->glyph;
	// linearHoriAdvance is 16.16 fixed point; adding 512 and shifting by 10 rounds it to 26.6, so
	// 10.5 px (688128) becomes 672, unaffected by hinting.
	FT_Pos advance = (slot->linearHoriAdvance + 512) >> 10;
	if (Slanted)
		FT_GlyphSlot_Oblique(slot);
	if (Emboldened)
	{
		const FT_Pos before = slot->advance.x;
		FT_GlyphSlot_Embolden(slot);
		// Emboldening widens the glyph, and the advance grows by the same amount.
		advance += slot->advance.x - before;
	}
	if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0)
		return false;
	// A blank glyph such as a space has no pixels, so its pixel mode is not checked.
	const bool blank = slot->bitmap.width == 0 || slot->bitmap.rows == 0;
	if (!blank && slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
		return false;
	image.Coverage = slot->bitmap.buffer;
	image.Pitch = slot->bitmap.pitch;
	image.Width = slot->bitmap.width;
	image.Height = slot->bitmap.rows;
	image.Left = slot->bitmap_left;
	image.Top = slot->bitmap_top;
	image.Advance = s32(advance);
	return true;
}

s32 CVeskTypeface::getKerning(u32 leftGlyph, u32 rightGlyph) const
{
	// Glyph index 0 is the missing glyph, which has no kerning.
	if (!Kerned || !leftGlyph || !rightGlyph)
		return 0;
	FT_Vector kerning = { 0, 0 };
	if (FT_Get_Kerning(Face, leftGlyph, rightGlyph, FT_KERNING_UNFITTED, &kerning) != 0)
		return 0;
	return s32(kerning.x);
}
