// A published application's scripts in a player on the display: the global script hides a
// node by its name, a frame function moves another, and -script: replaces the global script.
#include "document/CVeskDocument.h"
#include "render/CVeskSceneManagerExtension.h"
#include "document/veskSceneManagers.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVesk3DScene.h"
#include "tests/support/playerTestSupport.h"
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

void addPanel(scene::ISceneManager* manager, const c8* name, s32 y, video::SColor colour)
{
	CVesk2DOverlayNode* panel = new CVesk2DOverlayNode(manager->getRootSceneNode(), manager, -1, 0, 0);
	panel->setName(name);
	panel->setPixelRect(20, y, 60, 40);
	io::IAttributes* background = manager->getFileSystem()->createEmptyAttributes();
	background->addBool("Draw Background", true);
	background->addColor("Background Color", colour);
	background->addInt("Alpha", 255);
	panel->deserializeAttributes(background);
	background->drop();
	panel->drop();
}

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
	addPanel(manager, "lamp", 20, video::SColor(255, 255, 0, 0));
	addPanel(manager, "mover", 100, video::SColor(255, 0, 255, 0));
	document->addScene(scene);
	scene->drop();
	document->setStartSceneIndex(0);
	document->setScriptText(GLOBAL_SCRIPT);
	const std::string prefix = hxtest::runPublishedOnDisplay(folder, document, arguments, "");
	document->drop();
	device->drop();
	return prefix + ".png";
}

//! The red, green and blue of a pixel of a screenshot.
video::SColor pixelOf(const std::string& picture, s32 x, s32 y)
{
	hxtest::TempFolder folder;
	const std::string out = folder.file("pixel.txt");
	hxtest::runCommand("convert '" + picture + "' -format '%[fx:int(255*p{" + std::to_string(x) + "," + std::to_string(y)
		+ "}.r)] %[fx:int(255*p{" + std::to_string(x) + "," + std::to_string(y) + "}.g)] %[fx:int(255*p{"
		+ std::to_string(x) + "," + std::to_string(y) + "}.b)]' info: > '" + out + "' 2>/dev/null");
	int r = -1, g = -1, b = -1;
	FILE* file = std::fopen(out.c_str(), "r");
	if (file)
	{
		if (std::fscanf(file, "%d %d %d", &r, &g, &b) != 3)
			r = g = b = -1;
		std::fclose(file);
	}
	return video::SColor(255, u32(r), u32(g), u32(b));
}

bool isRed(video::SColor c)
{
	return c.getRed() > 150 && c.getGreen() < 60 && c.getBlue() < 60;
}

bool isGreen(video::SColor c)
{
	return c.getGreen() > 150 && c.getRed() < 60 && c.getBlue() < 60;
}

bool isBlack(video::SColor c)
{
	return c.getRed() < 30 && c.getGreen() < 30 && c.getBlue() < 30;
}

} // end anonymous namespace

TEST(ScriptWindow, GlobalScriptHidesANodeByNameAndItsFrameFunctionMovesAnother)
{
	hxtest::TempFolder folder;
	const std::string picture = runScriptedApplication(folder, "");
	EXPECT_TRUE(isBlack(pixelOf(picture, 50, 40)));
	EXPECT_TRUE(isBlack(pixelOf(picture, 50, 120)));
	EXPECT_TRUE(isGreen(pixelOf(picture, 230, 120)));
}

TEST(ScriptWindow, ScriptFileReplacesTheGlobalScript)
{
	hxtest::TempFolder folder;
	const std::string script = folder.file("replacement.js");
	std::ofstream(script) << "hxpSetSceneNodeProperty(hxpGetSceneNodeFromName('mover'), 'Visible', false);\n";
	const std::string picture = runScriptedApplication(folder, "'-script:" + script + "'");
	EXPECT_TRUE(isRed(pixelOf(picture, 50, 40)));
	EXPECT_TRUE(isBlack(pixelOf(picture, 50, 120)));
	EXPECT_TRUE(isBlack(pixelOf(picture, 230, 120)));
}
