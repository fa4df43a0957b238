#ifndef HX_C_VESK_SCENE_MANAGER_EXTENSION_H
#define HX_C_VESK_SCENE_MANAGER_EXTENSION_H

#include "render/CVeskAnimationPass.h"
#include "render/CVeskPostEffects.h"
#include "render/CVeskSideObjects.h"
#include "render/SVeskSceneSettings.h"
#include "render/SVeskView.h"

#include <IReferenceCounted.h>
#include <SColor.h>
#include <irrArray.h>
#include <matrix4.h>
#include <vector3d.h>

class CVeskSceneShadowMaps;
class ISceneDrawCallbacks;

namespace irr
{
class ILogger;
struct SEvent;
namespace io
{
class IAttributes;
struct SAttributeReadWriteOptions;
}
namespace scene
{
class ILightSceneNode;
class ISceneManager;
class ISceneNode;
class ISceneNodeAnimator;
}
namespace video
{
class ITexture;
class IVideoDriver;
}
}

//! What the program adds to one scene manager: the scene's settings, their attribute
//! exchange on behalf of the root node, the program's render passes and the frame drawing
//! over them, and the side objects that folders above keep per scene. It lives exactly as long as its scene manager and holds no reference to it.
class CVeskSceneManagerExtension : public virtual irr::IReferenceCounted
{
public:
	//! logger (held; may be null) receives what the attribute exchange refuses.
	explicit CVeskSceneManagerExtension(irr::scene::ISceneManager* sceneManager, irr::ILogger* logger = 0);
	~CVeskSceneManagerExtension() override;

	//! The scene manager this extension belongs to; null once that manager is gone.
	irr::scene::ISceneManager* getSceneManager() const { return SceneManager; }
	//! Called while the scene manager is destroyed.
	void detachFromSceneManager();

	//! The scene's settings, read by the frame drawing and changed in place by documents,
	//! the attribute exchange and the program.
	SVeskSceneSettings& getSettings() { return Settings; }
	const SVeskSceneSettings& getSettings() const { return Settings; }

	//! Flags of SAttributeReadWriteOptions beyond the engine's, understood by serializeAttributes.
	enum
	{
		//! "Id" and "Name" of the root node come first.
		ATTRIBUTES_WITH_ID_AND_NAME = 8,
		//! With the editor flag: only the post effects.
		ATTRIBUTES_POST_EFFECTS_ONLY = 16
	};

	//! The settings as the root node's attributes. The engine's root is the scene manager
	//! itself, whose own attribute exchange knows none of them, so callers that treat the
	//! root as a node come here instead.
	void serializeAttributes(irr::io::IAttributes* out, irr::io::SAttributeReadWriteOptions* options = 0) const;
	void deserializeAttributes(irr::io::IAttributes* in, irr::io::SAttributeReadWriteOptions* options = 0);

	//! Registers node for one of the program's passes (E_VESK_RENDER_PASS) of the frame being
	//! drawn. False when the pass is unknown, or when the node lies outside the view.
	bool registerNodeForRendering(irr::scene::ISceneNode* node, irr::u32 pass);
	//! The pass being drawn; late passes report the normal pass they stand for, and EVRP_NONE
	//! is reported outside drawAll.
	irr::u32 getCurrentRenderPass() const { return CurrentPass; }

	//! Animates the node tree with the given time, registers every visible node and draws the
	//! passes. callbacks (may be null) are handed to drawRegisteredNodes; transformation2D (may
	//! be null) is the driver's 2D transformation while the 2D pass is drawn.
	void drawAll(irr::u32 timeMs, ISceneDrawCallbacks* callbacks = 0, const irr::core::matrix4* transformation2D = 0);

	//! Draws the frame being drawn once more, from the camera active now and into the render
	//! target and viewport set now: registers every visible node and draws the 3D nodes and
	//! the 2D overlays as asked, but animates nothing and counts no frame, so behaviours run
	//! once a frame however often it is drawn.
	void redrawFrame(bool nodes3D, bool overlays);

	//! Draws the frame being drawn anew on the screen through each view in turn (a split screen,
	//! or the screen again after a picture drawn into a texture), each as redrawFrame draws it and
	//! on a cleared depth buffer; the scene's post effects then process the views together, and
	//! the overlays are drawn over the whole viewport set when this is called. clearColor is what
	//! the caller cleared the screen to; the effects' image is cleared to it as well. The last
	//! view's camera stays active.
	void redrawScreen(const SVeskView* views, irr::u32 count, irr::video::SColor clearColor);

