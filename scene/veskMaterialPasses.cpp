#include "scene/veskMaterialPasses.h"

#include "render/veskRenderPass.h"
#include "scene/veskBehaviours.h"

#include <IMaterialRenderer.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

using namespace irr;

bool isVeskTransparentMaterial(scene::ISceneManager* sceneManager, const video::SMaterial& material)
{
	video::IVideoDriver* driver = sceneManager ? sceneManager->getVideoDriver() : 0;
	video::IMaterialRenderer* renderer = driver ? driver->getMaterialRenderer(material.MaterialType) : 0;
	return renderer && renderer->isTransparent();
}

void registerForMaterialPasses(scene::ISceneNode* node, u32 count,
	const std::function<const video::SMaterial*(u32)>& materialAt)
{
	scene::ISceneManager* sceneManager = node->getSceneManager();
	bool solid = false;
	bool transparent = false;
	for (u32 i = 0; i < count && !(solid && transparent); ++i)
	{
		const video::SMaterial* material = materialAt(i);
		if (material && isVeskTransparentMaterial(sceneManager, *material))
			transparent = true;
		else
			solid = true;
	}
	if (solid)
		registerVeskNodeForRendering(sceneManager, node, getVeskRegistrationPass(node, EVRP_SOLID));
	if (transparent)
		registerVeskNodeForRendering(sceneManager, node, getVeskRegistrationPass(node, EVRP_TRANSPARENT));
}
