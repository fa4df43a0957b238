// A walled yard where the visitor walks a character with the keys (or the on-screen joystick
// and jump button): up a flight of stairs, along walls, carrying a crate, followed by a camera
// from behind. A pedestal on the landing leads back to the courtyard.
#include "demoActions.h"
#include "demoCharacter.h"
#include "demoMeshes.h"
#include "demoNodes.h"
#include "demoScenes.h"
#include "demoTextures.h"

#include "characters/CVeskAnimator3rdPersonCamera.h"
#include "characters/CVeskAnimatorCollisionResponse.h"
#include "characters/CVeskAnimatorKeyboardControlled.h"
#include "document/CVeskDocument.h"
#include "format/veskTypeCodes.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk2DMobileInputNode.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskAnimatedMeshSceneNode.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/veskSceneNodeKinds.h"

using namespace irr;

namespace
{

//! The yard's walls stand this far from its middle on every side.
const f32 YARD_HALF = 30.f;
const f32 WALL_HEIGHT = 6.f;
//! Each stair rises by this much, low enough for the character to climb.
const f32 STEP_HEIGHT = 0.6f;
const u32 STEP_COUNT = 4;
const f32 STEP_DEPTH = 4.f;
const core::vector3df STAIRS_FOOT(14.f, 0.f, 2.f);
const core::vector3df CHARACTER_START(0.f, 0.f, -14.f);

void addWalls(scene::ISceneManager* sceneManager, video::ITexture* brick)
{
	addSquareWalls(sceneManager, 226, YARD_HALF, WALL_HEIGHT, brick);
	// A low wall ahead on the left to walk into and slide along.
	scene::SMesh* innerWall = createBoxMesh(core::vector3df(8.f, 2.5f, 0.5f), 3.f);
	setMeshTexture(innerWall, brick);
	addMeshNode(sceneManager, 230, "inner wall", innerWall, core::vector3df(-10.f, 0, 4.f));
	innerWall->drop();
}

//! Steps along +Z up to a landing STEP_HEIGHT above the last step; answers the landing's top.
core::vector3df addStairs(scene::ISceneManager* sceneManager, video::ITexture* stone)
{
	for (u32 i = 1; i <= STEP_COUNT; ++i)
	{
		scene::SMesh* step = createBoxMesh(core::vector3df(4.f, STEP_HEIGHT * 0.5f * f32(i), STEP_DEPTH * 0.5f), 2.f);
		setMeshTexture(step, stone);
		addMeshNode(sceneManager, s32(230 + i), "step", step, STAIRS_FOOT + core::vector3df(0, 0, STEP_DEPTH * f32(i)));
		step->drop();
	}
	const f32 landingHeight = STEP_HEIGHT * f32(STEP_COUNT + 1);
	const f32 landingDepth = 10.f;
	scene::SMesh* landing = createBoxMesh(core::vector3df(4.f, landingHeight * 0.5f, landingDepth * 0.5f), 2.f);
	setMeshTexture(landing, stone);
	const core::vector3df landingAt = STAIRS_FOOT
		+ core::vector3df(0, 0, STEP_DEPTH * (f32(STEP_COUNT) + 0.5f) + landingDepth * 0.5f);
	addMeshNode(sceneManager, 235, "landing", landing, landingAt);
	landing->drop();
	return landingAt + core::vector3df(0, landingHeight, 0);
}

//! The character's skinned figure is about 1.9 units tall; the yard is built for one twice that.
const f32 CHARACTER_SCALE = 2.f;

//! The walking character: the demo's skinned figure, which stands, walks, runs and jumps as the
//! keys move it, collides, and carries a small crate in its right hand.
scene::ISceneNode* addCharacter(CVeskDocument* document, scene::ISceneManager* sceneManager, video::ITexture* crateTexture)
{
	const char* const meshName = "#yard-character.b3d";
	scene::ISkinnedMesh* figure = createDemoCharacterMesh(sceneManager, 0);
	// The document names a node's mesh by its name in the mesh cache.
	sceneManager->getMeshCache()->addMesh(meshName, figure);
	embedSkinnedMesh(document, meshName, figure);
	CVeskAnimatedMeshSceneNode* character = new CVeskAnimatedMeshSceneNode(sceneManager->getRootSceneNode(),
		sceneManager, 240, CHARACTER_START, core::vector3df(0, 0, 0),
		core::vector3df(CHARACTER_SCALE, CHARACTER_SCALE, CHARACTER_SCALE));
	character->setName("character");
	character->setMesh(figure);
	character->setAnimationName("stand");
	// The yard's sun is too faint to show the figure's colours; they show as they are.
	character->setMaterialFlag(video::EMF_LIGHTING, false);
	figure->drop();

	scene::ISceneNode* hand = character->addAnimatedDummyChild(figure->getJointNumber(DEMO_CHARACTER_HAND));
	hand->setID(249);
	hand->setName("right hand");
	// The crate hangs from the hand by its top edge, beside the leg; the hand's scale is the figure's.
	scene::SMesh* box = createBoxMesh(core::vector3df(0.2f, 0.2f, 0.2f), 0.4f);
	setMeshTexture(box, crateTexture);
	CVeskMeshSceneNode* carried = new CVeskMeshSceneNode(hand, sceneManager, 241, core::vector3df(-0.2f, -0.3f, 0.f));
	carried->setName("carried crate");
	carried->setOwnMesh(box);
	carried->setCollision(false);
	carried->drop();
	box->drop();

	// Feet at the node's origin: the ellipsoid's centre is half the figure's height above them.
	// It is as wide as the figure with the crate at its side; the physics body, half as wide,
	// still climbs the stairs.
	const core::vector3df ellipsoid(0.6f * CHARACTER_SCALE, 0.96f * CHARACTER_SCALE, 0.6f * CHARACTER_SCALE);
	scene::CVeskAnimatorCollisionResponse* response = new scene::CVeskAnimatorCollisionResponse(sceneManager, 0, 0,
		ellipsoid, core::vector3df(0, -ellipsoid.Y, 0));
	character->addAnimator(response);
	response->drop();
	scene::CVeskAnimatorKeyboardControlled* keys = new scene::CVeskAnimatorKeyboardControlled(sceneManager, 0, 0, 0,
		150.f, 0.012f, 0.8f);
	keys->setRunSpeed(0.03f);
	keys->setAnimationNames("stand", "walk", "run", "jump");
	character->addAnimator(keys);
	keys->drop();
	character->drop();
	return character;
}

//! The sun casts real-time shadows: the character, the walls and the stairs throw theirs onto
//! the ground and the stairs.
void addSunShadows(scene::ISceneManager* sceneManager)
{
	getSceneExtension(sceneManager)->getSettings().Shadows.Enabled = true;
	static_cast<scene::ILightSceneNode*>(sceneManager->getSceneNodeFromId(238))->enableCastShadow(true);
	for (s32 receiver : { 225, 231, 232, 233, 234, 235 })
		static_cast<CVeskMeshSceneNode*>(sceneManager->getSceneNodeFromId(receiver))->setReceivesNoShadows(false);
	// The flat ground hides no light from anything: left out, it leaves the maps' texels to
	// what stands on it.
	static_cast<CVeskMeshSceneNode*>(sceneManager->getSceneNodeFromId(225))->setOccludesLight(false);
}

void addFollowingCamera(CVesk3DScene* scene)
{
	const core::vector3df position = CHARACTER_START + core::vector3df(0, 7.f, -12.f);
	scene::ICameraSceneNode* camera = addActiveCamera(scene, 245, position, CHARACTER_START + core::vector3df(0, 2, 0));
	scene::CVeskAnimator3rdPersonCamera* follower = new scene::CVeskAnimator3rdPersonCamera(scene->getSceneManager(), 0);
	follower->setFollowedNodeId(240);
	follower->setFollowSmoothingSpeed(6.f);
	camera->addAnimator(follower);
	follower->drop();
}

//! An on-screen joystick (the arrow keys) at the lower left and a jump button (space) at the
//! lower right, for a pointer or a touch screen.
void addTouchControls(CVeskDocument* document, scene::ISceneManager* sceneManager)
{
	video::IVideoDriver* driver = document->getDevice()->getVideoDriver();
	video::ITexture* pad = embedTexture(document, "#joystick-pad.png",
		createDiscImage(driver, video::SColor(255, 90, 110, 140), 64));
	video::ITexture* thumb = embedTexture(document, "#joystick-thumb.png",
		createDiscImage(driver, video::SColor(255, 230, 235, 245), 24));
	video::ITexture* button = embedTexture(document, "#jump-button.png",
		createDiscImage(driver, video::SColor(255, 240, 170, 70), 64));
	struct SControl
	{
		s32 Id;
		const char* Name;
		core::recti Area;
		video::ITexture* Image;
	};
	const SControl controls[] = { { 247, "joystick", core::recti(24, 456, 184, 616), pad },
		{ 248, "jump button", core::recti(880, 496, 1000, 616), button } };
	for (const SControl& control : controls)
	{
		scene::ISceneNode* made = createVeskSceneNode(VESK_NODE_2D_MOBILE_INPUT, 0, sceneManager, control.Id,
			core::vector3df(0, 0, 0), document->getDevice()->getCursorControl());
		sceneManager->getRootSceneNode()->addChild(made);
		CVesk2DMobileInputNode* input = dynamic_cast<CVesk2DMobileInputNode*>(made);
		input->setName(control.Name);
		input->setPixelRect(control.Area.UpperLeftCorner.X, control.Area.UpperLeftCorner.Y, control.Area.getWidth(),
			control.Area.getHeight());
		input->setImage(control.Image);
		if (control.Id == 247)
			input->setCursorImage(thumb);
		else
			input->setInputMode(CVesk2DMobileInputNode::EIM_SINGLE_KEY, KEY_SPACE);
		made->drop();
	}
}

} // end anonymous namespace

