// The fonts of a driver: made from descriptions through fontconfig and FreeType, measured as
// their metric twins measure, shared, rasterising each character once, and kept within bounds.
#include "document/veskSceneManagers.h"
#include "fonts/CVeskFontManager.h"
#include "fonts/CVeskFreeTypeFont.h"
#include "fonts/veskFonts.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk2DOverlayNode.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <string>
#include <vector>

using namespace irr;

namespace
{

// 10 points at 96 dots per inch round to 13 pixels.
const c8* const ARIAL_10 = "#fnt_10;Default;Arial;Normal;Normal;False";

// Each test gets a null device with the material renderers and fonts installed, plus the font
// manager of its driver. Log catches every log line from setup onward.
class FontManager : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		Device->setEventReceiver(&Log);
		// Information lines are logged too, so tests that expect no lines also rule out
		// informational messages.
		Device->getLogger()->setLogLevel(ELL_INFORMATION);
		ASSERT_TRUE(installVeskMaterialRenderers(Device));
		ASSERT_TRUE(installVeskFonts(Device));
		Fonts = findVeskFontManager(Device->getVideoDriver());
		ASSERT_NE(Fonts, nullptr);
		// Lines from installation are cleared, so counts in the tests cover only the test's own
		// calls.
		Log.clear();
	}

	void TearDown() override
	{
		// A test may drop the device itself and set it to null; TearDown then has nothing to
		// release.
		if (Device)
		{
			Device->setEventReceiver(0);
			Device->drop();
		}
	}

	//! An overlay below manager's root that draws text in the font description asks for.
	CVesk2DOverlayNode* addTextOverlay(scene::ISceneManager* manager, const c8* description)
	{
		CVesk2DOverlayNode* overlay = new CVesk2DOverlayNode(manager->getRootSceneNode(), manager, -1,
			Device->getGUIEnvironment(), 0);
		overlay->setPixelRect(0, 0, 300, 40);
		io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes();
		attributes->addBool("Draw Text", true);
		attributes->addString("Text", "0");
		// substr(5) drops the five-character "#fnt_" prefix. For example, "#fnt_10;Default;…" is
		// stored as "10;Default;…".
		attributes->addString("Font", std::string(description).substr(5).c_str());
		overlay->deserializeAttributes(attributes);
		attributes->drop();
		// The manager's root holds the overlay after this drop; the pointer lives as long as that
		// manager.
		overlay->drop();
		return overlay;
	}

	IrrlichtDevice* Device = nullptr;
	CVeskFontManager* Fonts = nullptr;
	hxtest::CLogLines Log;
};

//! The width of text in whole pixels as FreeType lays it out in the typeface file at that
//! pixel size: the design's advances and the typeface's kerning, rounded once at the end.
f64 freeTypeWidth(const std::string& path, u32 pixelSize, const std::wstring& text)
{
	FT_Library library = 0;
	FT_Face face = 0;
	// Stays -1 if FreeType or the typeface file cannot be opened, so the comparison in the test
	// then fails.
	f64 width = -1;
	if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, path.c_str(), 0, &face) == 0)
	{
		// A width of 0 means the same as the height, so the font is set to pixelSize.
		FT_Set_Pixel_Sizes(face, 0, pixelSize);
		f64 pen = 0;
		FT_UInt previous = 0;
		for (wchar_t c : text)
		{
			const FT_UInt glyph = FT_Get_Char_Index(face, FT_ULong(c));
			FT_Vector kerning = { 0, 0 };
			if (previous && FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNFITTED, &kerning) == 0)
				pen += kerning.x / 64.0;
			FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT);
			// The linear advance is unhinted 16.16 fixed point. Dividing by 65536 keeps fractions,
			// so rounding happens once for the whole text rather than per glyph.
			pen += face->glyph->linearHoriAdvance / 65536.0;
			previous = glyph;
		}
		width = std::floor(pen + 0.5);
		FT_Done_Face(face);
	}
	FT_Done_FreeType(library);
	return width;
}

} // end anonymous namespace

