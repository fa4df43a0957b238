#ifndef HX_C_VESK_SCENE_SHADOW_MAPS_H
#define HX_C_VESK_SCENE_SHADOW_MAPS_H

#include "render/IVeskSideObject.h"

#include <irrTypes.h>

namespace irr
{
namespace scene
{
class ISceneManager;
}
namespace video
{
class IVideoDriver;
}
}

//! A scene's real-time shadow maps. Shadow maps need shader programs in the shading language of
//! Direct3D 9, which this player does not have: with every other driver the check made each
//! frame answers no at once and nothing is stored; with Direct3D 9 the set-up is attempted once
//! and fails. Either way no render target is made, the driver's shadow-map state stays
//! inactive and the scene is drawn as if shadows were off.
class CVeskSceneShadowMaps : public IVeskSideObject
{
public:
	//! The key of the scene extension's side objects that it is held under.
	static const irr::c8* const SIDE_OBJECT_KEY;

	CVeskSceneShadowMaps() : SetUpAttempted(false) {}

	//! Whether this frame's shadow maps can be drawn with driver; makes sure the driver's
	//! shadow-map state is inactive when they cannot.
	bool prepareFrame(irr::video::IVideoDriver* driver);

	bool wasSetUpAttempted() const { return SetUpAttempted; }

private:
	bool isReady(irr::video::IVideoDriver* driver);

	bool SetUpAttempted;
};

//! The shadow maps of a scene manager made by createVeskSceneManager, or null.
CVeskSceneShadowMaps* getSceneShadowMaps(irr::scene::ISceneManager* sceneManager);

#endif
