/*
 * Assembles the demo's scenes: createDemoScene makes a scene with its own scene manager. The add
 * functions create nodes under that manager's root, name and configure them, then drop the
 * creation reference so that the root holds them. addMenuButton restyles a panel made by
 * addTextPanel, and addSquareWalls shares one box mesh among four nodes. Ids come from the caller
 * and must be unique, since addMenuButton finds its panel again by id.
 */
#include "demoNodes.h"
#include "demoMeshes.h"

#include "render/CVeskSceneManagerExtension.h"
#include "document/veskSceneManagers.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskBillboardSceneNode.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskLightSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskSkyBoxSceneNode.h"

using namespace irr;

CVesk3DScene* createDemoScene(IrrlichtDevice* device, const char* name, video::SColor background, const video::SColorf& ambientLight)
{
	CVesk3DScene* scene = new CVesk3DScene();
	scene::ISceneManager* sceneManager = createVeskSceneManager(device);
	// The manager is handed to the scene before the local reference is dropped.
	scene->setSceneManager(sceneManager);
	sceneManager->drop();
	scene->setName(name);
	sceneManager->setAmbientLight(ambientLight);
	getSceneExtension(sceneManager)->getSettings().BackgroundColor = background;
	return scene;
}

void addMeshNode(scene::ISceneManager* sceneManager, s32 id, const char* name, scene::SMesh* mesh,
	const core::vector3df& position, f32 yRotation)
{
	// The root holds the new node, so dropping the creation reference below leaves the node in the
	// scene.
	CVeskMeshSceneNode* node = new CVeskMeshSceneNode(sceneManager->getRootSceneNode(), sceneManager, id, position,
		core::vector3df(0, yRotation, 0));
	node->setName(name);
	node->setOwnMesh(mesh);
	node->drop();
}

void addTextPanel(scene::ISceneManager* sceneManager, IrrlichtDevice* device, s32 id, const char* name,
	const core::recti& area, const char* text, const char* font)
{
	CVesk2DOverlayNode* panel = new CVesk2DOverlayNode(sceneManager->getRootSceneNode(), sceneManager, id,
		sceneManager->getGUIEnvironment(), device->getCursorControl());
	panel->setName(name);
	// This takes the corner plus width and height, not a second corner.
	panel->setPixelRect(area.UpperLeftCorner.X, area.UpperLeftCorner.Y, area.getWidth(), area.getHeight());
	io::IAttributes* look = device->getFileSystem()->createEmptyAttributes();
	look->addBool("Draw Background", true);
	look->addColor("Background Color", video::SColor(0xA0182430));
	look->addBool("Draw Text", true);
	look->addString("Text", text);
	look->addEnum("Alignment", "center", 0);
	look->addColor("TextColor", video::SColor(0xFFFFF0D0));
	// A null font leaves the Font attribute unset.
	if (font)
		look->addString("Font", font);
	look->addBool("OnHover Animate", false);
	panel->deserializeAttributes(look);
	look->drop();
	panel->drop();
}

void addMenuButton(scene::ISceneManager* sceneManager, IrrlichtDevice* device, s32 id, const core::recti& area,
	const char* text)
{
	addTextPanel(sceneManager, device, id, text, area, text, DEMO_MENU_FONT);
	// If another node already used this id, the lookup could return the wrong node to restyle.
	scene::ISceneNode* button = sceneManager->getSceneNodeFromId(id);
	io::IAttributes* look = device->getFileSystem()->createEmptyAttributes();
	// Starting from the panel's current attributes keeps addTextPanel's settings; setAttribute
	// turns on the OnHover Animate entry added there as false.
	button->serializeAttributes(look);
	look->setAttribute("OnHover Animate", true);
	look->addBool("OnHover Set TextColor", true);
	look->addColor("OnHover TextColor", video::SColor(0xFF182430));
	look->addBool("OnHover Set BackgroundColor", true);
	look->addColor("OnHover BackgroundColor", video::SColor(0xE0F0C060));
	look->addBool("OnHover Show Image", false);
	button->deserializeAttributes(look);
	look->drop();
}

