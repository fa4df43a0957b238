// Overlay text in the fonts its descriptions ask for, through the headless runner on a display of
// its own: multiline text breaks where the font's widths say, centred text sits in the middle,
// hover colours still show, and without any typeface the text keeps the built-in font with a
// warning instead of an error.
#include "document/veskSceneManagers.h"
#include "fonts/veskFonts.h"
#include "format/veskImageDecoders.h"
#include "render/veskMaterialRenderers.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskCameraSceneNode.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace irr;

namespace
{

const u32 WIDTH = 320;
const u32 HEIGHT = 240;
const c8* const ALIGNMENTS[] = { "top left", "center", "multiline", 0 };

const core::recti MULTILINE(10, 10, 210, 110);
const c8* const MULTILINE_TEXT = "The quick brown fox jumps over the lazy dog and keeps running far away";
const c8* const MULTILINE_FONT = "12;Default;Times New Roman;Normal;Normal;False";
const core::recti CENTRED(10, 150, 310, 200);
const c8* const CENTRED_FONT = "16;Default;Arial;Bold;Normal;False";
const core::recti MENU(220, 10, 310, 50);

//! An overlay of the hall laid out by attributes, as the editor would store it.
void addOverlay(scene::ISceneManager* manager, const core::recti& area, const std::function<void(io::IAttributes*)>& set)
{
	CVesk2DOverlayNode* overlay = new CVesk2DOverlayNode(manager->getRootSceneNode(), manager, -1, 0, 0);
	overlay->setPixelRect(area.UpperLeftCorner.X, area.UpperLeftCorner.Y, area.getWidth(), area.getHeight());
	io::IAttributes* attributes = manager->getFileSystem()->createEmptyAttributes();
	attributes->addBool("Draw Background", false);
	attributes->addBool("Draw Text", true);
	attributes->addColor("TextColor", video::SColor(255, 255, 255, 255));
	set(attributes);
	overlay->deserializeAttributes(attributes);
	attributes->drop();
	overlay->drop();
}

std::string publishOverlays(const hxtest::TempFolder& folder)
{
	return hxtest::publishTwoScenes(folder, [](CVesk3DScene* hall) {
		scene::ISceneManager* manager = hall->getSceneManager();
		// A camera that leaves the pointer alone; the default one would hold it in the middle.
		CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(manager->getRootSceneNode(), manager, 2,
			core::vector3df(0, 0, 0), core::vector3df(0, 0, 10));
		camera->setActive(true);
		camera->drop();
		addOverlay(manager, MULTILINE, [](io::IAttributes* a) {
			a->addString("Text", MULTILINE_TEXT);
			a->addEnum("Alignment", "multiline", ALIGNMENTS);
			a->addString("Font", MULTILINE_FONT);
		});
		addOverlay(manager, CENTRED, [](io::IAttributes* a) {
			a->addString("Text", "Centred Title");
			a->addEnum("Alignment", "center", ALIGNMENTS);
			a->addString("Font", CENTRED_FONT);
		});
		addOverlay(manager, MENU, [](io::IAttributes* a) {
			a->addString("Text", "Menu");
			a->addEnum("Alignment", "center", ALIGNMENTS);
			a->addString("Font", "14;Default;Arial;Bold;Normal;False");
			a->addBool("OnHover Animate", true);
			a->addBool("OnHover Set TextColor", true);
			a->addColor("OnHover TextColor", video::SColor(255, 255, 0, 0));
			a->addBool("OnHover Set BackgroundColor", false);
		});
	});
}

struct SRun
{
	int Status;
	std::string Log;
};

//! Runs the application for three frames in which the pointer comes onto the menu at frame 2,
//! with the environment variables given, failing on errors.
SRun runOverlays(const hxtest::TempFolder& folder, const std::string& application, const std::string& environment)
{
	const std::string input = folder.file("input.txt");
	const std::string steps = "2 mouse move 265 30\n";
	EXPECT_TRUE(hxtest::writeWholeFile(input, std::vector<u8>(steps.begin(), steps.end())));
	const std::string out = folder.file("out");
	SRun run;
	run.Status = hxtest::runCommand("env -u DISPLAY " + environment + " timeout 120 '" + hxtest::builtProgram("helixpane-run")
		+ "' '" + application + "' --out '" + out + "' --size " + std::to_string(WIDTH) + "x" + std::to_string(HEIGHT)
		+ " --frames 3 --png-every 1 --fail-on error --input '" + input + "' > /dev/null 2>&1");
	const std::vector<u8> log = hxtest::readWholeFile(out + "/log.txt");
	run.Log.assign(log.begin(), log.end());
	return run;
}

//! The pixels of a picture the runner wrote.
class CPicture
{
public:
	explicit CPicture(const std::string& path)
	{
		const std::vector<u8> bytes = hxtest::readWholeFile(path);
		const SVeskImageLimits limits = { 4096, 64u << 20 };
		core::stringc error;
		Image.Pixels = 0;
		Loaded = !bytes.empty() && decodeVeskPng(bytes.data(), u32(bytes.size()), limits, Image, error)
			&& Image.Width == WIDTH && Image.Height == HEIGHT;
	}
	~CPicture() { delete[] Image.Pixels; }

	bool loaded() const { return Loaded; }

	video::SColor at(s32 x, s32 y) const
	{
		const u8* p = Image.Pixels + (size_t(y) * Image.Width + size_t(x)) * 4;
		return video::SColor(p[3], p[2], p[1], p[0]);
	}

