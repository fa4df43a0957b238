#ifndef HX_C_VESK_TYPEFACE_H
#define HX_C_VESK_TYPEFACE_H

#include "fonts/SVeskFontDescription.h"
#include "fonts/SVeskGlyphImage.h"
#include "fonts/SVeskTypefaceFile.h"

#include <IReferenceCounted.h>

class CVeskFreeTypeLibrary;
struct FT_FaceRec_;

//! One typeface file opened with FreeType at a description's pixel size. Where the description
//! asks for bold or slanted text and the typeface's design is not, its glyphs are made so from
//! their outlines.
class CVeskTypeface : public virtual irr::IReferenceCounted
{
public:
	//! One reference, or null when FreeType cannot open the file at that size as outlines.
	static CVeskTypeface* open(CVeskFreeTypeLibrary* library, const SVeskTypefaceFile& file,
		const SVeskFontDescription& description);
	~CVeskTypeface() override;

	//! The glyph of a character, 0 when the typeface has none.
	irr::u32 getGlyphIndex(irr::u32 character) const;

	//! Rasterises a glyph, anti-aliased; the image stays valid until the next call. False
	//! when the glyph cannot be loaded.
	bool rasterise(irr::u32 glyphIndex, SVeskGlyphImage& image);

	//! How much closer the second glyph stands after the first, in 64ths of a pixel (negative
	//! for closer); 0 when the typeface has no kerning.
	irr::s32 getKerning(irr::u32 leftGlyph, irr::u32 rightGlyph) const;

	//! Whole pixels above and below the baseline that a line of this typeface takes.
	irr::s32 getAscender() const { return Ascender; }
	irr::s32 getDescender() const { return Descender; }
	//! Where the underline's top lies below the baseline, and its thickness, in whole pixels.
	irr::s32 getUnderlineOffset() const { return UnderlineOffset; }
	irr::s32 getUnderlineThickness() const { return UnderlineThickness; }

	const SVeskTypefaceFile& getFile() const { return File; }

private:
	CVeskTypeface(CVeskFreeTypeLibrary* library, FT_FaceRec_* face, const SVeskTypefaceFile& file, bool emboldened,
		bool slanted);

	CVeskFreeTypeLibrary* Library;
	FT_FaceRec_* Face;
	SVeskTypefaceFile File;
	bool Emboldened;
	bool Slanted;
	bool Kerned;
	irr::s32 Ascender;
	irr::s32 Descender;
	irr::s32 UnderlineOffset;
	irr::s32 UnderlineThickness;
};

#endif
