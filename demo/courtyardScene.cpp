/*
 * Assembles the whole courtyard scene. It creates the scene, then places the ground, five pillars,
 * four crates, the sky, lights and a lamp post, each under a fixed id. It passes the shared crate
 * mesh, brick texture and lamp position to the other courtyard builders, adds a walking camera,
 * and registers the scene with the document. The interaction builder looks up ground 1, pillars 10
 * to 14, crates 20 to 23 and lamp post 24 by id, so these must be added before
 * addCourtyardInteractions runs.
 */
#include "demoMeshes.h"
#include "behaviours/CVeskAnimatorCameraFPS.h"
#include "demoNodes.h"
#include "demoScenes.h"
#include "demoTextures.h"

#include "document/CVeskDocument.h"
#include "scene/CVesk3DScene.h"

using namespace irr;

void addCourtyardScene(CVeskDocument* document, const SDemoSharedTextures& shared)
{
	video::IVideoDriver* driver = document->getDevice()->getVideoDriver();
	CVesk3DScene* scene = createDemoScene(document->getDevice(), "Courtyard", video::SColor(255, 48, 70, 110),
		video::SColorf(0.07f, 0.07f, 0.08f, 1.f));
	scene::ISceneManager* sceneManager = scene->getSceneManager();

	scene::SMesh* ground = createGroundMesh(240.f, 60, 30.f);
	setMeshTexture(ground, embedTexture(document, "#courtyard-stone.png", createStoneTileImage(driver)));
	addMeshNode(sceneManager, 1, "ground", ground, core::vector3df(0, 0, 0));
	ground->drop();

	// One pillar mesh serves all five nodes, which stand at x = -20, -10, 0, 10 and 20.
	scene::SMesh* pillar = createBoxMesh(core::vector3df(1.5f, 6.f, 1.5f), 3.f);
	video::ITexture* brick = embedTexture(document, "#courtyard-brick.png", createBrickImage(driver));
	setMeshTexture(pillar, brick);
	for (s32 i = 0; i < 5; ++i)
		addMeshNode(sceneManager, 10 + i, "pillar", pillar, core::vector3df(-20.f + 10.f * i, 0, 14));
	pillar->drop();

	video::ITexture* crateTexture = embedTexture(document, "#courtyard-crate.png", createCrateImage(driver));
	scene::SMesh* crate = createBoxMesh(core::vector3df(2, 2, 2), 4.f);
	setMeshTexture(crate, crateTexture);
	const core::vector3df crates[3] = { { -11, 0, 0 }, { -7.5f, 0, 3 }, { 9, 0, -2 } };
	for (s32 i = 0; i < 3; ++i)
		addMeshNode(sceneManager, 20 + i, "crate", crate, crates[i], 25.f * i);
	// Crate 23 sits 4 units up; it is the crate whose clicks the interaction builder counts.
	addMeshNode(sceneManager, 23, "crate", crate, core::vector3df(-9.f, 4.f, 1.5f), 10.f);
	embedSwayingBox(document, "#courtyard-swaying-box.b3d", crateTexture);

	addSkyBox(sceneManager, 30, shared.Sky);
	addDirectionalLight(sceneManager, 40, core::vector3df(-0.6f, -0.7f, 0.4f), video::SColorf(0.2f, 0.19f, 0.16f, 1.f));
	// The lamp position is shared by the post, light and glow here and by the sound and mover
	// builders below.
	const core::vector3df lamp(3.f, 7.5f, 1.f);
	scene::SMesh* post = createBoxMesh(core::vector3df(0.25f, 3.5f, 0.25f), 1.f);
	setMeshTexture(post, crateTexture);
	// The post stands on the ground directly below the lamp.
	addMeshNode(sceneManager, 24, "lamp post", post, core::vector3df(lamp.X, 0, lamp.Z));
	post->drop();
	addPointLight(sceneManager, 41, lamp, video::SColorf(0.16f, 0.13f, 0.08f, 1.f), 10.f);
	addGlow(sceneManager, 42, lamp, 4.f, shared.Glow);
	addCourtyardInteractions(document, scene, shared, brick, crate);
	addCourtyardScript(document, scene);
	addCourtyardSounds(document, scene, lamp);
	addTumblingCrates(document, scene, crate);
	addBobbingCrate(document, scene, crate);
	addCourtyardMovers(document, scene, crate, lamp, shared.Glow);
	addCourtyardFire(scene, shared.Glow);
	addCourtyardGarden(document, scene);
	// The crate mesh is dropped only after every builder that uses it has run.
	crate->drop();
	// Arrow keys or W, S, A, D walk, the mouse looks.
	scene::ICameraSceneNode* camera = addActiveCamera(scene, 50, core::vector3df(6, 11, -30), core::vector3df(-2, 3, 6));
	scene::CVeskAnimatorCameraFPS* walking = new scene::CVeskAnimatorCameraFPS(0, 0);
	camera->addAnimator(walking);
	walking->drop();

	// The document takes the scene, and this function then releases its own reference.
	document->addScene(scene);
	scene->drop();
}
