/*
 * Turns characters into glyphs for one font and keeps them. getGlyph looks a character up in a
 * 256-entry table or a map, and on a miss loadGlyph picks a typeface with findTypeface, rasterises
 * the glyph through rasterise and copies its pixels into the atlas. findTypeface tries the
 * typefaces already open first, then asks the matcher for more in its sorted order, and keeps each
 * one it opens. Glyph measures stay cached across atlas clearings, while makeResident rasterises
 * again a glyph whose pixels predate the atlas's current generation.
 */
#include "fonts/CVeskGlyphSource.h"
#include "fonts/CVeskTypeface.h"
#include "fonts/CVeskTypefaceMatcher.h"

#include <IVideoDriver.h>

#include <cstring>

using namespace irr;

namespace
{

//! Pages of a glyph atlas hold at least a few lines of glyphs and stay small for small text.
const u32 SMALLEST_PAGE = 256;
const u32 LARGEST_PAGE = 1024;
const u32 LINES_PER_PAGE = 8;

// Picks the smallest power of two from 256 up to 1024 that holds eight lines of the primary
// typeface, then halves it while the driver cannot make textures that large, but never below 256.
// Ascender 12 and descender 4 want 128 and keep 256; ascender 40 and descender 10 want 400 and
// give 512.
u32 pageSideFor(video::IVideoDriver* driver, const CVeskTypeface* primary)
{
	const u32 wanted = u32(primary->getAscender() + primary->getDescender()) * LINES_PER_PAGE;
	u32 side = SMALLEST_PAGE;
	while (side < wanted && side < LARGEST_PAGE)
		side *= 2;
	if (driver)
	{
		const core::dimension2du largest = driver->getMaxTextureSize();
		while (side > SMALLEST_PAGE && (side > largest.Width || side > largest.Height))
			side /= 2;
	}
	return side;
}

//! Characters that steer text rather than show: the C0 and C1 controls and delete.
bool isControl(u32 character)
{
	return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

//! Characters a typeface may draw as nothing; without one they are left out rather than boxed.
bool isFormatCharacter(u32 character)
{
	return character == 0xAD || (character >= 0x200B && character <= 0x200F)
		|| (character >= 0x2028 && character <= 0x202E) || (character >= 0x2060 && character <= 0x2064)
		|| (character >= 0xFE00 && character <= 0xFE0F) || character == 0xFEFF;
}

} // end anonymous namespace

CVeskGlyphSource::CVeskGlyphSource(video::IVideoDriver* driver, CVeskFreeTypeLibrary* library, CVeskTypeface* primary,
	CVeskTypefaceMatcher* matcher, const SVeskFontDescription& description)
	: Library(library), Matcher(matcher), Description(description), Atlas(driver, pageSideFor(driver, primary)),
	  RasterisedCount(0)
{
	primary->grab();
	Typefaces.push_back(primary);
	std::memset(TableLoaded, 0, sizeof(TableLoaded));
	// Every slot starts with SVeskGlyph::BLANK as its typeface and zero indices and kerning;
	// getKerning serves a slot only when typeface and both indices all match.
	const SKerning none = { SVeskGlyph::BLANK, 0, 0, 0 };
	for (SKerning& kerning : Kernings)
		kerning = none;
}

CVeskGlyphSource::~CVeskGlyphSource()
{
	for (u32 i = 0; i < Typefaces.size(); ++i)
		Typefaces[i]->drop();
	delete Matcher;
}

SVeskGlyph& CVeskGlyphSource::getGlyph(u32 character)
{
	if (character < TABLE_SIZE)
	{
		// The flag is set only after loadGlyph returns, so the space that a tab asks for is loaded
		// into its own entry first.
		if (!TableLoaded[character])
		{
			Table[character] = loadGlyph(character);
			TableLoaded[character] = true;
		}
		return Table[character];
	}
	// References to map elements stay valid when later characters are inserted, so a reference
	// handed out earlier survives loading others.
	std::unordered_map<u32, SVeskGlyph>::iterator found = Others.find(character);
	if (found != Others.end())
		return found->second;
	return Others.emplace(character, loadGlyph(character)).first->second;
}

SVeskGlyph CVeskGlyphSource::loadGlyph(u32 character)
{
	SVeskGlyph glyph;
	// A tab takes the space's glyph through getGlyph, which loads the space first when needed.
	if (character == L'\t')
	{
		// A tab is as wide as a space and shows nothing.
		glyph.Advance = getGlyph(L' ').Advance;
		return glyph;
	}
	if (isControl(character))
		return glyph;
	// On success findTypeface has already set the typeface and glyph index; a format character no
	// typeface has stays an empty glyph rather than a box.
	if (!findTypeface(character, glyph.Typeface, glyph.Index))
	{
		if (isFormatCharacter(character))
			return glyph;
		glyph.Typeface = SVeskGlyph::REPLACEMENT_BOX;
	}
	SVeskGlyphImage image;
	if (!rasterise(glyph, image))
	{
		// A glyph its typeface cannot load shows as missing.
		glyph.Typeface = SVeskGlyph::REPLACEMENT_BOX;
		rasterise(glyph, image);
	}
	// An invisible glyph takes no atlas room. When the atlas is full, the glyph keeps its measures
	// but gets no Generation stamp, and makeResident tries again when the glyph is drawn.
	if (glyph.isVisible() && Atlas.add(image, glyph.Place))
		glyph.Generation = Atlas.getGeneration();
	return glyph;
}

bool CVeskGlyphSource::findTypeface(u32 character, u32& typeface, u32& index)
{
	for (u32 i = 0; i < Typefaces.size(); ++i)
		if ((index = Typefaces[i]->getGlyphIndex(character)) != 0)
		{
			typeface = i;
			return true;
		}
	SVeskTypefaceFile file;
	u32 from = 0;
	// The loop stops once the list holds more than FALLBACK_LIMIT typefaces. from moves past each
	// candidate, so the loop ends when the matcher runs out.
	while (Typefaces.size() <= FALLBACK_LIMIT && Matcher->findCovering(character, from, file))
	{
		// A file already open was checked by the loop above and lacked the character.
		if (isOpen(file))
			continue;
		CVeskTypeface* fallback = CVeskTypeface::open(Library, file, Description);
		if (!fallback)
			continue;
		// The typeface is kept even when FreeType finds no glyph in it, so isOpen passes over it
		// on later searches.
		Typefaces.push_back(fallback);
		if ((index = fallback->getGlyphIndex(character)) != 0)
		{
			typeface = Typefaces.size() - 1;
			return true;
		}
	}
	return false;
}

bool CVeskGlyphSource::isOpen(const SVeskTypefaceFile& file) const
{
	for (u32 i = 0; i < Typefaces.size(); ++i)
		if (Typefaces[i]->getFile().Path == file.Path && Typefaces[i]->getFile().Index == file.Index)
			return true;
	return false;
}

bool CVeskGlyphSource::rasterise(SVeskGlyph& glyph, SVeskGlyphImage& image)
{
	if (glyph.Typeface == SVeskGlyph::REPLACEMENT_BOX)
		drawReplacementBox(image);
	else if (glyph.Typeface >= Typefaces.size() || !Typefaces[glyph.Typeface]->rasterise(glyph.Index, image))
		return false;
	// A box counts as well; on failure nothing is counted and the glyph's measures stay as they
	// were.
	++RasterisedCount;
	glyph.Advance = image.Advance;
	glyph.Left = image.Left;
	glyph.Top = image.Top;
	glyph.Width = image.Width;
	glyph.Height = image.Height;
	return true;
}

void CVeskGlyphSource::drawReplacementBox(SVeskGlyphImage& image)
{
	// A hollow rectangle about as high as a capital, standing on the baseline.
	const CVeskTypeface* primary = Typefaces[0];
	const u32 size = Description.PixelSize;
	// With PixelSize 28 and ascender 21, stroke is 2, width 14 and height 15. The stroke * 2 + 1
	// minimum leaves at least one hollow pixel inside the frame.
	const u32 stroke = core::max_(size / 14, 1u);
	const u32 width = core::max_(size / 2, stroke * 2 + 1);
	const u32 height = core::max_(u32(primary->getAscender()) * 3 / 4, stroke * 2 + 1);
	Box.set_used(width * height);
	for (u32 y = 0; y < height; ++y)
		for (u32 x = 0; x < width; ++x)
		{
			const bool edge = x < stroke || y < stroke || x >= width - stroke || y >= height - stroke;
			Box[y * width + x] = edge ? 255 : 0;
		}
	image.Coverage = Box.pointer();
	image.Pitch = s32(width);
	image.Width = width;
	image.Height = height;
	// Top equal to the height puts the box's bottom on the baseline, and Left with the extra
	// stroke in the advance leaves a stroke-wide gap on each side.
	image.Left = s32(stroke);
	image.Top = s32(height);
	// The advance is in 64ths of a pixel: width 14 and stroke 2 give 18 px, stored as 1152.
	image.Advance = s32(width + stroke * 2) * 64;
}

s32 CVeskGlyphSource::getKerning(const SVeskGlyph& left, const SVeskGlyph& right)
{
	if (left.Typeface != right.Typeface || left.Typeface >= Typefaces.size())
		return 0;
	// Mixes both indices by multiplication and keeps the top KERNING_CACHE_BITS bits of the 32-bit
	// product, an index below 512.
	const u32 slot = ((left.Index * 0x9E3779B1u + right.Index) * 0x9E3779B1u) >> (32 - KERNING_CACHE_BITS);
	SKerning& kerning = Kernings[slot];
	// Another pair that hashes to this slot replaces it, so a miss asks FreeType again.
	if (kerning.Typeface != left.Typeface || kerning.Left != left.Index || kerning.Right != right.Index)
	{
		const SKerning asked = { left.Typeface, left.Index, right.Index,
			Typefaces[left.Typeface]->getKerning(left.Index, right.Index) };
		kerning = asked;
	}
	return kerning.Kerning;
}

bool CVeskGlyphSource::makeResident(SVeskGlyph& glyph)
{
	// A glyph stamped with the current generation still has its pixels in the atlas.
	if (glyph.Generation == Atlas.getGeneration() || !glyph.isVisible())
		return true;
	SVeskGlyphImage image;
	// Only the atlas holds pixels, so the glyph is rasterised again, which also updates its
	// measures.
	if (!rasterise(glyph, image) || !Atlas.add(image, glyph.Place))
		return false;
	glyph.Generation = Atlas.getGeneration();
	return true;
}
