// A published application on the display fetches a page from a server on 127.0.0.1 when its
// button is clicked, and hides a panel only when the page says so.
#include "actions/CHXActionHandler.h"
#include "behaviours/CVeskAnimatorOnClick.h"
#include "document/CVeskDocument.h"
#include "document/veskSceneManagers.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskCameraSceneNode.h"
#include "script/CHXActionExecuteJavaScript.h"
#include "tests/support/drawingTestSupport.h"
#include "tests/support/localHttpServer.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{

//! Gives button a click behaviour whose action runs script.
void runScriptOnClick(scene::ISceneManager* manager, scene::ISceneNode* button, const c8* script)
{
	CHXActionExecuteJavaScript* action = new CHXActionExecuteJavaScript();
	action->Script = script;
	CHXActionHandler* list = new CHXActionHandler(0);
	list->addAction(action);
	action->drop();
	scene::CVeskAnimatorOnClick* click = new scene::CVeskAnimatorOnClick(manager);
	click->setActions(list);
	list->drop();
	button->addAnimator(click);
	click->drop();
}

//! Publishes a 320 x 240 application with a red panel "lamp" at (20, 20) and a green button at
//! (20, 100) that fetches url; the answer hides the lamp when it reads "hide-the-lamp". Runs it,
//! clicks the button and answers the prefix of the screenshots before and after the click.
std::string runFetchingApplication(const hxtest::TempFolder& folder, const std::string& url)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	CVeskDocument* document = new CVeskDocument(device);
	CVesk3DScene* scene = new CVesk3DScene();
	scene->setName("Hall");
	scene::ISceneManager* manager = createVeskSceneManager(device);
	scene->setSceneManager(manager);
	manager->drop();
	getSceneExtension(manager)->getSettings().BackgroundColor = video::SColor(255, 0, 0, 0);
	// A camera that leaves the pointer to the user.
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(manager->getRootSceneNode(), manager, 1,
		core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
	camera->setActive(true);
	camera->drop();
	hxtest::addPanel(manager, "lamp", 20, video::SColor(255, 255, 0, 0));
	runScriptOnClick(manager, hxtest::addPanel(manager, "button", 100, video::SColor(255, 0, 255, 0)), "fetchLamp();");
	document->addScene(scene);
	scene->drop();
	document->setStartSceneIndex(0);
	document->setScriptText(("function fetchLamp() {\n"
							 "  hxpDoHTTPRequest('" + url + "', function(body) {\n"
							 "    if (body == 'hide-the-lamp')\n"
							 "      hxpSetSceneNodeProperty(hxpGetSceneNodeFromName('lamp'), 'Visible', false);\n"
							 "  });\n"
							 "}\n").c_str());
	const std::string prefix = hxtest::runPublishedOnDisplay(folder, document, "",
		"mousemove --window WINDOW 50 120; click 1; sleep 1");
	document->drop();
	device->drop();
	return prefix;
}

} // end anonymous namespace

TEST(NetworkWindow, APageThatSaysSoHidesTheLampAfterTheClick)
{
	hxtest::LocalHttpServer server;
	ASSERT_TRUE(server.isRunning());
	hxtest::TempFolder folder;
	const std::string prefix = runFetchingApplication(folder, server.url("/echo/hide-the-lamp"));
	EXPECT_TRUE(hxtest::isRed(hxtest::screenshotPixel(prefix + ".png", 50, 40)));
	EXPECT_TRUE(hxtest::isBlack(hxtest::screenshotPixel(prefix + "-after.png", 50, 40)));
}

TEST(NetworkWindow, APageThatSaysOtherwiseLeavesTheLamp)
{
	hxtest::LocalHttpServer server;
	ASSERT_TRUE(server.isRunning());
	hxtest::TempFolder folder;
	const std::string prefix = runFetchingApplication(folder, server.url("/echo/keep-the-lamp"));
	EXPECT_TRUE(hxtest::isRed(hxtest::screenshotPixel(prefix + ".png", 50, 40)));
	EXPECT_TRUE(hxtest::isRed(hxtest::screenshotPixel(prefix + "-after.png", 50, 40)));
}