void addSquareWalls(scene::ISceneManager* sceneManager, s32 firstId, f32 halfSize, f32 height, video::ITexture* brick)
{
	// The wall is one unit thick and as long as the square's side. The east and west walls are
	// turned 90 degrees about Y so they run along Z.
	scene::SMesh* wall = createBoxMesh(core::vector3df(halfSize, height * 0.5f, 0.5f), 3.f);
	setMeshTexture(wall, brick);
	addMeshNode(sceneManager, firstId, "north wall", wall, core::vector3df(0, 0, halfSize));
	addMeshNode(sceneManager, firstId + 1, "south wall", wall, core::vector3df(0, 0, -halfSize));
	addMeshNode(sceneManager, firstId + 2, "east wall", wall, core::vector3df(halfSize, 0, 0), 90.f);
	addMeshNode(sceneManager, firstId + 3, "west wall", wall, core::vector3df(-halfSize, 0, 0), 90.f);
	// The mesh is released only after all four nodes have been given it.
	wall->drop();
}

scene::ICameraSceneNode* addActiveCamera(CVesk3DScene* scene, s32 id, const core::vector3df& position, const core::vector3df& target)
{
	scene::ISceneManager* sceneManager = scene->getSceneManager();
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(sceneManager->getRootSceneNode(), sceneManager, id, position, target);
	camera->setName("camera");
	camera->setFarValue(1000.f);
	camera->setActive(true);
	camera->drop();
	// The scene also records the same position and target as its default camera. The returned
	// camera is held by the root, not by the caller.
	scene->setDefaultCamera(position, target);
	return camera;
}

void addPointLight(scene::ISceneManager* sceneManager, s32 id, const core::vector3df& position, const video::SColorf& colour, f32 radius)
{
	CVeskLightSceneNode* light = new CVeskLightSceneNode(sceneManager->getRootSceneNode(), sceneManager, id, position);
	light->setName("lamp");
	light->getLightData().DiffuseColor = colour;
	light->setRadius(radius);
	light->drop();
}

void addDirectionalLight(scene::ISceneManager* sceneManager, s32 id, const core::vector3df& direction, const video::SColorf& colour)
{
	CVeskLightSceneNode* light = new CVeskLightSceneNode(sceneManager->getRootSceneNode(), sceneManager, id);
	light->setName("sun");
	light->setLightType(video::ELT_DIRECTIONAL);
	light->getLightData().DiffuseColor = colour;
	light->setDirection(direction);
	light->drop();
}

void addSkyBox(scene::ISceneManager* sceneManager, s32 id, video::ITexture* const faces[6])
{
	CVeskSkyBoxSceneNode* sky = new CVeskSkyBoxSceneNode(sceneManager->getRootSceneNode(), sceneManager, id);
	sky->setName("sky");
	// The loop is bounded by six and by the material count, so faces beyond the count go unused.
	for (u32 i = 0; i < 6 && i < sky->getMaterialCount(); ++i)
		sky->getMaterial(i).setTexture(0, faces[i]);
	sky->drop();
}

void addGlow(scene::ISceneManager* sceneManager, s32 id, const core::vector3df& position, f32 size, video::ITexture* texture)
{
	CVeskBillboardSceneNode* glow = new CVeskBillboardSceneNode(sceneManager->getRootSceneNode(), sceneManager, id, position);
	glow->setName("glow");
	glow->setSize(core::dimension2df(size, size));
	video::SMaterial& material = glow->getMaterial(0);
	// The glow adds its colour without lighting and writes no depth, so it brightens what lies
	// behind it without hiding things drawn after it.
	material.MaterialType = video::EMT_TRANSPARENT_ADD_COLOR;
	material.Lighting = false;
	material.ZWriteEnable = false;
	material.setTexture(0, texture);
	glow->drop();
}
