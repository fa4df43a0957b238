/*
 * Decides transparency through the driver's material renderer and registers nodes for the solid
 * and transparent passes, each pass first mapped through getVeskRegistrationPass.
 */
#include "scene/veskMaterialPasses.h"

#include "render/veskRenderPass.h"
#include "scene/veskBehaviours.h"

#include <IMaterialRenderer.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

using namespace irr;

bool isVeskTransparentMaterial(scene::ISceneManager* sceneManager, const video::SMaterial& material)
{
	return isVeskTransparentMaterial(sceneManager ? sceneManager->getVideoDriver() : 0, material);
}

bool isVeskTransparentMaterial(video::IVideoDriver* driver, const video::SMaterial& material)
{
	// With no driver, or no renderer for the material type, the material reads as not transparent,
	// so registerForMaterialPasses counts it as solid.
	video::IMaterialRenderer* renderer = driver ? driver->getMaterialRenderer(material.MaterialType) : 0;
	return renderer && renderer->isTransparent();
}

video::IVideoDriver* getVeskNodeDriver(scene::ISceneNode* node)
{
	scene::ISceneManager* sceneManager = node->getSceneManager();
	return sceneManager ? sceneManager->getVideoDriver() : 0;
}

void registerForPasses(scene::ISceneNode* node, bool solid, bool transparent)
{
	scene::ISceneManager* sceneManager = node->getSceneManager();
	// A node drawn late gets the late counterpart of each pass here instead of the pass itself.
	if (solid)
		registerVeskNodeForRendering(sceneManager, node, getVeskRegistrationPass(node, EVRP_SOLID));
	if (transparent)
		registerVeskNodeForRendering(sceneManager, node, getVeskRegistrationPass(node, EVRP_TRANSPARENT));
}
