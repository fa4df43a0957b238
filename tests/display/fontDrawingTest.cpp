// Text drawn from real typefaces: sizes, weights, styles and underlines as font descriptions ask,
// measured in the pixels drawn against the typefaces' own outlines read with FreeType.
#include "fonts/CVeskFontManager.h"
#include "fonts/CVeskFreeTypeFont.h"
#include "fonts/SVeskFontDescription.h"
#include "fonts/veskFonts.h"
#include "render/veskMaterialRenderers.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

using namespace irr;

namespace
{

const u32 WIDTH = 320;
const u32 HEIGHT = 160;
const s32 LEFT = 20;
const s32 TOP = 10;

//! The pixels a text left: their bounding box, the sum of their brightness and where they lie.
struct SInk
{
	core::recti Box;
	u64 Amount = 0;
	std::vector<u8> Coverage;

	bool empty() const { return Amount == 0; }
	u8 at(s32 x, s32 y) const { return Coverage[size_t(y) * WIDTH + size_t(x)]; }

	//! Rows at least half covered somewhere: the height of the glyphs' solid parts.
	s32 solidHeight() const
	{
		s32 rows = 0;
		for (s32 y = 0; y < s32(HEIGHT); ++y)
			for (s32 x = 0; x < s32(WIDTH); ++x)
				if (at(x, y) >= 128)
				{
					++rows;
					break;
				}
		return rows;
	}

	//! The mean column of the ink in rows [top, bottom).
	f64 meanColumn(s32 top, s32 bottom) const
	{
		f64 weighted = 0, total = 0;
		for (s32 y = top; y < bottom; ++y)
			for (s32 x = 0; x < s32(WIDTH); ++x)
			{
				weighted += f64(at(x, y)) * x;
				total += at(x, y);
			}
		return total > 0 ? weighted / total : 0;
	}

	//! How far the upper quarter of the ink above row bottom lies right of its lower quarter.
	f64 lean(s32 bottom) const
	{
		const s32 quarter = (bottom - Box.UpperLeftCorner.Y) / 4;
		return meanColumn(Box.UpperLeftCorner.Y, Box.UpperLeftCorner.Y + quarter) - meanColumn(bottom - quarter, bottom);
	}

	//! Columns covered at least half in row y.
	s32 coveredColumns(s32 y) const
	{
		s32 columns = 0;
		for (s32 x = 0; x < s32(WIDTH); ++x)
			columns += at(x, y) >= 128;
		return columns;
	}
};

//! The capital H's height in pixels at that size, from the typeface's outline in its own units.
f64 capitalHeight(const SVeskTypefaceFile& typeface, u32 pixelSize)
{
	FT_Library library = 0;
	FT_Face face = 0;
	f64 height = -1;
	if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, typeface.Path.c_str(), typeface.Index, &face) == 0)
	{
		if (FT_Load_Char(face, 'H', FT_LOAD_NO_SCALE) == 0)
			height = f64(face->glyph->metrics.horiBearingY) * pixelSize / face->units_per_EM;
		FT_Done_Face(face);
	}
	FT_Done_FreeType(library);
	return height;
}

class FontDrawing : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createOpenGLDevice(WIDTH, HEIGHT);
		ASSERT_NE(Device, nullptr);
		Device->setEventReceiver(&Log);
		Device->getLogger()->setLogLevel(ELL_INFORMATION);
		ASSERT_TRUE(installVeskMaterialRenderers(Device));
		ASSERT_TRUE(installVeskFonts(Device));
		Fonts = findVeskFontManager(Device->getVideoDriver());
		ASSERT_NE(Fonts, nullptr);
	}

	void TearDown() override
	{
		if (Device)
		{
			Device->setEventReceiver(0);
			Device->drop();
		}
	}

	//! Draws text in white on black at (LEFT, TOP) and reads what it left.
	SInk draw(gui::IGUIFont* font, const wchar_t* text)
	{
		video::IVideoDriver* driver = Device->getVideoDriver();
		driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		font->draw(text, core::recti(LEFT, TOP, s32(WIDTH), s32(HEIGHT)), video::SColor(255, 255, 255, 255));
		const std::vector<u8> pixels = hxtest::readBackBuffer(WIDTH, HEIGHT);
		driver->endScene();
		SInk ink;
		ink.Coverage.resize(size_t(WIDTH) * HEIGHT);
		bool any = false;
		for (s32 y = 0; y < s32(HEIGHT); ++y)
			for (s32 x = 0; x < s32(WIDTH); ++x)
			{
				const u8 red = pixels[(size_t(y) * WIDTH + size_t(x)) * 4];
				ink.Coverage[size_t(y) * WIDTH + size_t(x)] = red;
				if (!red)
					continue;
				ink.Amount += red;
				if (!any)
					ink.Box = core::recti(x, y, x + 1, y + 1);
				ink.Box.addInternalPoint(x + 1, y + 1);
				any = true;
			}
		return ink;
	}

	bool loggedAnError() const { return Log.count(ELL_ERROR) > 0; }

	IrrlichtDevice* Device = nullptr;
	CVeskFontManager* Fonts = nullptr;
	hxtest::CLogLines Log;
};

} // end anonymous namespace