	//! The bounding box of the pixels in area that pass test; empty when none does.
	core::recti inkBox(const core::recti& area, const std::function<bool(video::SColor)>& test) const
	{
		core::recti box(0, 0, 0, 0);
		bool any = false;
		for (s32 y = area.UpperLeftCorner.Y; y < area.LowerRightCorner.Y; ++y)
			for (s32 x = area.UpperLeftCorner.X; x < area.LowerRightCorner.X; ++x)
				if (test(at(x, y)))
				{
					if (!any)
						box = core::recti(x, y, x + 1, y + 1);
					box.addInternalPoint(x + 1, y + 1);
					any = true;
				}
		return box;
	}

private:
	SVeskDecodedImage Image;
	bool Loaded;
};

bool isWhite(video::SColor c)
{
	return c.getRed() > 160 && c.getGreen() > 160 && c.getBlue() > 160;
}

bool isRed(video::SColor c)
{
	return c.getRed() > 160 && c.getGreen() < 90 && c.getBlue() < 90;
}

//! How the player lays MULTILINE_TEXT out: the lines of an overlay of the same width and font.
u32 expectedLines(s32& lineHeight)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	installVeskMaterialRenderers(device);
	installVeskFonts(device);
	scene::ISceneManager* manager = createVeskSceneManager(device);
	CVesk2DOverlayNode* overlay = new CVesk2DOverlayNode(manager->getRootSceneNode(), manager, -1,
		device->getGUIEnvironment(), 0);
	io::IAttributes* attributes = device->getFileSystem()->createEmptyAttributes();
	attributes->addBool("Draw Text", true);
	attributes->addString("Text", MULTILINE_TEXT);
	attributes->addString("Font", MULTILINE_FONT);
	overlay->deserializeAttributes(attributes);
	attributes->drop();
	const u32 lines = overlay->getMultilineLayout(MULTILINE.getWidth()).size();
	lineHeight = s32(overlay->getFont()->getDimension(L"x").Height);
	overlay->drop();
	manager->drop();
	device->drop();
	return lines;
}

} // end anonymous namespace

TEST(OverlayFontsRun, MultilineCentredAndHoveredTextInRealFonts)
{
	hxtest::TempFolder folder;
	const std::string application = publishOverlays(folder);
	const SRun run = runOverlays(folder, application, "");
	ASSERT_EQ(run.Status, 0) << run.Log;
	EXPECT_EQ(run.Log.find("warning"), std::string::npos) << run.Log;

	const CPicture before(folder.file("out/frame-000001.png"));
	const CPicture hovered(folder.file("out/frame-000003.png"));
	ASSERT_TRUE(before.loaded());
	ASSERT_TRUE(hovered.loaded());

	// The lines break as the font measures them: as many lines as the layout has, each inside
	// the overlay, short of the room the layout leaves at the right.
	s32 lineHeight = 0;
	const u32 lines = expectedLines(lineHeight);
	ASSERT_GE(lines, 3u);
	const core::recti text = before.inkBox(MULTILINE, isWhite);
	EXPECT_LE(text.LowerRightCorner.X, MULTILINE.LowerRightCorner.X - 6 + 1);
	EXPECT_GT(text.getHeight(), s32(lines - 1) * lineHeight);
	EXPECT_LE(text.getHeight(), s32(lines) * lineHeight);
	EXPECT_EQ(before.inkBox(core::recti(MULTILINE.UpperLeftCorner.X, MULTILINE.UpperLeftCorner.Y + s32(lines) * lineHeight,
				  MULTILINE.LowerRightCorner.X, MULTILINE.LowerRightCorner.Y), isWhite).getArea(), 0);

	// Centred both ways; the capitals' ink lies a little above the line's middle.
	const core::recti title = before.inkBox(CENTRED, isWhite);
	ASSERT_GT(title.getArea(), 0);
	EXPECT_NEAR(title.getCenter().X, CENTRED.getCenter().X, 2);
	EXPECT_NEAR(title.getCenter().Y, CENTRED.getCenter().Y, 4);

	// Under the pointer the menu's text takes the hover colour.
	EXPECT_GT(before.inkBox(MENU, isWhite).getArea(), 0);
	EXPECT_EQ(before.inkBox(MENU, isRed).getArea(), 0);
	EXPECT_GT(hovered.inkBox(MENU, isRed).getArea(), 0);
	EXPECT_EQ(hovered.inkBox(MENU, isWhite).getArea(), 0);
}

TEST(OverlayFontsRun, WithoutAnyTypefaceTextKeepsTheBuiltInFontAndIsWarnedOf)
{
	hxtest::TempFolder folder;
	const std::string application = publishOverlays(folder);
	const std::string config = folder.file("no-fonts.conf");
	const std::string empty = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig></fontconfig>\n";
	ASSERT_TRUE(hxtest::writeWholeFile(config, std::vector<u8>(empty.begin(), empty.end())));
	const SRun run = runOverlays(folder, application, "FONTCONFIG_FILE='" + config + "'");
	EXPECT_EQ(run.Status, 0) << run.Log;
	EXPECT_NE(run.Log.find("warning: No typeface for the font \"Arial\""), std::string::npos) << run.Log;
	EXPECT_EQ(run.Log.find("error"), std::string::npos) << run.Log;
	const CPicture picture(folder.file("out/frame-000001.png"));
	ASSERT_TRUE(picture.loaded());
	EXPECT_GT(picture.inkBox(CENTRED, isWhite).getArea(), 0);
}
