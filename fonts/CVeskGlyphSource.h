#ifndef HX_C_VESK_GLYPH_SOURCE_H
#define HX_C_VESK_GLYPH_SOURCE_H

#include "fonts/CVeskGlyphAtlas.h"
#include "fonts/SVeskFontDescription.h"
#include "fonts/SVeskGlyph.h"
#include "fonts/SVeskTypefaceFile.h"

#include <irrArray.h>

#include <unordered_map>

class CVeskFreeTypeLibrary;
class CVeskTypeface;
class CVeskTypefaceMatcher;

namespace irr
{
namespace video
{
class IVideoDriver;
}
}

//! The glyphs of one font: each character is looked up and rasterised once, in the font's own
//! typeface or, where that lacks it, in the first typeface fontconfig has for it; a character
//! none has becomes a visible box. Pixels go to the font's atlas.
class CVeskGlyphSource
{
public:
	//! Holds primary and takes over the matcher that found it.
	CVeskGlyphSource(irr::video::IVideoDriver* driver, CVeskFreeTypeLibrary* library, CVeskTypeface* primary,
		CVeskTypefaceMatcher* matcher, const SVeskFontDescription& description);
	~CVeskGlyphSource();

	//! The glyph of a character, loaded on first use.
	SVeskGlyph& getGlyph(irr::u32 character);

	//! How much the pen moves between two neighbouring glyphs beyond their advances, in 64ths
	//! of a pixel; kerning applies between glyphs of one typeface only.
	irr::s32 getKerning(const SVeskGlyph& left, const SVeskGlyph& right);

	//! Puts the glyph's pixels into the atlas when they are not there since its last clearing;
	//! false when the atlas has no room left.
	bool makeResident(SVeskGlyph& glyph);

	CVeskGlyphAtlas& getAtlas() { return Atlas; }
	CVeskTypeface* getPrimary() const { return Typefaces[0]; }

	//! Glyph images made since the font was made, replacement boxes included.
	irr::u32 getRasterisedCount() const { return RasterisedCount; }

	void detachFromDriver() { Atlas.detachFromDriver(); }

private:
	CVeskGlyphSource(const CVeskGlyphSource&) = delete;
	CVeskGlyphSource& operator=(const CVeskGlyphSource&) = delete;

	enum
	{
		//! Code points looked up in a table rather than the map.
		TABLE_SIZE = 256,
		//! Typefaces opened for characters the font's own lacks.
		FALLBACK_LIMIT = 16,
		//! Kerning pairs remembered, as a power of two: asking FreeType for each pair of each
		//! text every frame costs more than the rest of the layout.
		KERNING_CACHE_BITS = 9
	};

	struct SKerning
	{
		irr::u32 Typeface;
		irr::u32 Left;
		irr::u32 Right;
		irr::s32 Kerning;
	};

	SVeskGlyph loadGlyph(irr::u32 character);
	//! The typeface and glyph that draw a character; false when no typeface has it.
	bool findTypeface(irr::u32 character, irr::u32& typeface, irr::u32& index);
	bool isOpen(const SVeskTypefaceFile& file) const;
	//! The glyph's image; glyph's measures are set from it.
	bool rasterise(SVeskGlyph& glyph, SVeskGlyphImage& image);
	void drawReplacementBox(SVeskGlyphImage& image);

	CVeskFreeTypeLibrary* Library;
	CVeskTypefaceMatcher* Matcher;
	SVeskFontDescription Description;
	irr::core::array<CVeskTypeface*> Typefaces;
	CVeskGlyphAtlas Atlas;
	SVeskGlyph Table[TABLE_SIZE];
	bool TableLoaded[TABLE_SIZE];
	std::unordered_map<irr::u32, SVeskGlyph> Others;
	//! Each pair has one slot, shared with others; the last pair asked keeps it.
	SKerning Kernings[1u << KERNING_CACHE_BITS];
	irr::core::array<irr::u8> Box;
	irr::u32 RasterisedCount;
};

#endif