TEST_F(FontDrawing, DescriptionsGiveTheTypefacesSizesAndStylesTheyAskFor)
{
	enum
	{
		BOLDER = 1,
		LEANING = 2,
		UNDERLINED = 4
	};
	struct SCase
	{
		const c8* Description;
		//! The family expected, or null where any real typeface will do.
		const c8* Family;
		//! What this row shows against the row numbered Base.
		u32 Shows;
		u32 Base;
	};
	const SCase cases[] = {
		/* 0 */ { "#fnt_8;Default;Arial;Normal;Normal;False", "Liberation Sans", 0, 0 },
		/* 1 */ { "#fnt_10;Default;Arial;Normal;Normal;False", "Liberation Sans", 0, 0 },
		/* 2 */ { "#fnt_24;Default;Arial;Normal;Normal;False", "Liberation Sans", 0, 0 },
		/* 3 */ { "#fnt_72;Default;Arial;Normal;Normal;False", "Liberation Sans", 0, 0 },
		/* 4 */ { "#fnt_24;Default;Arial;Bold;Normal;False", "Liberation Sans", BOLDER, 2 },
		/* 5 */ { "#fnt_24;Default;Arial;Normal;Italic;False", "Liberation Sans", LEANING, 2 },
		/* 6 */ { "#fnt_24;Default;Arial;Normal;Normal;True", "Liberation Sans", UNDERLINED, 2 },
		/* 7 */ { "#fnt_40;Default;Times New Roman;Normal;Normal;False", "Liberation Serif", 0, 0 },
		/* 8 */ { "#fnt_40;Default;Times New Roman;Bold;Italic;True", "Liberation Serif", BOLDER | LEANING | UNDERLINED, 7 },
		/* 9 */ { "#fnt_16;Default;Courier New;Normal;Normal;False", "Liberation Mono", 0, 0 },
		// An unknown face is fontconfig's closest typeface, bold and slanted as asked also where
		// that typeface has no such design.
		/* 10 */ { "#fnt_20;Default;Qwzx Nowhere Sans;Normal;Normal;False", 0, 0, 0 },
		/* 11 */ { "#fnt_20;Default;Qwzx Nowhere Sans;Bold;Normal;False", 0, BOLDER, 10 },
		/* 12 */ { "#fnt_20;Default;Qwzx Nowhere Sans;Normal;Oblique;False", 0, LEANING, 10 },
		/* 13 */ { "#fnt_48;Default;DejaVu Sans;Normal;Normal;False", "DejaVu Sans", 0, 0 },
		// Empty and damaged descriptions draw in the default font, or as far as they can be read.
		/* 14 */ { "", "Liberation Sans", 0, 0 },
		/* 15 */ { "#fnt_;;;;;", "Liberation Sans", 0, 0 },
		/* 16 */ { "garbage", "Liberation Sans", 0, 0 },
		/* 17 */ { "#fnt_1e99;Default;Arial;Bold", "Liberation Sans", BOLDER, 1 },
		/* 18 */ { "#fnt_24;\xFF;Times New Roman;Heavy?;Italic;Maybe;more", "Liberation Serif", 0, 0 },
	};
	std::vector<SInk> inks;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.Description);
		core::stringc problems;
		const SVeskFontDescription description = SVeskFontDescription::parse(c.Description, problems);
		CVeskFreeTypeFont* font = Fonts->getFont(c.Description);
		ASSERT_NE(font, nullptr);
		if (c.Family)
			EXPECT_EQ(std::string(font->getTypeface().Family.c_str()), c.Family);
		else
			EXPECT_FALSE(font->getTypeface().Family.empty());

		// Every row draws the capital alone, so underlines show below its own rows.
		const SInk ink = draw(font, L"H");
		inks.push_back(ink);
		ASSERT_FALSE(ink.empty());
		if (!description.Underline)
			EXPECT_NEAR(ink.solidHeight(), capitalHeight(font->getTypeface(), description.PixelSize), 1.0)
				<< description.PixelSize << " pixels";
		EXPECT_GE(ink.Box.UpperLeftCorner.Y, TOP);
		EXPECT_LE(ink.Box.LowerRightCorner.Y, TOP + font->getLineHeight());

		const SInk& base = inks[c.Base];
		if (c.Shows & BOLDER)
			EXPECT_GT(f64(ink.Amount), 1.15 * f64(base.Amount));
		if (c.Shows & LEANING)
		{
			// Measured on the capital's rows, above any underline.
			const s32 bottom = base.Box.LowerRightCorner.Y;
			EXPECT_GE(ink.lean(bottom) - base.lean(bottom), core::max_(1.0, 0.1 * (bottom - ink.Box.UpperLeftCorner.Y)));
		}
		if (c.Shows & UNDERLINED)
		{
			// Below the capital, where its base row has no ink, lies a line as wide as the capital.
			s32 widest = 0;
			for (s32 y = base.Box.LowerRightCorner.Y; y < s32(HEIGHT); ++y)
				widest = core::max_(widest, ink.coveredColumns(y));
			EXPECT_GE(widest, base.Box.getWidth() * 9 / 10);
		}
	}
	// From the smallest size to the largest the capital grows.
	EXPECT_LT(inks[0].solidHeight(), inks[1].solidHeight());
	EXPECT_LT(inks[1].solidHeight(), inks[2].solidHeight());
	EXPECT_LT(inks[2].solidHeight(), inks[3].solidHeight());
	EXPECT_FALSE(loggedAnError());
}

