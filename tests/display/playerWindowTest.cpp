// The player as a user starts it: a process with a window on the display.
#include "format/CVeskSerializer.h"
#include "document/SPublishedTrailer.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

TEST(PlayerWindow, BarePlayerOpensTheDefaultWindow)
{
	hxtest::TempFolder folder;
	const std::string prefix = folder.file("bare");
	ASSERT_EQ(hxtest::runCommand(hxtest::sourceFile("tests/support/playerWindow.sh") + " "
		+ hxtest::builtProgram("helixpane-player") + " " + prefix + " focus -windowed"), 0);
	EXPECT_EQ(hxtest::firstLine(prefix + ".geometry"), "800x600");
}

TEST(PlayerWindow, ResolutionOptionSizesTheWindow)
{
	hxtest::TempFolder folder;
	const std::string prefix = folder.file("sized");
	ASSERT_EQ(hxtest::runCommand(hxtest::sourceFile("tests/support/playerWindow.sh") + " "
		+ hxtest::builtProgram("helixpane-player") + " " + prefix + " focus -windowed -resolution:320x200"), 0);
	EXPECT_EQ(hxtest::firstLine(prefix + ".geometry"), "320x200");
}

namespace
{

//! How many different colours a screenshot holds.
long colourCount(const std::string& picture)
{
	return std::atol(hxtest::commandOutput("convert '" + picture + "' -format '%k' info:").c_str());
}

//! How many pixels differ between two screenshots of the same size.
long differingPixels(const std::string& a, const std::string& b)
{
	// compare prints the count on stderr and answers 1 when the pictures differ.
	return std::atol(hxtest::commandOutput("compare -metric AE '" + a + "' '" + b + "' null: 2>&1 | cat").c_str());
}

//! A measure of a part of a screenshot, as imagemagick's fx expression gives it (0 … 1).
double measure(const std::string& picture, const std::string& area, const std::string& expression)
{
	return std::atof(hxtest::commandOutput("convert '" + picture + "' -crop " + area + " +repage -format '%[fx:" + expression
		+ "]' info:").c_str());
}

//! Runs playerWindow.sh on the built demo: its first screenshot waits for the three seconds of
//! the intro as well, so it shows the courtyard.
std::string demoWindowScript()
{
	return "PLAYER_WAIT=5 " + hxtest::sourceFile("tests/support/playerWindow.sh") + " " + hxtest::builtProgram("helixpane-demo") + " ";
}

} // end anonymous namespace

TEST(PlayerWindow, DemoDrawsItsStartSceneOnlyWhileTheWindowIsActive)
{
	hxtest::TempFolder folder;
	const std::string script = demoWindowScript();
	const std::string demo = hxtest::builtProgram("helixpane-demo");
	// -debug skips the loading image's minimum display time.
	ASSERT_EQ(hxtest::runCommand(script + folder.file("active") + " focus -debug -windowed"), 0);
	EXPECT_EQ(hxtest::firstLine(folder.file("active.geometry")), "1024x640");
	// A textured, lit scene under a sky, not a cleared screen.
	EXPECT_GT(colourCount(folder.file("active.png")), 1000);

	// Never focused: the frame loop draws nothing, so the loading screen is still up.
	ASSERT_EQ(hxtest::runCommand(script + folder.file("inactive") + " nofocus -debug -windowed"), 0);
	EXPECT_GT(differingPixels(folder.file("active.png"), folder.file("inactive.png")), 1024 * 640 / 2);
	EXPECT_LT(colourCount(folder.file("inactive.png")), colourCount(folder.file("active.png")) / 4);

	const std::string report = hxtest::commandOutput(hxtest::builtProgram("helixpane-inspect") + " " + demo);
	EXPECT_NE(report.find("scene 0: 3d \"Courtyard\""), std::string::npos) << report;
	EXPECT_NE(report.find("scene 1: 3d \"Gallery\""), std::string::npos);
	EXPECT_NE(report.find("scene 2: 3d \"Yard\""), std::string::npos);
	EXPECT_NE(report.find("scene 3: 3d \"Arena\""), std::string::npos);
	// The intro comes last in the document, but first on the screen.
	EXPECT_NE(report.find("scene 4: 3d \"Intro\""), std::string::npos);
	EXPECT_EQ(report.find("scene 5:"), std::string::npos);
}

TEST(PlayerWindow, DemoCameraWalksForwardWhileTheUpKeyIsHeld)
{
	hxtest::TempFolder folder;
	const std::string prefix = folder.file("walk");
	const std::string command = "PLAYER_INPUT='keydown Up; sleep 0.8; keyup Up' " + demoWindowScript() + prefix + " focus -debug -windowed";
	ASSERT_EQ(hxtest::runCommand(command), 0);
	// Nothing in the courtyard moves by itself: a changed picture is the camera walking.
	EXPECT_GT(differingPixels(prefix + ".png", prefix + "-after.png"), 1000);
}

