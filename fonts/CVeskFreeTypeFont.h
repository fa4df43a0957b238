#ifndef HX_C_VESK_FREE_TYPE_FONT_H
#define HX_C_VESK_FREE_TYPE_FONT_H

#include "fonts/SVeskFontDescription.h"
#include "fonts/SVeskTypefaceFile.h"

#include <IGUIFont.h>
#include <irrArray.h>

class CVeskFreeTypeLibrary;
class CVeskGlyphSource;
struct SVeskGlyph;

namespace irr
{
namespace video
{
class IVideoDriver;
}
}

//! A font of the engine's font interface drawn from a real typeface: glyphs rasterised
//! anti-aliased by FreeType on first use and drawn from the font's atlas, kerned as the
//! typeface says, characters the typeface lacks from the typefaces fontconfig finds for them,
//! underlined when the description asks. Text may hold line breaks (line feed, carriage
//! return, or both); each line is centred on its own.
class CVeskFreeTypeFont : public irr::gui::IGUIFont
{
public:
	//! One reference, or null when no typeface can be opened for the description; failure
	//! then says what was missing.
	static CVeskFreeTypeFont* create(irr::video::IVideoDriver* driver, CVeskFreeTypeLibrary* library,
		const SVeskFontDescription& description, irr::core::stringc& failure);
	~CVeskFreeTypeFont() override;

	void draw(const irr::core::stringw& text, const irr::core::rect<irr::s32>& position, irr::video::SColor color,
		bool hcenter = false, bool vcenter = false, const irr::core::rect<irr::s32>* clip = 0) override;
	irr::core::dimension2d<irr::u32> getDimension(const wchar_t* text) const override;
	irr::s32 getCharacterFromPos(const wchar_t* text, irr::s32 pixelX) const override;
	void setKerningWidth(irr::s32 kerning) override { KerningWidth = kerning; }
	void setKerningHeight(irr::s32 kerning) override { KerningHeight = kerning; }
	irr::s32 getKerningWidth(const wchar_t* thisLetter = 0, const wchar_t* previousLetter = 0) const override;
	irr::s32 getKerningHeight() const override { return KerningHeight; }
	void setInvisibleCharacters(const wchar_t* characters) override;

	//! The typeface that stands for the description.
	const SVeskTypefaceFile& getTypeface() const;
	irr::s32 getLineHeight() const { return LineHeight; }
	//! Glyph images made since the font was made.
	irr::u32 getRasterisedGlyphCount() const;

	//! For a driver that ends: the font lets its textures go and draws nothing any more, but
	//! still measures.
	void detachFromDriver();

private:
	CVeskFreeTypeFont(irr::video::IVideoDriver* driver, CVeskGlyphSource* glyphs, const SVeskFontDescription& description);
	CVeskFreeTypeFont(const CVeskFreeTypeFont&) = delete;
	CVeskFreeTypeFont& operator=(const CVeskFreeTypeFont&) = delete;

	//! The height in pixels of text of that many lines.
	irr::u32 getTextHeight(irr::u32 lines) const;
	//! The width in pixels of the line that begins at text[i]. i then lies behind the line and
	//! the line break that ends it; lineBroken tells whether there was one.
	irr::s32 measureLine(const wchar_t* text, irr::u32& i, bool& lineBroken) const;
	//! Queues the line that begins at text[i] with its pen at x on the baseline, moving i as
	//! measureLine does; draws the underline.
	void drawLine(const wchar_t* text, irr::u32& i, bool& lineBroken, irr::s32 x, irr::s32 baseline,
		irr::video::SColor color, const irr::core::rect<irr::s32>* clip);
	//! Queues the glyph with its top left pixel at (x, y), first drawing what is queued and
	//! clearing the atlas when the atlas has no room for it.
	void queueGlyph(SVeskGlyph& glyph, irr::s32 x, irr::s32 y, irr::video::SColor color,
		const irr::core::rect<irr::s32>* clip);
	//! Draws what was queued, one batch per atlas page.
	void drawQueued(irr::video::SColor color, const irr::core::rect<irr::s32>* clip);

	struct SBatch
	{
		irr::core::array<irr::core::position2di> Positions;
		irr::core::array<irr::core::recti> Sources;
	};

	irr::video::IVideoDriver* Driver;
	CVeskGlyphSource* Glyphs;
	bool Underline;
	irr::s32 Ascender;
	irr::s32 LineHeight;
	irr::s32 UnderlineOffset;
	irr::s32 UnderlineThickness;
	irr::s32 KerningWidth;
	irr::s32 KerningHeight;
	irr::core::stringw Invisible;
	//! Kept between draws, so that drawing allocates nothing once they have grown.
	irr::core::array<SBatch> Batches;
};

#endif
