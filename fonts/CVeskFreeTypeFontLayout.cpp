/*
 * Measures, hit-tests and draws text for the FreeType font. Pen positions are kept in 64ths of a
 * pixel, adding typeface kerning between neighbouring glyphs plus KerningWidth per glyph. They are
 * rounded to whole pixels only when compared or placed. measureLine and drawLine walk a line and
 * step past its break the same way, so sizing, centring and drawing agree. Glyph rectangles are
 * queued per atlas page and drawn in batches at the end of a draw, or earlier when the atlas must
 * be cleared.
 */
#include "fonts/CVeskFreeTypeFont.h"
#include "fonts/CVeskGlyphSource.h"

#include <IVideoDriver.h>

using namespace irr;

namespace
{

bool isLineBreak(wchar_t c)
{
	return c == L'\n' || c == L'\r';
}

//! Moves i past the line break at text[i], a carriage return and line feed together being
//! one; false when none is there.
bool skipLineBreak(const wchar_t* text, u32& i)
{
	if (!isLineBreak(text[i]))
		return false;
	// A lone '\r' or '\n' is one break, and so is "\r\n". Reading text[i + 1] stays inside the
	// string because a '\r' is never its terminator.
	i += text[i] == L'\r' && text[i + 1] == L'\n' ? 2 : 1;
	return true;
}

//! A pen position in 64ths of a pixel as whole pixels.
s32 toPixels(s64 pen)
{
	// Adding 32 rounds to the nearest pixel: 96 (1.5 pixels) gives 2 and 95 gives 1. The clamp
	// keeps the result within s32.
	return s32(core::clamp<s64>((pen + 32) >> 6, -0x40000000, 0x40000000));
}

} // end anonymous namespace

s32 CVeskFreeTypeFont::measureLine(const wchar_t* text, u32& i, bool& lineBroken) const
{
	s64 pen = 0;
	const SVeskGlyph* previous = 0;
	for (; text[i] && !isLineBreak(text[i]); ++i)
	{
		const SVeskGlyph& glyph = Glyphs->getGlyph(u32(text[i]));
		if (previous)
			pen += Glyphs->getKerning(*previous, glyph);
		pen += glyph.Advance + s64(KerningWidth) * 64;
		previous = &glyph;
	}
	lineBroken = skipLineBreak(text, i);
	// Negative kerning can leave the pen left of zero; the width is then 0.
	return core::max_(toPixels(pen), 0);
}

u32 CVeskFreeTypeFont::getTextHeight(u32 lines) const
{
	// Example: 3 lines with LineHeight 20 and KerningHeight 2 give 3*20 + 2*2 = 64. Callers pass
	// at least one line.
	const s64 height = s64(lines) * LineHeight + s64(lines - 1) * KerningHeight;
	return u32(core::clamp<s64>(height, 0, 0x40000000));
}

core::dimension2d<u32> CVeskFreeTypeFont::getDimension(const wchar_t* text) const
{
	if (!text)
		text = L"";
	s32 width = 0;
	u32 lines = 0;
	u32 i = 0;
	// Starting with lineBroken true measures at least one line. Empty text is one line high and 0
	// wide, and a trailing break adds an empty line, so "a\n" is two lines.
	bool lineBroken = true;
	while (lineBroken)
	{
		width = core::max_(width, measureLine(text, i, lineBroken));
		++lines;
	}
	return core::dimension2d<u32>(u32(width), getTextHeight(lines));
}

s32 CVeskFreeTypeFont::getCharacterFromPos(const wchar_t* text, s32 pixelX) const
{
	if (!text)
		return -1;
	s64 pen = 0;
	const SVeskGlyph* previous = 0;
	for (u32 i = 0; text[i]; ++i)
	{
		const SVeskGlyph& glyph = Glyphs->getGlyph(u32(text[i]));
		if (previous)
			pen += Glyphs->getKerning(*previous, glyph);
		pen += glyph.Advance + s64(KerningWidth) * 64;
		// Returns the first character whose right edge reaches pixelX. With advances of 10 pixels,
		// pixelX 15 gives index 1, and a point past the end gives -1.
		if (toPixels(pen) >= pixelX)
			return s32(i);
		previous = &glyph;
	}
	return -1;
}

s32 CVeskFreeTypeFont::getKerningWidth(const wchar_t* thisLetter, const wchar_t* previousLetter) const
{
	if (!thisLetter || !previousLetter)
		return KerningWidth;
	const SVeskGlyph& previous = Glyphs->getGlyph(u32(*previousLetter));
	return KerningWidth + toPixels(Glyphs->getKerning(previous, Glyphs->getGlyph(u32(*thisLetter))));
}