TEST(PlayerWindow, DemoClickOnTheGlowingPedestalOpensTheGallery)
{
	hxtest::TempFolder folder;
	const std::string prefix = folder.file("click");
	// The pedestal stands where the start camera looks: the middle of the 1024 x 640 window,
	// where the walking camera keeps the cursor.
	const std::string command = "PLAYER_INPUT='mousemove --window WINDOW 512 320; click 1' " + demoWindowScript() + prefix + " focus -debug -windowed";
	ASSERT_EQ(hxtest::runCommand(command), 0);
	// What is clicked reads as a glowing pedestal: lit stone without black faces in the
	// middle, a pale blue crystal shining on top.
	const std::string before = prefix + ".png";
	EXPECT_GT(measure(before, "24x24+500+308", "minima.intensity"), 0.25);
	const std::string crystal = "20x10+502+292";
	EXPECT_GT(measure(before, crystal, "mean.b"), 0.8);
	EXPECT_GT(measure(before, crystal, "mean.b - mean.r"), 0.15);
	// Another scene fills the window: most pixels change, and the gallery's checkered floor
	// and marble hold other colours than the courtyard's stone and brick.
	EXPECT_GT(differingPixels(prefix + ".png", prefix + "-after.png"), 1024 * 640 / 2);
	EXPECT_GT(colourCount(prefix + "-after.png"), 1000);
}

TEST(PlayerWindow, DemoCounterSurvivesARestartOfThePlayer)
{
	hxtest::TempFolder folder;
	const std::string run = "XDG_DATA_HOME='" + folder.path() + "' " + demoWindowScript();
	// A first run with nothing stored, a second that clicks the pedestal (a gallery visit is
	// counted and stored), a third, new process that loads the count into the panel.
	ASSERT_EQ(hxtest::runCommand(run + folder.file("fresh") + " focus -debug -windowed"), 0);
	ASSERT_EQ(hxtest::runCommand("PLAYER_INPUT='mousemove --window WINDOW 512 320; click 1' " + run
		+ folder.file("visit") + " focus -debug -windowed"), 0);
	ASSERT_EQ(hxtest::runCommand(run + folder.file("again") + " focus -debug -windowed"), 0);

	EXPECT_EQ(hxtest::commandOutput("base64 -d '" + folder.path() + "/Helixpane/.Helixpane_Demo'"), "visits=1\n");
	const std::string crop = " -crop 380x28+12+12 +repage ";
	hxtest::runCommand("convert '" + folder.file("fresh.png") + "'" + crop + "'" + folder.file("fresh-panel.png") + "'");
	hxtest::runCommand("convert '" + folder.file("again.png") + "'" + crop + "'" + folder.file("again-panel.png") + "'");
	EXPECT_GT(differingPixels(folder.file("fresh-panel.png"), folder.file("again-panel.png")), 0)
		<< "the panel shows the loaded count";
}

TEST(PlayerWindow, AHostileLoadingImageLeavesTheLoadingTextUp)
{
	// Files that overflow the engine's own decoders: a 58-byte BMP that declares 4096 × 4096,
	// and a JPEG of a few hundred bytes whose frame is patched to 30,000 pixels wide.
	std::vector<irr::u8> bmp = { 'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 1, 0, 24, 0 };
	bmp.resize(54, 0);
	bmp.resize(58, 0x55);
	irr::IrrlichtDevice* device = hxtest::createNullDevice();
	irr::video::IImage* image = device->getVideoDriver()->createImage(irr::video::ECF_R8G8B8, irr::core::dimension2du(16, 16));
	image->fill(irr::video::SColor(255, 90, 90, 90));
	std::vector<irr::u8> jpeg = hxtest::imageFileBytes(device->getVideoDriver(), image, "jpg");
	image->drop();
	device->drop();
	for (size_t i = 2; i + 8 < jpeg.size(); ++i)
		if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0)
		{
			jpeg[i + 7] = irr::u8(30000 >> 8);
			jpeg[i + 8] = irr::u8(30000 & 0xFF);
			break;
		}
	hxtest::TempFolder folder;
	const std::string document = folder.file("empty.vesk");
	ASSERT_TRUE(hxtest::writeWholeFile(document, hxtest::documentBytes("0650", [](CVeskSerializer* w) {
		w->beginChunk(1);
		w->endChunk();
	})));
	const std::pair<const char*, std::vector<irr::u8>> images[] = { { "bmp", bmp }, { "jpg", jpeg } };
	for (const auto& hostile : images)
	{
		const std::string name = hostile.first;
		ASSERT_TRUE(hxtest::writeWholeFile(folder.file("logo." + name), hostile.second));
		const std::string published = folder.file("published-" + name);
		ASSERT_EQ(hxtest::runCommand(hxtest::builtProgram("helixpane-publish") + " --document '" + document
			+ "' --loading-image '" + folder.file("logo." + name) + "' --loading-text 'Loading now' --output '" + published
			+ "' > /dev/null 2>&1"), 0) << name;
		const std::string prefix = folder.file("run-" + name);
		ASSERT_EQ(hxtest::runCommand(hxtest::sourceFile("tests/support/playerWindow.sh") + " '" + published + "' '"
			+ prefix + "' nofocus -windowed"), 0) << name;
		// The white loading text on the black loading screen.
		EXPECT_GE(colourCount(prefix + ".png"), 2) << name;
		EXPECT_GT(measure(prefix + ".png", "800x40+0+280", "maxima.intensity"), 0.9) << name;
	}
}

