#ifndef HX_C_VESK_GLYPH_ATLAS_H
#define HX_C_VESK_GLYPH_ATLAS_H

#include "fonts/SVeskGlyphImage.h"

#include <irrArray.h>

namespace irr
{
namespace video
{
class ITexture;
class IVideoDriver;
}
}

//! The glyphs of one font on a few square textures, packed in rows. Glyphs are copied in as
//! they are first drawn and reach the driver in one upload per page before drawing. A full
//! atlas is cleared as a whole and refilled with what is drawn next, which the generation
//! number tells the glyphs' owner.
class CVeskGlyphAtlas
{
public:
	//! Where a glyph lies: its page and its top left pixel there.
	struct SPlace
	{
		irr::u32 Page;
		irr::u32 X;
		irr::u32 Y;
	};

	//! Pages of pageSide pixels square, as many as a fixed budget of memory holds.
	CVeskGlyphAtlas(irr::video::IVideoDriver* driver, irr::u32 pageSide);
	~CVeskGlyphAtlas();

	//! Copies the glyph's coverage into free room; false when no page has room for it.
	bool add(const SVeskGlyphImage& image, SPlace& place);

	//! Hands the driver the pages that changed since the last upload.
	void upload();

	//! The texture of a page; null without a driver that makes textures.
	irr::video::ITexture* getTexture(irr::u32 page) const;

	//! Empties every page; glyphs placed before are gone.
	void clear();
	irr::u32 getGeneration() const { return Generation; }

	//! For a driver that ends: its textures are let go without being removed from it, and
	//! nothing is uploaded any more.
	void detachFromDriver();

private:
	CVeskGlyphAtlas(const CVeskGlyphAtlas&) = delete;
	CVeskGlyphAtlas& operator=(const CVeskGlyphAtlas&) = delete;

	struct SPage
	{
		irr::core::array<irr::u8> Coverage;
		irr::video::ITexture* Texture;
		bool Changed;
	};

	//! Continues on the next page, made when there is none yet; false at the page limit.
	bool moveToNextPage();
	void uploadPage(SPage& page);
	void releasePages();

	irr::video::IVideoDriver* Driver;
	irr::u32 PageSide;
	irr::u32 PageLimit;
	irr::core::array<SPage> Pages;
	irr::u32 CurrentPage;
	//! The row being filled on the current page: its top, its height so far, its next free column.
	irr::u32 RowY;
	irr::u32 RowHeight;
	irr::u32 RowX;
	irr::u32 Generation;
};

#endif
