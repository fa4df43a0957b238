// The window switched to full screen and back while the application runs, under a window
// manager as on a desktop: by Alt+Enter, and by a script that reads keys itself, for which
// Alt+Enter stays the application's. The overlay laid out by fractions must stay on them.
#include "document/CVeskDocument.h"
#include "document/veskSceneManagers.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVesk3DScene.h"
#include "tests/support/drawingTestSupport.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace irr;

namespace
{

const std::string WINDOW_MANAGER = "openbox";
const std::string WINDOW_SIZE = "320x240";

//! Publishes a 320 x 240 application with a black hall holding a red overlay on the fractions
//! (0.5, 0.5)-(0.75, 0.75) of the screen and the global script given, and runs it under the
//! window manager with the PLAYER_INPUT commands of input. Answers the prefix of its shots.
std::string runWithRelativeOverlay(const hxtest::TempFolder& folder, const char* script, const std::string& input)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	CVeskDocument* document = new CVeskDocument(device);
	CVesk3DScene* scene = new CVesk3DScene();
	scene->setName("Hall");
	scene::ISceneManager* manager = createVeskSceneManager(device);
	scene->setSceneManager(manager);
	manager->drop();
	getSceneExtension(manager)->getSettings().BackgroundColor = video::SColor(255, 0, 0, 0);
	CVesk2DOverlayNode* panel = hxtest::addPanel(manager, "panel", 0, video::SColor(255, 255, 0, 0));
	panel->setRelativeRect(0.5f, 0.5f, 0.25f, 0.25f);
	document->addScene(scene);
	scene->drop();
	document->setStartSceneIndex(0);
	document->setScriptText(script);
	const std::string prefix = hxtest::runPublishedOnDisplay(folder, document, "", input, WINDOW_MANAGER);
	document->drop();
	device->drop();
	return prefix;
}

//! Whether the shot of that name has the given size and shows the panel red on its fractions
//! and black just outside them.
void expectShot(const std::string& prefix, const std::string& name, const std::string& size)
{
	ASSERT_EQ(hxtest::firstLine(prefix + "-" + name + ".geometry"), size) << name;
	const s32 width = std::atoi(size.c_str());
	const s32 height = std::atoi(size.substr(size.find('x') + 1).c_str());
	const std::string picture = prefix + "-" + name + ".png";
	const video::SColor inside = hxtest::screenshotPixel(picture, width * 5 / 8, height * 5 / 8);
	EXPECT_GT(inside.getRed(), 200u) << name;
	EXPECT_LT(inside.getGreen(), 50u) << name;
	const s32 outside[][2] = { { width * 45 / 100, height * 45 / 100 }, { width * 80 / 100, height * 80 / 100 },
		{ width * 45 / 100, height * 60 / 100 }, { width * 60 / 100, height * 80 / 100 } };
	for (const auto& point : outside)
		EXPECT_LT(hxtest::screenshotPixel(picture, point[0], point[1]).getRed(), 50u)
			<< name << " at " << point[0] << "," << point[1];
}

std::string screenSize()
{
	const std::string root = hxtest::commandOutput("xwininfo -root | awk '/geometry/ {print $2}' | cut -d+ -f1");
	return root.substr(0, root.find('\n'));
}

} // end anonymous namespace

TEST(FullScreenWindow, AltEnterCoversTheScreenAndGivesTheSizeBackWithTheOverlayOnItsFractions)
{
	hxtest::TempFolder folder;
	const std::string prefix = runWithRelativeOverlay(folder, "",
		"shot before; key --window WINDOW alt+Return; sleep 1.5; shot full; key --window WINDOW alt+Return; sleep 1.5; shot back");
	expectShot(prefix, "before", WINDOW_SIZE);
	expectShot(prefix, "full", screenSize());
	expectShot(prefix, "back", WINDOW_SIZE);
}

TEST(FullScreenWindow, ScriptThatReadsKeysSwitchesItselfAndKeepsAltEnter)
{
	hxtest::TempFolder folder;
	const char* script = "var returns = 0;\n"
						 "function onKey(key) {\n"
						 "  if (key == 13) ++returns;\n"
						 "  if (key == 70) hxpSwitchToFullscreen(0, 0, true);\n"
						 "  if (key == 71) hxpSwitchToFullscreen(0, 0, false);\n"
						 "  if (key == 72) hxpSetSceneNodeProperty(hxpGetSceneNodeFromName('panel'), 'Visible', returns != 1);\n"
						 "}\n"
						 "hxpRegisterKeyDownEvent('onKey');\n";
	const std::string prefix = runWithRelativeOverlay(folder, script,
		"key --window WINDOW alt+Return; sleep 1.5; shot alt; key --window WINDOW f; sleep 1.5; shot full; "
		"key --window WINDOW g; sleep 1.5; shot back; key --window WINDOW h; sleep 0.5; shot returned");
	expectShot(prefix, "alt", WINDOW_SIZE);
	expectShot(prefix, "full", screenSize());
	expectShot(prefix, "back", WINDOW_SIZE);
	// The script saw the one Return of Alt+Enter: it hides the panel then.
	const video::SColor panel = hxtest::screenshotPixel(prefix + "-returned.png", 200, 150);
	EXPECT_LT(panel.getRed(), 50u);
}
