/*
 * Builds a font from a description in three steps. A matcher chooses the typeface file, FreeType
 * opens it as the primary typeface, and a glyph source made from both supplies glyphs and kerning.
 * The font reads its vertical metrics from the primary typeface once, at construction.
 */
#include "fonts/CVeskFreeTypeFont.h"
#include "fonts/CVeskGlyphSource.h"
#include "fonts/CVeskTypeface.h"
#include "fonts/CVeskTypefaceMatcher.h"

using namespace irr;

CVeskFreeTypeFont* CVeskFreeTypeFont::create(video::IVideoDriver* driver, CVeskFreeTypeLibrary* library,
	const SVeskFontDescription& description, core::stringc& failure)
{
	CVeskTypefaceMatcher* matcher = new CVeskTypefaceMatcher(description);
	SVeskTypefaceFile file;
	if (!matcher->findBest(file))
	{
		failure = "fontconfig knows no typeface";
		// On failure the matcher is deleted here; on success it is passed on to the glyph source
		// and not deleted.
		delete matcher;
		return 0;
	}
	CVeskTypeface* primary = CVeskTypeface::open(library, file, description);
	if (!primary)
	{
		failure = core::stringc("FreeType cannot draw the typeface ") + file.Path;
		delete matcher;
		return 0;
	}
	CVeskFreeTypeFont* font = new CVeskFreeTypeFont(driver, new CVeskGlyphSource(driver, library, primary, matcher, description),
		description);
	// Gives back the reference that open returned.
	primary->drop();
	return font;
}

CVeskFreeTypeFont::CVeskFreeTypeFont(video::IVideoDriver* driver, CVeskGlyphSource* glyphs,
	const SVeskFontDescription& description)
	: Driver(driver), Glyphs(glyphs), Underline(description.Underline), KerningWidth(0), KerningHeight(0), Invisible(L" ")
{
	const CVeskTypeface* primary = Glyphs->getPrimary();
	Ascender = primary->getAscender();
	// The line height is the ascender plus the descender as the typeface reports them.
	// KerningHeight is added between lines only during layout.
	LineHeight = primary->getAscender() + primary->getDescender();
	UnderlineOffset = primary->getUnderlineOffset();
	UnderlineThickness = primary->getUnderlineThickness();
}

CVeskFreeTypeFont::~CVeskFreeTypeFont()
{
	// The font owns its glyph source.
	delete Glyphs;
}

void CVeskFreeTypeFont::setInvisibleCharacters(const wchar_t* characters)
{
	Invisible = characters ? characters : L"";
}

const SVeskTypefaceFile& CVeskFreeTypeFont::getTypeface() const
{
	return Glyphs->getPrimary()->getFile();
}

u32 CVeskFreeTypeFont::getRasterisedGlyphCount() const
{
	return Glyphs->getRasterisedCount();
}

void CVeskFreeTypeFont::detachFromDriver()
{
	// A null Driver makes draw return at once, while measuring needs only the glyph source.
	Driver = 0;
	Glyphs->detachFromDriver();
}
