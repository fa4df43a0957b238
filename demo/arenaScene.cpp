// A walled arena with blocks to take cover behind, where the visitor walks with a first-person
// camera that collides with the walls and enemies patrol (arenaFight.cpp); a panel keeps the
// score and the visitor's health; R starts a new round and G leads back to the gallery.
#include "arenaParts.h"
#include "demoActions.h"
#include "demoMeshes.h"
#include "demoNodes.h"
#include "demoScenes.h"
#include "demoTextures.h"

#include "behaviours/CVeskAnimatorCameraFPS.h"
#include "characters/CVeskAnimatorCollisionResponse.h"
#include "document/CVeskDocument.h"
#include "scene/CVesk3DScene.h"

using namespace irr;

const char* const ARENA_VISITOR_NAME = "visitor";
const char* const ARENA_SCORE_TEXT = "Score: $score$";
const char* const ARENA_HEALTH_TEXT = "Health: $#visitor.health$";

namespace
{

//! The arena's walls stand this far from its middle on every side.
const f32 ARENA_HALF = 40.f;
const f32 WALL_HEIGHT = 7.f;
//! The visitor's eyes are this high above the floor; cover is taller.
const f32 EYE_HEIGHT = 3.4f;
const f32 COVER_HEIGHT = 4.5f;

//! Low walls and crates between the visitor's start and the enemies' ground.
void addCover(scene::ISceneManager* sceneManager, video::ITexture* brick, video::ITexture* crateTexture)
{
	scene::SMesh* lowWall = createBoxMesh(core::vector3df(6.f, COVER_HEIGHT * 0.5f, 0.6f), 3.f);
	setMeshTexture(lowWall, brick);
	addMeshNode(sceneManager, 345, "cover wall", lowWall, core::vector3df(-16.f, 0, -6.f));
	addMeshNode(sceneManager, 346, "cover wall", lowWall, core::vector3df(16.f, 0, -6.f));
	addMeshNode(sceneManager, 347, "cover wall", lowWall, core::vector3df(0, 0, 12.f), 90.f);
	lowWall->drop();
	scene::SMesh* crate = createBoxMesh(core::vector3df(2.5f, 2.5f, 2.5f), 5.f);
	setMeshTexture(crate, crateTexture);
	addMeshNode(sceneManager, 348, "crate", crate, core::vector3df(-24.f, 0, 18.f), 20.f);
	addMeshNode(sceneManager, 349, "crate", crate, core::vector3df(26.f, 0, 24.f), -15.f);
	crate->drop();
}

//! The visitor's eyes: arrow keys or W, S, A, D walk, the mouse looks; the walls stop them.
scene::ICameraSceneNode* addVisitor(CVeskDocument* document, CVesk3DScene* scene)
{
	scene::ISceneManager* sceneManager = scene->getSceneManager();
	const core::vector3df start(0, EYE_HEIGHT, -ARENA_HALF + 18.f);
	scene::ICameraSceneNode* camera = addActiveCamera(scene, ARENA_VISITOR_ID, start, core::vector3df(0, EYE_HEIGHT, 0));
	camera->setName(ARENA_VISITOR_NAME);
	scene::CVeskAnimatorCameraFPS* walking = new scene::CVeskAnimatorCameraFPS(sceneManager, 0, 0, 0, true, 200.f, 0.02f);
	camera->addAnimator(walking);
	walking->drop();
	// The body around the eyes reaches down to the floor.
	const core::vector3df body(1.2f, EYE_HEIGHT * 0.5f + 0.1f, 1.2f);
	scene::CVeskAnimatorCollisionResponse* response = new scene::CVeskAnimatorCollisionResponse(sceneManager, 0, 0,
		body, core::vector3df(0, EYE_HEIGHT - body.Y, 0));
	camera->addAnimator(response);
	response->drop();
	makeVisitorAnActor(camera);
	addVisitorWeapon(document, camera);
	return camera;
}

//! The score and health panels start from the values of the arena's first frame, also in a new
//! round.
void addPanels(CVeskDocument* document, scene::ISceneManager* sceneManager)
{
	IrrlichtDevice* device = document->getDevice();
	addTextPanel(sceneManager, device, ARENA_SCORE_PANEL_ID, "score", core::recti(12, 12, 212, 40), ARENA_SCORE_TEXT);
	addTextPanel(sceneManager, device, ARENA_HEALTH_PANEL_ID, "health", core::recti(12, 44, 212, 72), ARENA_HEALTH_TEXT);
	addTextPanel(sceneManager, device, 362, "arena hint", core::recti(224, 12, 1012, 40),
		"Arrow keys or W, S, A, D walk, the mouse looks, F or the left button fires, R: new round, G: gallery");
	addFirstFrameTrigger(sceneManager->getSceneNodeFromId(ARENA_SCORE_PANEL_ID),
		makeList({ makeSetAction("score", "0"), makeOverlayTextAction(ARENA_SCORE_PANEL_ID, ARENA_SCORE_TEXT),
			makeOverlayTextAction(ARENA_HEALTH_PANEL_ID, ARENA_HEALTH_TEXT) }),
		true);
}

} // end anonymous namespace

void addArenaScene(CVeskDocument* document, const SDemoSharedTextures& shared)
{
	video::IVideoDriver* driver = document->getDevice()->getVideoDriver();
	CVesk3DScene* scene = createDemoScene(document->getDevice(), "Arena", video::SColor(255, 60, 70, 96),
		video::SColorf(0.07f, 0.07f, 0.08f, 1.f));
	scene::ISceneManager* sceneManager = scene->getSceneManager();

	scene::SMesh* floor = createGroundMesh(2.f * ARENA_HALF + 4.f, 42, 21.f);
	setMeshTexture(floor, embedTexture(document, "#arena-sand.png",
		createCheckerImage(driver, video::SColor(255, 196, 170, 120), video::SColor(255, 176, 150, 104), 4)));
	addMeshNode(sceneManager, 340, "arena floor", floor, core::vector3df(0, 0, 0));
	floor->drop();
	video::ITexture* brick = embedTexture(document, "#arena-brick.png", createBrickImage(driver));
	addSquareWalls(sceneManager, 341, ARENA_HALF, WALL_HEIGHT, brick);
	addCover(sceneManager, brick, embedTexture(document, "#arena-crate.png", createCrateImage(driver)));

	addSkyBox(sceneManager, 350, shared.Sky);
	addDirectionalLight(sceneManager, 351, core::vector3df(0.3f, -0.8f, 0.5f), video::SColorf(0.2f, 0.19f, 0.17f, 1.f));
	const core::vector3df lamp(0.f, 9.f, 20.f);
	addPointLight(sceneManager, 352, lamp, video::SColorf(0.16f, 0.12f, 0.08f, 1.f), 30.f);

	addVisitor(document, scene);
	addArenaEnemies(document, sceneManager);
	addPanels(document, sceneManager);
	addKeyTrigger(sceneManager->getSceneNodeFromId(340), KEY_KEY_G, makeList({ makeSwitchAction("Gallery") }));
	// A new round: the arena as it was at the start, with the score back at 0.
	addKeyTrigger(sceneManager->getSceneNodeFromId(340), KEY_KEY_R, makeList({ makeReloadAction("Arena") }));

	document->addScene(scene);
	scene->drop();
}