TEST_F(FontDrawing, CharactersWithoutATypefaceShowABoxAndOtherScriptsTheirGlyphs)
{
	CVeskFreeTypeFont* font = Fonts->getFont("#fnt_24;Default;Arial;Normal;Normal;False");
	ASSERT_NE(font, nullptr);
	// A private-use character no typeface has: a hollow box standing on the baseline.
	const SInk box = draw(font, L"\uE000");
	ASSERT_FALSE(box.empty());
	EXPECT_GE(box.Box.getWidth(), 6);
	EXPECT_GE(box.Box.getHeight(), 12);
	const core::position2di centre = box.Box.getCenter();
	EXPECT_EQ(box.at(centre.X, centre.Y), 0);
	EXPECT_GE(box.at(box.Box.UpperLeftCorner.X, centre.Y), 128);
	EXPECT_GE(box.at(centre.X, box.Box.UpperLeftCorner.Y), 128);
	EXPECT_EQ(box.Box.LowerRightCorner.Y, draw(font, L"H").Box.LowerRightCorner.Y);

	// Armenian comes from a typeface that has it, Greek from the font's own: glyphs, not boxes.
	for (const wchar_t* text : { L"\u0532", L"\u0393" })
	{
		const SInk ink = draw(font, text);
		EXPECT_FALSE(ink.empty());
		EXPECT_NE(ink.Coverage, box.Coverage);
	}
	// Control characters show nothing and take no room.
	EXPECT_EQ(draw(font, L"a\x01\x1b" L"b").Coverage, draw(font, L"ab").Coverage);
	EXPECT_FALSE(loggedAnError());
}

TEST_F(FontDrawing, TextOfMoreGlyphsThanTheAtlasHoldsIsDrawnWhole)
{
	// At 400 points a page holds a few capitals and the atlas two pages: drawing twelve clears
	// it on the way. Each capital of the text looks as it does drawn alone; the typeface is
	// monospaced, so the capital at position k lies as far from the start as k capitals are wide.
	CVeskFreeTypeFont* font = Fonts->getFont("#fnt_400;Default;Courier New;Normal;Normal;False");
	ASSERT_NE(font, nullptr);
	const std::wstring text = L"ABCDEFGHIJKL";
	video::IVideoDriver* driver = Device->getVideoDriver();
	auto drawAt = [&](const wchar_t* shown, s32 x) {
		driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		font->draw(shown, core::recti(x, -200, x + 10000, 600), video::SColor(255, 255, 255, 255));
		const std::vector<u8> pixels = hxtest::readBackBuffer(WIDTH, HEIGHT);
		driver->endScene();
		return pixels;
	};
	for (u32 k : { 0u, 5u, 9u, 11u })
	{
		const wchar_t alone[] = { text[k], 0 };
		const std::vector<u8> expected = drawAt(alone, 0);
		const s32 before = s32(font->getDimension(text.substr(0, k).c_str()).Width);
		EXPECT_TRUE(drawAt(text.c_str(), -before) == expected) << k;
	}
}