TEST(PlayerWindow, TheLoadingTextIsWhiteOnADarkBackground)
{
	// A dark blue screen with a logo of the same blue: the text line below the logo is all
	// that can be light. The logo keeps the screen up for four seconds; the unfocused window
	// draws no frame over it.
	const irr::video::SColor blue(255, 20, 40, 90);
	irr::IrrlichtDevice* device = hxtest::createNullDevice();
	irr::video::IImage* image = device->getVideoDriver()->createImage(irr::video::ECF_R8G8B8, irr::core::dimension2du(4, 4));
	image->fill(blue);
	const std::vector<irr::u8> logo = hxtest::imageFileBytes(device->getVideoDriver(), image, "png");
	image->drop();
	device->drop();
	hxtest::TempFolder folder;
	SPublishedTrailer trailer;
	trailer.loadingBackground = blue.color;
	trailer.setLoadingText("Loading now");
	trailer.windowWidth = 800;
	trailer.windowHeight = 600;
	const std::string published = hxtest::writePublished(folder, hxtest::readWholeFile(hxtest::builtProgram("helixpane-player")),
		hxtest::twoScenesDocument(), logo, trailer);
	const std::string prefix = folder.file("loading");
	ASSERT_EQ(hxtest::runCommand("PLAYER_WAIT=1 " + hxtest::sourceFile("tests/support/playerWindow.sh") + " '" + published
		+ "' '" + prefix + "' nofocus -windowed"), 0);
	// The logo is 4 pixels high in the middle of the 600 rows; the text is centred 14 rows below it.
	EXPECT_GT(measure(prefix + ".png", "800x24+0+304", "maxima.intensity"), 0.9);
	EXPECT_LT(measure(prefix + ".png", "800x200+0+0", "maxima.intensity"), 0.4) << "the background is dark";
}

namespace
{

//! The built player published with the two-scene document and a trailer that change sets.
std::string publishPlayer(const hxtest::TempFolder& folder, const std::function<void(SPublishedTrailer&)>& change)
{
	SPublishedTrailer trailer;
	change(trailer);
	return hxtest::writePublished(folder, hxtest::readWholeFile(hxtest::builtProgram("helixpane-player")),
		hxtest::twoScenesDocument(), std::vector<irr::u8>(), trailer);
}

const std::string PLAYER_WINDOW = hxtest::sourceFile("tests/support/playerWindow.sh") + " ";

} // end anonymous namespace

TEST(PlayerWindow, EveryDriverByteOpensAWindow)
{
	// The null driver (0) would run without a window and never end; Direct3D 9 (4) and
	// numbers the engine does not know fall back to OpenGL.
	for (int driver : { 0, 4, 77 })
	{
		hxtest::TempFolder folder;
		const std::string app = publishPlayer(folder, [driver](SPublishedTrailer& trailer) {
			trailer.driverType = irr::s8(driver);
			trailer.windowWidth = 320;
			trailer.windowHeight = 200;
		});
		const std::string prefix = folder.file("window");
		EXPECT_EQ(hxtest::runCommand("PLAYER_WAIT=0.5 " + PLAYER_WINDOW + app + " " + prefix + " focus"), 0) << driver;
		EXPECT_EQ(hxtest::firstLine(prefix + ".geometry"), "320x200") << driver;
	}
}

TEST(PlayerWindow, WindowSizesTheDisplayCannotShowAreFittedAndTheRunEndsWell)
{
	const std::string root = hxtest::commandOutput("xwininfo -root | awk '/geometry/ {print $2}' | cut -d+ -f1");
	const long rootWidth = std::atol(root.c_str());
	ASSERT_GT(rootWidth, 0) << root;
	struct Case
	{
		irr::s32 width, height;
		std::string geometry;
	};
	const Case cases[] = {
		{ 0, 0, "800x600" },
		{ -1, -1, "800x600" },
		{ 100000, 600, std::to_string(rootWidth) + "x600" },
	};
	for (const Case& c : cases)
	{
		hxtest::TempFolder folder;
		const std::string app = publishPlayer(folder, [&c](SPublishedTrailer& trailer) {
			trailer.windowWidth = c.width;
			trailer.windowHeight = c.height;
		});
		const std::string prefix = folder.file("window");
		// -debug lets Escape close the window, as a user would end the run.
		EXPECT_EQ(hxtest::runCommand("PLAYER_WAIT=1 PLAYER_INPUT='key Escape' PLAYER_AWAIT_EXIT=1 " + PLAYER_WINDOW + app
			+ " " + prefix + " focus -debug 2>/dev/null"), 0) << c.width;
		EXPECT_EQ(hxtest::firstLine(prefix + ".geometry"), c.geometry) << c.width;
		EXPECT_EQ(hxtest::firstLine(prefix + ".status"), "0") << c.width;
	}
}
