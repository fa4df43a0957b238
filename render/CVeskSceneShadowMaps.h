#ifndef HX_C_VESK_SCENE_SHADOW_MAPS_H
#define HX_C_VESK_SCENE_SHADOW_MAPS_H

#include "render/IVeskSideObject.h"
#include "render/SVeskSceneSettings.h"
#include "render/SVeskShadowMapState.h"

#include <aabbox3d.h>
#include <irrArray.h>
#include <irrTypes.h>

class IVeskShadowMapCaster;
class CVeskShadowMapPrograms;

namespace irr
{
namespace scene
{
class ICameraSceneNode;
class ILightSceneNode;
class ISceneManager;
class ISceneNode;
}
namespace video
{
class ITexture;
class IVideoDriver;
}
}

//! A scene's real-time shadows. While the scene's nodes register for a frame that wants shadows,
//! the nodes that can cast are collected (also those outside the view, whose shadows may fall
//! into it). Before the frame's passes, the casters are drawn as the first shadow-casting light
//! sees them into the driver's two maps: the near map holds the part of the view nearer than the
//! detail factor's share of its depth, the far map the rest. The driver's shadow-map state then
//! makes the receivers of that frame take their shadows from the maps; afterwards it is
//! inactive again. Without a light that casts shadows, or with a driver that cannot draw the
//! maps, the frame is drawn as if shadows were off.
class CVeskSceneShadowMaps : public IVeskSideObject
{
public:
	//! The key of the scene extension's side objects that it is held under.
	static const irr::c8* const SIDE_OBJECT_KEY;

	CVeskSceneShadowMaps();
	~CVeskSceneShadowMaps() override;

	//! Starts collecting the casters of the frame about to register.
	void beginCollecting() { Collecting = true; }
	bool isCollecting() const { return Collecting; }
	//! Holds node as a caster of this frame when it can cast and was not collected last.
	void collect(irr::scene::ISceneNode* node);

	//! Draws the collected casters into the maps and makes the driver's shadow-map state
	//! active; sceneTarget and viewport are where the scene is drawn, restored afterwards.
	//! Answers whether the receivers of this frame take shadows.
	bool drawMaps(irr::video::IVideoDriver* driver, const SVeskSceneSettings::SShadows& settings,
		irr::scene::ICameraSceneNode* camera, irr::scene::ILightSceneNode* light, irr::video::ITexture* sceneTarget);
	//! Makes the maps of this scene's last drawn frame active again, for a redraw of it from
	//! another camera or into a texture; false when it drew none.
	bool reuseMaps(irr::video::IVideoDriver* driver);
	//! Ends the shadows of a frame: the driver's state inactive, the casters let go of.
	void finishFrame(irr::video::IVideoDriver* driver);

	//! Whether the maps were ever drawn for this scene.
	bool wasSetUpAttempted() const { return SetUpAttempted; }
	//! Casters drawn into each map in the last frame with shadows.
	irr::u32 getCastersDrawn(irr::u32 map) const { return CastersDrawn[map]; }

	void onSceneManagerGone() override;

private:
	struct SCaster
	{
		irr::scene::ISceneNode* Node;
		IVeskShadowMapCaster* Caster;
	};

	//! The light's view and projection for one part of the view, given by its eight corners.
	void fitLight(SVeskShadowMapState& state, irr::u32 map, const irr::core::vector3df* corners,
		irr::scene::ILightSceneNode* light) const;
	void drawCasters(irr::video::IVideoDriver* driver, CVeskShadowMapPrograms* programs, irr::u32 map,
		const SVeskShadowMapState& state);
	void letGoOfCasters();

	bool Collecting;
	bool SetUpAttempted;
	bool LastMapsValid;
	irr::core::array<SCaster> Casters;
	SVeskShadowMapState LastState;
	irr::u32 CastersDrawn[2];
};

//! The shadow maps of a scene manager made by createVeskSceneManager, or null.
CVeskSceneShadowMaps* getSceneShadowMaps(irr::scene::ISceneManager* sceneManager);

#endif