TEST_F(FontManager, TextIsAsWideAsInTheFreeFamilyOfTheSameMetrics)
{
	// The metric twins are read from this fixed system folder.
	const std::string folder = "/usr/share/fonts/truetype/liberation2/";
	struct SCase
	{
		const c8* Face;
		const c8* Twin;
	};
	const SCase cases[] = { { "Arial", "LiberationSans-Regular.ttf" }, { "Times New Roman", "LiberationSerif-Regular.ttf" },
		{ "Courier New", "LiberationMono-Regular.ttf" } };
	const std::wstring texts[] = { L"Hello, World", L"AVATAR WAVE Tomorrow",
		L"The quick brown fox jumps over the lazy dog 0123456789" };
	for (const SCase& c : cases)
		for (u32 points : { 8u, 10u, 12u, 16u, 24u, 36u, 72u })
		{
			const std::string description = "#fnt_" + std::to_string(points) + ";Default;" + c.Face + ";Normal;Normal;False";
			CVeskFreeTypeFont* font = Fonts->getFont(description.c_str());
			ASSERT_NE(font, nullptr) << description;
			// Points at 96 dots per inch.
			const u32 pixels = u32(std::lround(points * 96.0 / 72.0));
			for (const std::wstring& text : texts)
				EXPECT_NEAR(f64(font->getDimension(text.c_str()).Width), freeTypeWidth(folder + c.Twin, pixels, text), 1.0)
					<< description << " " << std::string(text.begin(), text.end());
		}
	// Three faces at seven sizes must have been found without a single log line.
	EXPECT_EQ(Log.Lines.size(), 0u);
}

TEST_F(FontManager, OneFontIsMadePerDistinctFontAndDriver)
{
	CVeskFreeTypeFont* arial = Fonts->getFont(ARIAL_10);
	ASSERT_NE(arial, nullptr);
	// Spaces, case, character set and slant spelling differ, yet this names the same font, so the
	// count below stays at three.
	EXPECT_EQ(Fonts->getFont(" #fnt_10 ; ANSI ; arial ; normal ; regular ; false "), arial);
	EXPECT_NE(Fonts->getFont("#fnt_11;Default;Arial;Normal;Normal;False"), arial);
	EXPECT_NE(Fonts->getFont("#fnt_10;Default;Arial;Normal;Normal;True"), arial);
	EXPECT_EQ(Fonts->getFontCount(), 3u);

	// Overlays of one description share its font; fonts draw with their driver's textures.
	scene::ISceneManager* manager = createVeskSceneManager(Device);
	EXPECT_EQ(addTextOverlay(manager, ARIAL_10)->getFont(), arial);
	EXPECT_EQ(addTextOverlay(manager, ARIAL_10)->getFont(), arial);
	IrrlichtDevice* other = hxtest::createNullDevice();
	ASSERT_TRUE(installVeskMaterialRenderers(other));
	ASSERT_TRUE(installVeskFonts(other));
	// A second driver makes its own font for the same description.
	gui::IGUIFont* otherArial = getVeskFont(other->getVideoDriver(), ARIAL_10);
	EXPECT_NE(otherArial, nullptr);
	EXPECT_NE(otherArial, arial);
	other->drop();
	manager->drop();
}

TEST_F(FontManager, ATextChangedEveryFrameRasterisesOnlyCharactersNotSeenBefore)
{
	scene::ISceneManager* manager = createVeskSceneManager(Device);
	CVesk2DOverlayNode* score = addTextOverlay(manager, "#fnt_18;Default;Arial;Bold;Normal;False");
	CVeskFreeTypeFont* font = Fonts->getFont("#fnt_18;Default;Arial;Bold;Normal;False");
	ASSERT_EQ(score->getFont(), font);
	u32 afterWarmUp = 0;
	for (u32 frame = 0; frame < 1000; ++frame)
	{
		// Multiplying by 7919 scatters the digits: by frame 9 (39595) all ten digits have
		// appeared, well before the count taken at frame 20.
		score->setText(("Score: " + std::to_string(frame * 7919 % 100000)).c_str());
		Device->getVideoDriver()->beginScene(true, true, video::SColor(255, 0, 0, 0));
		getSceneExtension(manager)->drawAll(frame * 16);
		Device->getVideoDriver()->endScene();
		if (frame == 20)
			afterWarmUp = font->getRasterisedGlyphCount();
	}
	// "Score: " and the ten digits, each once.
	EXPECT_EQ(afterWarmUp, 17u);
	// The remaining 979 frames draw only characters already rasterised, so the count must not
	// grow.
	EXPECT_EQ(font->getRasterisedGlyphCount(), afterWarmUp);
	manager->drop();
}

