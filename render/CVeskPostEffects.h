#ifndef HX_C_VESK_POST_EFFECTS_H
#define HX_C_VESK_POST_EFFECTS_H

#include "render/SVeskSceneSettings.h"

#include <S3DVertex.h>
#include <SMaterial.h>
#include <dimension2d.h>
#include <matrix4.h>
#include <rect.h>

namespace irr
{
namespace video
{
class ITexture;
class IVideoDriver;
}
}

class CVeskPostEffectPrograms;

//! No scene uses post effects any more: set when an effect program cannot be built, and by
//! the player when the published executable asks for none. For the whole process.
void setPostEffectsUnavailable(bool unavailable);
bool arePostEffectsUnavailable();

//! One scene's full-screen effects. While any is switched on, the scene is drawn into an
//! off-screen image that the effects then process in turn, each drawing a full-screen quad
//! from one image into the other; the result goes to the screen before the 2D pass, so
//! overlays are never processed. The driver's programs are built in the first frame of any
//! scene that wants them.
class CVeskPostEffects
{
public:
	//! The name of render target index, shared by every scene of a driver.
	static irr::core::stringc getTargetName(irr::u32 index);

	CVeskPostEffects();
	~CVeskPostEffects();

	//! Before the scene is drawn: when effects are wanted, makes the scene's image the render
	//! target, cleared to clearColor. True when the effects run in this frame; the settings must
	//! then stay alive until finishFrame.
	bool beginFrame(irr::video::IVideoDriver* driver, SVeskSceneSettings& settings, irr::video::SColor clearColor);

	//! After the scene of a frame for which beginFrame answered true: applies the switched-on
	//! effects and draws the result to the screen, as the render target and viewport were.
	void finishFrame();

	//! The image the scene is being drawn into, while beginFrame's frame lasts; else null.
	irr::video::ITexture* getSceneTarget() const { return SceneTarget; }

	//! What the effect programs read while effects run; null outside a frame.
	const SVeskSceneSettings::SPostEffects* getEffectSettings() const { return Effects; }
	const irr::core::dimension2du& getViewportSize() const { return ViewportSize; }
	irr::f32 getCurrentScale() const { return CurrentScale; }

private:
	enum { TARGET_COUNT = 4, BLOOM_COPY = 3 };

	bool areWanted(const SVeskSceneSettings::SPostEffects& effects) const;
	//! The driver's programs, built; null when effects cannot run on this driver.
	CVeskPostEffectPrograms* getPrograms();
	void setQuadTextureCoordinates();
	//! The render target index, made or remade at the viewport's size times scale; null when
	//! it cannot be made.
	irr::video::ITexture* getTarget(irr::u32 index, irr::f32 scale);
	bool makeCurrent(irr::video::ITexture* target);
	void drawQuad(irr::video::ITexture* source, irr::s32 materialType);
	void apply(E_VESK_POST_EFFECT effect, irr::f32 scale);
	void applySimple(E_VESK_POST_EFFECT effect, irr::f32 scale);
	void applyBlur(irr::f32 scale);
	void applyBloom(irr::f32 scale);

	irr::video::IVideoDriver* Driver;
	SVeskSceneSettings::SPostEffects* Effects;
	//! Held; null until the first frame that wants effects, and for a driver without programs.
	CVeskPostEffectPrograms* Programs;
	irr::video::S3DVertex QuadVertices[4];
	irr::u16 QuadIndices[6];
	irr::video::SMaterial QuadMaterial;
	irr::core::dimension2du ViewportSize;
	irr::core::recti SavedViewport;
	irr::s32 CurrentTarget;
	irr::f32 CurrentScale;
	irr::video::ITexture* SceneTarget;
};

#endif
