#include "demoActions.h"
#include "demoNodes.h"
#include "demoScenes.h"

#include "document/CVeskDocument.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVesk3DScene.h"

using namespace irr;

void addIntroScene(CVeskDocument* document)
{
	IrrlichtDevice* device = document->getDevice();
	CVesk3DScene* scene = createDemoScene(device, "Intro", video::SColor(255, 0, 0, 0), video::SColorf(0.f, 0.f, 0.f, 1.f));
	scene::ISceneManager* sceneManager = scene->getSceneManager();
	CVesk2DOverlayNode* picture = new CVesk2DOverlayNode(sceneManager->getRootSceneNode(), sceneManager, 1,
		sceneManager->getGUIEnvironment(), device->getCursorControl());
	picture->setName("intro movie");
	// Sixteen by nine across the window's width, in the middle.
	picture->setRelativeRect(0.f, 0.05f, 1.f, 0.9f);
	// Its end leads on to the courtyard, and so does a movie that cannot play, so the demo never
	// stays on an empty intro.
	addFirstFrameTrigger(picture, makeList({ makePlayMovieAction(-1, false, makeList({ makeSwitchAction("Courtyard") }),
		makeList({ makeSwitchAction("Courtyard") })) }));
	// Space or a click ends it early, which is an end too.
	addKeyTrigger(picture, KEY_SPACE, makeList({ makeStopMovieAction() }));
	addClickTrigger(picture, makeList({ makeStopMovieAction() }));
	picture->drop();
	addTextPanel(sceneManager, device, 2, "intro title", core::recti(12, 12, 252, 40), "Helixpane - Space skips",
		DEMO_MENU_FONT);
	document->addScene(scene);
	scene->drop();
}
