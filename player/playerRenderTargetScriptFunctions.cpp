#include "player/playerRenderTargetScriptFunctions.h"

#include "format/veskTypeCodes.h"
#include "player/CPlayer.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "render/veskScreenShot.h"
#include "script/CScriptArguments.h"

#include <IrrlichtDevice.h>
#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

using namespace irr;

namespace
{

//! Render targets larger than this on a side are refused: the driver would try to allocate them.
const s32 MAX_RENDER_TARGET_SIDE = 4096;

bool isCamera(scene::ISceneNode* node)
{
	return node && (node->getType() == scene::ESNT_CAMERA || u32(node->getType()) == VESK_NODE_CAMERA);
}

//! Draws the frame again on the screen through the views, with the scene's effects and then
//! its overlays; its behaviours ran already.
void redrawScreen(scene::ISceneManager* sceneManager, const SVeskView* views, u32 count, video::SColor clearColor)
{
	if (CVeskSceneManagerExtension* extension = getSceneExtension(sceneManager))
		extension->redrawScreen(views, count, clearColor);
}

//! The texture at the material's first layer, drawn from camera with node hidden.
void renderInto(IScriptEngine* engine, const CScriptArguments& arguments, scene::ISceneNode* node,
	scene::ICameraSceneNode* camera)
{
	video::IVideoDriver* driver = engine->getDevice()->getVideoDriver();
	const s32 materialIndex = arguments->getAttributeAsInt(2);
	const s32 width = arguments->getAttributeAsInt(3);
	const s32 height = arguments->getAttributeAsInt(4);
	if (materialIndex < 0 || materialIndex >= s32(node->getMaterialCount()))
	{
		arguments.log("Can not render to Target, provided material index is invalid");
		return;
	}
	if (width <= 0 || height <= 0 || width > MAX_RENDER_TARGET_SIDE || height > MAX_RENDER_TARGET_SIDE)
	{
		arguments.log("Can not render to Target, provided size is invalid");
		return;
	}
	// A target of the same size that the material already shows is drawn anew: materials do
	// not hold their textures, so one the driver let go of would be gone under them.
	video::SMaterial& material = node->getMaterial(u32(materialIndex));
	video::ITexture* target = material.getTexture(0);
	if (!target || !target->isRenderTarget() || target->getSize() != core::dimension2du(u32(width), u32(height)))
	{
		// A name of its own, so that scripts that name the texture (saving it) find this one.
		static u32 targetsMade = 0;
		const io::path name = io::path("hxpRenderTarget") + io::path(++targetsMade);
		target = driver->addRenderTargetTexture(core::dimension2du(u32(width), u32(height)), name);
		material.setTexture(0, target);
		if (!target)
			return;
	}
	scene::ISceneManager* sceneManager = engine->getSceneManager();
	CPlayer* player = CPlayer::getInstance();
	const video::SColor background = player ? player->getCurrentBackgroundColor() : video::SColor(0xFF000000);
	scene::ICameraSceneNode* activeCamera = sceneManager->getActiveCamera();
	// The scene may lose the cameras and the node while it draws.
	node->grab();
	camera->grab();
	if (activeCamera)
		activeCamera->grab();
	const bool wasVisible = node->isVisible();
	driver->setRenderTarget(target, true, true, background);
	node->setVisible(false);
	sceneManager->setActiveCamera(camera);
	if (CVeskSceneManagerExtension* extension = getSceneExtension(sceneManager))
		extension->redrawFrame(true, false);
	driver->setRenderTarget(0, true, true, background);
	node->setVisible(wasVisible);
	const SVeskView screen = { activeCamera, driver->getViewPort() };
	redrawScreen(sceneManager, &screen, 1, background);
	if (activeCamera)
		activeCamera->drop();
	camera->drop();
	node->drop();
}

s32 renderToTexture(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() < 5)
	{
		arguments.log("Can not render to Target, Wrong amount of parameters");
		return 0;
	}
	scene::ISceneNode* node = arguments.getNode(0);
	if (!node)
	{
		arguments.log("Can not render to Target, provided scenenode is invalid");
		return 0;
	}
	scene::ISceneNode* camera = arguments.getNode(1);
	if (!isCamera(camera))
	{
		arguments.log("Can not render to Target, provided camera is invalid");
		return 0;
	}
	if (!engine->getDevice()->getVideoDriver()->queryFeature(video::EVDF_RENDER_TO_TARGET))
	{
		arguments.log("Can not render to Target, current video driver doesn't support it");
		return 0;
	}
	renderInto(engine, arguments, node, static_cast<scene::ICameraSceneNode*>(camera));
	return 0;
}

core::recti readViewport(const CScriptArguments& arguments, s32 first)
{
	return core::recti(arguments->getAttributeAsInt(first), arguments->getAttributeAsInt(first + 1),
		arguments->getAttributeAsInt(first + 2), arguments->getAttributeAsInt(first + 3));
}

s32 splitScreen(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() < 10)
	{
		arguments.log("Can not splitscreen, Wrong amount of parameters");
		return 0;
	}
	scene::ISceneNode* first = arguments.getNode(0);
	scene::ISceneNode* second = arguments.getNode(5);
	if (!first)
	{
		arguments.log("Can not splitscreen, provided first scene node is invalid.");
		return 0;
	}
	if (!second)
	{
		arguments.log("Can not splitscreen, provided second scene node is invalid.");
		return 0;
	}
	if (!isCamera(first))
	{
		arguments.log("Can not splitscreen, provided first scene node is not a camera.");
		return 0;
	}
	if (!isCamera(second))
	{
		arguments.log("Can not splitscreen, provided second scene node is not a camera.");
		return 0;
	}
	video::IVideoDriver* driver = engine->getDevice()->getVideoDriver();
	scene::ISceneManager* sceneManager = engine->getSceneManager();
	const core::dimension2du screen = driver->getScreenSize();
	const core::recti wholeScreen(0, 0, s32(screen.Width), s32(screen.Height));
	// The scene may lose the cameras while it draws.
	sceneManager->grab();
	first->grab();
	second->grab();
	const video::SColor grey(0xFF646464);
	// The scene's 2D overlays, and what the frame draws after the scene (script drawing, the
	// console), cover the whole screen.
	driver->setViewPort(wholeScreen);
	driver->beginScene(true, true, grey);
	const SVeskView views[2] = { { static_cast<scene::ICameraSceneNode*>(first), readViewport(arguments, 1) },
		{ static_cast<scene::ICameraSceneNode*>(second), readViewport(arguments, 6) } };
	redrawScreen(sceneManager, views, 2, grey);
	second->drop();
	first->drop();
	sceneManager->drop();
	return 0;
}

s32 saveScreenshot(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() < 1)
		return 0;
	const core::stringc file = arguments->getAttributeAsString(0);
	if (file.empty())
		return 0;
	video::IVideoDriver* driver = engine->getDevice()->getVideoDriver();
	video::IImage* image = createVeskScreenShot(driver);
	if (!image || !driver->writeImageToFile(image, file.c_str()))
		arguments.log("Could not save screenshot to", file.c_str());
	if (image)
		image->drop();
	return 0;
}

} // end anonymous namespace

void registerRenderTargetScriptFunctions(IScriptEngine* engine)
{
	engine->registerFunction(&renderToTexture, "hxpRenderToTexture");
	engine->registerFunction(&splitScreen, "hxpSplitScreen");
	engine->registerFunction(&saveScreenshot, "hxpSaveScreenshot");
}