TEST_F(FontManager, EveryCharacterTakesRoomAndMissingOnesAreBoxes)
{
	CVeskFreeTypeFont* font = Fonts->getFont("#fnt_24;Default;Arial;Normal;Normal;False");
	ASSERT_NE(font, nullptr);
	auto width = [font](const wchar_t* text) { return s32(font->getDimension(text).Width); };
	// A private-use character, one of plane 16 and an unassigned one: no typeface has them,
	// so each is the same box.
	const s32 box = width(L"\uE000");
	EXPECT_GT(box, 4);
	EXPECT_EQ(width(L"\U0010FFFD"), box);
	EXPECT_EQ(width(L"\u0378"), box);
	// Greek and Cyrillic from the typeface itself, Armenian from a typeface that has it.
	for (const wchar_t* text : { L"\u0393\u03b5\u03b9\u03ac", L"\u043f\u0440\u0438\u0432\u0435\u0442", L"\u0532\u0561\u0580\u0587" })
	{
		EXPECT_GT(width(text), 0) << std::wstring(text).size();
		EXPECT_NE(width(text), 4 * box);
	}
	// Control characters take no room; a tab takes a space's.
	EXPECT_EQ(width(L"\x01\x02\x1b\x7f"), 0);
	EXPECT_EQ(width(L"a\tb"), width(L"a b"));
	// Values no character has are boxes too.
	const wchar_t strange[] = { wchar_t(0xD800), wchar_t(-5), wchar_t(0x7FFFFFFF), 0 };
	EXPECT_EQ(width(strange), 3 * box);
	font->draw(strange, core::recti(0, 0, 100, 100), video::SColor(255, 255, 255, 255));
	// x = box + 1 lies inside the second box, index 1; 4 × box lies past the three boxes, so -1.
	EXPECT_EQ(font->getCharacterFromPos(strange, box + 1), 1);
	EXPECT_EQ(font->getCharacterFromPos(strange, 4 * box), -1);
}

TEST_F(FontManager, DamagedDescriptionsAreWarnedOfOnceAndNeverAnError)
{
	const c8* const damaged[] = { "", "#fnt_abc;Default;Arial;Bold;Normal;False", "#fnt_1e999;;;;;;;;", "garbage\x01\xFF" };
	// Each damaged description is asked for twice, yet the log must hold one warning per
	// description, four in all.
	for (u32 round = 0; round < 2; ++round)
		for (const c8* description : damaged)
			EXPECT_NE(Fonts->getFont(description), nullptr) << description;
	ASSERT_EQ(Log.count(ELL_WARNING), 4u);
	EXPECT_EQ(Log.Lines.size(), 4u);
	// The second warning belongs to the "#fnt_abc" description; it quotes the description and the
	// reason.
	EXPECT_NE(Log.Lines[1].find("#fnt_abc;Default;Arial;Bold;Normal;False"), std::string::npos);
	EXPECT_NE(Log.Lines[1].find("the size is no positive number"), std::string::npos);
	// Control bytes are not written into the log.
	EXPECT_NE(Log.Lines[3].find("garbage?"), std::string::npos) << Log.Lines[3];

	EXPECT_NE(Fonts->getFont(ARIAL_10), nullptr);
	// A description that is not damaged adds no line.
	EXPECT_EQ(Log.Lines.size(), 4u);
}

TEST_F(FontManager, ManyFontsMakeRoomWhileFontsInUseStay)
{
	CVeskFreeTypeFont* held = Fonts->getFont(ARIAL_10);
	ASSERT_NE(held, nullptr);
	held->grab();
	// 289 further sizes are asked for, far more than the bound of 33 below.
	for (u32 points = 11; points < 300; ++points)
		Fonts->getFont(("#fnt_" + std::to_string(points) + ";Default;Arial;Normal;Normal;False").c_str());
	EXPECT_LE(Fonts->getFontCount(), 33u);
	EXPECT_EQ(Fonts->getFont(ARIAL_10), held);
	// The test's extra grab plus one other reference; eviction has left this font in place.
	EXPECT_EQ(held->getReferenceCount(), 2);
	held->drop();
}

TEST_F(FontManager, AFontHeldLongerThanItsDriverStillMeasuresAndDrawsNothing)
{
	CVeskFreeTypeFont* font = Fonts->getFont(ARIAL_10);
	ASSERT_NE(font, nullptr);
	font->draw(L"drawn once", core::recti(0, 0, 100, 20), video::SColor(255, 255, 255, 255));
	const u32 width = font->getDimension(L"drawn once").Width;
	font->grab();
	Device->setEventReceiver(0);
	Device->drop();
	// Cleared so TearDown does not drop the device a second time.
	Device = 0;
	// After the driver is gone, the font still measures the text exactly as before.
	EXPECT_EQ(font->getDimension(L"drawn once").Width, width);
	font->draw(L"drawn again", core::recti(0, 0, 100, 20), video::SColor(255, 255, 255, 255));
	font->drop();
}