void addCharacterScene(CVeskDocument* document, const SDemoSharedTextures& shared)
{
	video::IVideoDriver* driver = document->getDevice()->getVideoDriver();
	CVesk3DScene* scene = createDemoScene(document->getDevice(), "Yard", video::SColor(255, 70, 90, 120),
		video::SColorf(0.08f, 0.08f, 0.08f, 1.f));
	scene::ISceneManager* sceneManager = scene->getSceneManager();

	video::ITexture* stone = embedTexture(document, "#yard-stone.png",
		createCheckerImage(driver, video::SColor(255, 150, 140, 120), video::SColor(255, 120, 112, 98), 4));
	scene::SMesh* ground = createGroundMesh(4.f * YARD_HALF, 30, 15.f);
	setMeshTexture(ground, stone);
	addMeshNode(sceneManager, 225, "ground", ground, core::vector3df(0, 0, 0));
	ground->drop();
	addWalls(sceneManager, embedTexture(document, "#yard-brick.png", createBrickImage(driver)));
	const core::vector3df landingTop = addStairs(sceneManager, shared.Marble);

	scene::SMesh* pedestal = createPedestalMesh(3.f, video::SColor(255, 80, 60, 30));
	setMeshTexture(pedestal, shared.Marble);
	pedestal->getMeshBuffer(1)->getMaterial().Lighting = false;
	addMeshNode(sceneManager, 236, "pedestal", pedestal, landingTop + core::vector3df(0, 0, 2.f));
	pedestal->drop();
	// A click on the pedestal leads back to the courtyard.
	addClickTrigger(sceneManager->getSceneNodeFromId(236), makeList({ makeSwitchAction("Courtyard") }));

	addSkyBox(sceneManager, 237, shared.Sky);
	addDirectionalLight(sceneManager, 238, core::vector3df(-0.4f, -0.8f, 0.5f), video::SColorf(0.2f, 0.19f, 0.16f, 1.f));
	addSunShadows(sceneManager);
	addCharacter(document, sceneManager, embedTexture(document, "#yard-crate.png", createCrateImage(driver)));
	addFollowingCamera(scene);
	addTextPanel(sceneManager, document->getDevice(), 246, "yard hint", core::recti(12, 12, 532, 40),
		"Arrow keys or W, S, A, D walk, Shift runs, space jumps");
	addTouchControls(document, sceneManager);

	document->addScene(scene);
	scene->drop();
}