void CVeskFreeTypeFont::draw(const core::stringw& text, const core::rect<s32>& position, video::SColor color,
	bool hcenter, bool vcenter, const core::rect<s32>* clip)
{
	if (!Driver || text.size() == 0)
		return;
	const wchar_t* characters = text.c_str();
	s64 top = position.UpperLeftCorner.Y;
	if (vcenter)
	{
		// Every line is as high as the next: counting them is enough.
		u32 lines = 1;
		for (u32 i = 0; characters[i];)
			if (!skipLineBreak(characters, i))
				++i;
			else
				++lines;
		// Example: a box 100 high holding two lines of 20 with KerningHeight 0 moves the top down
		// by 30. Text higher than the box moves it up.
		top += (s64(position.getHeight()) - s64(getTextHeight(lines))) / 2;
	}
	u32 i = 0;
	bool lineBroken = true;
	while (lineBroken)
	{
		// Lines below the clipping rectangle would be clipped away whole.
		if (clip && top >= clip->LowerRightCorner.Y)
			break;
		s64 left = position.UpperLeftCorner.X;
		if (hcenter)
		{
			u32 end = i;
			bool broken = false;
			// Measured on a copy of i, so drawLine still starts at the beginning of the line.
			left += (s64(position.getWidth()) - measureLine(characters, end, broken)) / 2;
		}
		// The baseline is the line's top plus Ascender.
		drawLine(characters, i, lineBroken, s32(left), s32(top + Ascender), color, clip);
		top += LineHeight + KerningHeight;
	}
	drawQueued(color, clip);
}

void CVeskFreeTypeFont::drawLine(const wchar_t* text, u32& i, bool& lineBroken, s32 x, s32 baseline,
	video::SColor color, const core::rect<s32>* clip)
{
	s64 pen = s64(x) * 64;
	SVeskGlyph* previous = 0;
	for (; text[i] && !isLineBreak(text[i]); ++i)
	{
		SVeskGlyph& glyph = Glyphs->getGlyph(u32(text[i]));
		if (previous)
			pen += Glyphs->getKerning(*previous, glyph);
		// Invisible characters and empty glyphs are not drawn but still advance the pen.
		if (glyph.isVisible() && Invisible.findFirst(text[i]) < 0)
			queueGlyph(glyph, toPixels(pen) + glyph.Left, baseline - glyph.Top, color, clip);
		pen += glyph.Advance + s64(KerningWidth) * 64;
		previous = &glyph;
	}
	lineBroken = skipLineBreak(text, i);
	const s32 right = toPixels(pen);
	// The underline runs from the line's start to where the pen ended, and only when the line has
	// some width.
	if (Underline && right > x)
	{
		const s32 y = baseline + UnderlineOffset;
		Driver->draw2DRectangle(color, core::rect<s32>(x, y, right, y + UnderlineThickness), clip);
	}
}

void CVeskFreeTypeFont::queueGlyph(SVeskGlyph& glyph, s32 x, s32 y, video::SColor color, const core::rect<s32>* clip)
{
	if (!Glyphs->makeResident(glyph))
	{
		// The queued rectangles point into the current atlas contents, so they are drawn before it
		// is cleared. A glyph that still does not fit in the emptied atlas is skipped.
		drawQueued(color, clip);
		Glyphs->getAtlas().clear();
		if (!Glyphs->makeResident(glyph))
			return;
	}
	const CVeskGlyphAtlas::SPlace& place = glyph.Place;
	// One batch per atlas page, grown as pages appear.
	while (Batches.size() <= place.Page)
		Batches.push_back(SBatch());
	SBatch& batch = Batches[place.Page];
	batch.Positions.push_back(core::position2di(x, y));
	batch.Sources.push_back(core::recti(s32(place.X), s32(place.Y), s32(place.X + glyph.Width), s32(place.Y + glyph.Height)));
}

void CVeskFreeTypeFont::drawQueued(video::SColor color, const core::rect<s32>* clip)
{
	CVeskGlyphAtlas& atlas = Glyphs->getAtlas();
	// Changed pages are uploaded first, so newly added glyphs are in the textures being drawn
	// from.
	atlas.upload();
	for (u32 page = 0; page < Batches.size(); ++page)
	{
		SBatch& batch = Batches[page];
		if (batch.Positions.empty())
			continue;
		if (video::ITexture* texture = atlas.getTexture(page))
			Driver->draw2DImageBatch(texture, batch.Positions, batch.Sources, clip, color, true);
		// set_used(0) empties the batch but keeps its memory for the next draw.
		batch.Positions.set_used(0);
		batch.Sources.set_used(0);
	}
}
