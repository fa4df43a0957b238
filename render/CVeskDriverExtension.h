#ifndef HX_C_VESK_DRIVER_EXTENSION_H
#define HX_C_VESK_DRIVER_EXTENSION_H

#include "render/CVeskSideObjects.h"
#include "render/SVeskShadowMapState.h"

#include <ILogger.h>
#include <IReferenceCounted.h>
#include <ITimer.h>
#include <IVideoDriver.h>
#include <SMaterial.h>
#include <matrix4.h>
#include <rect.h>

class ICustomShadowMapMaterialMapper;

//! The program's state beside the video driver: the scene's fog switch that overrides every
//! material's fog flag, the wind that moving grass follows, the shadow-receiving switch with the
//! shadow maps' state, and the one place where program nodes set their materials.
//! While the shadow maps are active, a material that receives shadows is drawn with the
//! receiving type its mapper names, the maps bound behind its own textures.
//!
//! Documents and scripts see the engine's material type numbers. setMaterial maps the types
//! that draw "4 × texture × colour" (solid, additive, alpha channel, alpha reference and
//! one-texture blend) to the program's brightening renderers registered behind the stock
//! ones, so a stored material keeps its type and still draws brightened. A two-texture blend
//! drawn without fog is mapped to its program without fog.
class CVeskDriverExtension : public virtual irr::IReferenceCounted
{
public:
	explicit CVeskDriverExtension(irr::video::IVideoDriver* driver);

	//! Sets a node's material on the driver, with fog override and brightening applied. The
	//! material is adapted for the call and is as it was when the call returns.
	void setMaterial(irr::video::SMaterial& material);

	//! The material as the driver is given it by setMaterial.
	irr::video::SMaterial makeDriverMaterial(const irr::video::SMaterial& material) const;

	void setFogOverride(bool fogOverride, bool fogEnabled);
	void getFogOverride(bool& fogOverride, bool& fogEnabled) const;

	void setWind(irr::f32 speed, irr::f32 strength);
	irr::f32 getWindSpeed() const { return WindSpeed; }
	irr::f32 getWindStrength() const { return WindStrength; }

	//! Whether what is drawn now receives real-time shadows.
	void setReceivesShadows(bool receives) { ReceivesShadows = receives; }
	bool getReceivesShadows() const { return ReceivesShadows; }

	//! The shadow maps that receivers of this frame take their shadows from; the scene's shadow
	//! maps fill it for the frame they draw.
	void setShadowMapState(const SVeskShadowMapState& state) { ShadowMapState = state; }
	const SVeskShadowMapState& getShadowMapState() const { return ShadowMapState; }

	//! Which material type a receiver is drawn with; not held (null for none).
	void setShadowMapMaterialMapper(ICustomShadowMapMaterialMapper* mapper) { ShadowMapMaterialMapper = mapper; }
	ICustomShadowMapMaterialMapper* getShadowMapMaterialMapper() const { return ShadowMapMaterialMapper; }

	//! Tells which brightening renderer stands for a stock type (-1 when it has none).
	void setBrighteningRenderer(irr::video::E_MATERIAL_TYPE stockType, irr::s32 renderer);
	irr::s32 getBrighteningRenderer(irr::s32 materialType) const;

	//! The renderer that stands for the two-texture blend when the material is drawn without
	//! fog (-1 when it has none).
	void setUnfoggedTwoTextureBlend(irr::s32 renderer) { UnfoggedTwoTextureBlend = renderer; }

	//! The transformation of 2D drawing while the scene's 2D pass is drawn (a scaled or shifted
	//! viewport); null for none. The matrix is copied.
	void set2DTransformation(const irr::core::matrix4* transformation);
	const irr::core::matrix4* get2DTransformation() const { return Has2DTransformation ? &Transformation2D : 0; }

	//! Where a screen rectangle lands under the 2D transformation: the bounds of its
	//! transformed corners. Unchanged when there is none.
	irr::core::recti transform2DRectangle(const irr::core::recti& rectangle) const;

	irr::video::IVideoDriver* getDriver() const { return Driver; }

	//! The device's clock and log, for what draws with the driver; not held (they live as long
	//! as the device).
	void setTimerAndLogger(irr::ITimer* timer, irr::ILogger* logger)
	{
		Timer = timer;
		Logger = logger;
	}
	irr::ITimer* getTimer() const { return Timer; }
	irr::ILogger* getLogger() const { return Logger; }

	//! What folders keep once per driver (the shader programs they build, the fonts), held as
	//! long as the driver lives; see getDriverSideObject. The objects go while the driver ends,
	//! before it removes its textures; they are never told of frames or scene managers.
	CVeskSideObjects& getSideObjects() { return SideObjects; }

private:
	enum { STOCK_TYPE_COUNT = 24 };

	void adaptForDriver(irr::video::SMaterial& material) const;
	//! Gives a receiver its receiving type and the shadow maps, when the maps are active.
	void receiveShadows(irr::video::SMaterial& material, irr::s32 storedType) const;

	irr::video::IVideoDriver* Driver;
	irr::ITimer* Timer;
	irr::ILogger* Logger;
	irr::s32 BrighteningRenderers[STOCK_TYPE_COUNT];
	irr::s32 UnfoggedTwoTextureBlend;
	irr::f32 WindSpeed;
	irr::f32 WindStrength;
	bool FogOverride;
	bool FogEnabled;
	bool ReceivesShadows;
	SVeskShadowMapState ShadowMapState;
	ICustomShadowMapMaterialMapper* ShadowMapMaterialMapper;
	bool Has2DTransformation;
	irr::core::matrix4 Transformation2D;
	CVeskSideObjects SideObjects;
};

#endif
