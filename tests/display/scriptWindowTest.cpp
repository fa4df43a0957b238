// A published application's scripts in a player on the display: the global script hides a
// node by its name, a frame function moves another, and -script: replaces the global script.
#include "document/CVeskDocument.h"
#include "render/CVeskSceneManagerExtension.h"
#include "document/veskSceneManagers.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVesk3DScene.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/drawingTestSupport.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace irr;

namespace
{

const c8* const GLOBAL_SCRIPT = "hxpSetSceneNodeProperty(hxpGetSceneNodeFromName('lamp'), 'Visible', false);\n"
								"var mover = hxpGetSceneNodeFromName('mover');\n"
								"hxpRegisterOnFrameEvent(function() {\n"
								"  var x = hxpGetSceneNodeProperty(mover, 'Pos X (pixels)');\n"
								"  hxpSetSceneNodeProperty(mover, 'Pos X (pixels)', Math.min(x + 4, 200));\n"
								"});\n";

//! Publishes a 320 x 240 application whose one scene holds a red panel "lamp" at (20, 20) and
//! a green panel "mover" at (20, 100), with the global script above, and runs it with the player
//! arguments given. Answers the screenshot.
std::string runScriptedApplication(const hxtest::TempFolder& folder, const std::string& arguments)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	CVeskDocument* document = new CVeskDocument(device);
	CVesk3DScene* scene = new CVesk3DScene();
	scene->setName("Hall");
	scene::ISceneManager* manager = createVeskSceneManager(device);
	scene->setSceneManager(manager);
	manager->drop();
	getSceneExtension(manager)->getSettings().BackgroundColor = video::SColor(255, 0, 0, 0);
	hxtest::addPanel(manager, "lamp", 20, video::SColor(255, 255, 0, 0));
	hxtest::addPanel(manager, "mover", 100, video::SColor(255, 0, 255, 0));
	document->addScene(scene);
	scene->drop();
	document->setStartSceneIndex(0);
	document->setScriptText(GLOBAL_SCRIPT);
	const std::string prefix = hxtest::runPublishedOnDisplay(folder, document, arguments, "");
	document->drop();
	device->drop();
	return prefix + ".png";
}

} // end anonymous namespace

TEST(ScriptWindow, GlobalScriptHidesANodeByNameAndItsFrameFunctionMovesAnother)
{
	hxtest::TempFolder folder;
	const std::string picture = runScriptedApplication(folder, "");
	EXPECT_TRUE(hxtest::isBlack(hxtest::screenshotPixel(picture, 50, 40)));
	EXPECT_TRUE(hxtest::isBlack(hxtest::screenshotPixel(picture, 50, 120)));
	EXPECT_TRUE(hxtest::isGreen(hxtest::screenshotPixel(picture, 230, 120)));
}

TEST(ScriptWindow, ScriptFileReplacesTheGlobalScript)
{
	hxtest::TempFolder folder;
	const std::string script = folder.file("replacement.js");
	std::ofstream(script) << "hxpSetSceneNodeProperty(hxpGetSceneNodeFromName('mover'), 'Visible', false);\n";
	const std::string picture = runScriptedApplication(folder, "'-script:" + script + "'");
	EXPECT_TRUE(hxtest::isRed(hxtest::screenshotPixel(picture, 50, 40)));
	EXPECT_TRUE(hxtest::isBlack(hxtest::screenshotPixel(picture, 50, 120)));
	EXPECT_TRUE(hxtest::isBlack(hxtest::screenshotPixel(picture, 230, 120)));
}
