#include "render/CVeskSceneShadowMaps.h"
#include "render/CVeskDriverExtension.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskSceneManager.h"

using namespace irr;

const c8* const CVeskSceneShadowMaps::SIDE_OBJECT_KEY = "render.shadowMaps";

bool CVeskSceneShadowMaps::isReady(video::IVideoDriver* driver)
{
	if (driver->getDriverType() != video::EDT_DIRECT3D9)
		return false;
	// The maps would be drawn and received by programs of Direct3D 9's shading language;
	// this player has none, so the one attempt ends here.
	SetUpAttempted = true;
	return false;
}

bool CVeskSceneShadowMaps::prepareFrame(video::IVideoDriver* driver)
{
	if (isReady(driver))
		return true;
	CVeskDriverExtension* extension = getDriverExtension(driver);
	if (extension && extension->getShadowMapState().Active)
		extension->setShadowMapState(SVeskShadowMapState());
	return false;
}

CVeskSceneShadowMaps* getSceneShadowMaps(scene::ISceneManager* sceneManager)
{
	return static_cast<CVeskSceneShadowMaps*>(getSceneSideObject(sceneManager, CVeskSceneShadowMaps::SIDE_OBJECT_KEY));
}