	//! Draws what was registered in the current frame from the camera pass to the late passes,
	//! without registering anew and without emptying the lists, so that it can be called again
	//! from a pass of the same frame (a reflection drawn from the pre-pass).
	void drawRegisteredNodes(ISceneDrawCallbacks* callbacks);

	//! The time given to the first drawAll; 0 before it.
	irr::u32 getFirstDrawTime() const { return FirstDrawTime; }

	//! The number of the frame this scene draws or drew last, counted over the frames of every
	//! scene; 0 before its first. A behaviour that finds numbers missing since it last ran was
	//! away meanwhile: hidden, not the active camera, or in a scene that was not drawn.
	irr::u32 getFrameNumber() const { return FrameNumber; }

	//! What folders above keep beside this scene manager (its run-time state, its event list).
	//! They are told after every drawAll and when the manager goes.
	CVeskSideObjects& getSideObjects() { return SideObjects; }

	//! The image this scene is drawn into while its post effects run in the current frame, so
	//! that a node drawing into a texture of its own can go back to it; null while the scene
	//! is drawn to the screen.
	irr::video::ITexture* getSceneRenderTarget() const { return PostEffects.getSceneTarget(); }


private:
	//! Post effects and new shadow maps belong to the frame's own picture, not to a redraw into a
	//! part of the screen or into a texture.
	void drawFrameContents(ISceneDrawCallbacks* callbacks, const irr::core::matrix4* transformation2D, bool nodes3D,
		bool overlays, bool ownPicture);
	//! The nearest registered light that casts shadows, or null.
	irr::scene::ILightSceneNode* findShadowCastingLight();

	//! The scene's fog and wind, handed to the driver before anything is drawn.
	void applyFogAndWind(irr::video::IVideoDriver* driver);

	struct SSolidEntry
	{
		irr::scene::ISceneNode* Node;
		const irr::video::ITexture* Texture;
		bool operator<(const SSolidEntry& other) const { return Texture < other.Texture; }
	};
	struct SDistanceEntry
	{
		irr::scene::ISceneNode* Node;
		irr::f64 Distance;
	};
	struct SNearestFirst
	{
		bool operator()(const SDistanceEntry& a, const SDistanceEntry& b) const { return a.Distance < b.Distance; }
	};
	struct SFarthestFirst
	{
		bool operator()(const SDistanceEntry& a, const SDistanceEntry& b) const { return a.Distance > b.Distance; }
	};

	void readPostEffectAttributes(irr::io::IAttributes* in);
	void resetRootTransformation();

	bool isTransparent(irr::scene::ISceneNode* node) const;
	void addSolid(irr::core::array<SSolidEntry>& list, irr::scene::ISceneNode* node);
	void addByDistance(irr::core::array<SDistanceEntry>& list, irr::scene::ISceneNode* node);
	void drawSolid(irr::core::array<SSolidEntry>& list, irr::u32 reportedPass);
	void drawTransparent(irr::core::array<SDistanceEntry>& list, irr::u32 reportedPass);
	void drawLights();
	void drawInOrder(irr::core::array<irr::scene::ISceneNode*>& list, irr::u32 reportedPass);
	void drawLatePasses();
	void clearRenderLists();
	void drawShadowVolumes();
	void writeRegistrationStatistics();

	irr::scene::ISceneManager* SceneManager;
	irr::ILogger* Logger;

	SVeskSceneSettings Settings;

	irr::u32 CurrentPass;
	bool FirstDrawTaken;
	irr::u32 FirstDrawTime;
	irr::u32 FrameNumber;
	// Counted here and written to the manager's parameters once per frame: a named parameter
	// write per registration costs more than the registration itself.
	irr::s32 RegistrationCalls;
	irr::s32 RegistrationsCulled;
	irr::core::vector3df CameraPosition;
	irr::core::array<irr::scene::ISceneNode*> PrePassList;
	irr::core::array<irr::scene::ISceneNode*> CameraList;
	irr::core::array<SDistanceEntry> LightList;
	irr::core::array<irr::scene::ISceneNode*> SkyBoxList;
	irr::core::array<SSolidEntry> SolidList;
	irr::core::array<irr::scene::ISceneNode*> ShadowList;
	irr::core::array<SDistanceEntry> TransparentList;
	irr::core::array<SSolidEntry> LateSolidList;
	irr::core::array<SDistanceEntry> LateTransparentList;
	irr::core::array<irr::scene::ISceneNode*> OverlayList;
	CVeskAnimationPass AnimationPass;
	CVeskSideObjects SideObjects;
	//! Held by SideObjects.
	CVeskSceneShadowMaps* ShadowMaps;
	CVeskPostEffects PostEffects;
};

#endif
