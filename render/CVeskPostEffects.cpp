/*
 * Runs one scene's full-screen effects by passing the picture back and forth between render
 * targets 0 and 1, which are found by name and sized to the viewport times a scale. beginFrame
 * makes target 0 the render target for the scene. finishFrame then applies each switched-on effect
 * in enum order and copies the latest image onto the saved viewport. CurrentTarget and
 * CurrentScale always name the image that holds the latest result; each step reads it and writes
 * the other index. Bloom also keeps an unblurred copy in BLOOM_COPY.
 */
#include "render/CVeskPostEffects.h"

#include "render/veskRenderTarget.h"

#include "render/CVeskDriverExtension.h"
#include "render/CVeskPostEffectPrograms.h"
#include "render/veskMaterialRenderers.h"

#include <IVideoDriver.h>

using namespace irr;

namespace
{

// Shared by every scene. Once getPrograms sets it after a failed build, areWanted and beginFrame
// turn effects down for all of them.
bool PostEffectsUnavailable = false;

// Caps on the loops. A blur iteration draws two quads and a bloom iteration draws four, so at most
// 200 and 120 quads.
const s32 BLUR_ITERATIONS_MAX = 100;
const s32 BLOOM_ITERATIONS_MAX = 30;

//! Saves the driver's transformations and fog, and draws with neither until it goes.
class CFullScreenDrawing
{
public:
	// The transforms are read in the initializer list before they are replaced, so the destructor
	// can put them back. With identity matrices the quad's corners at plus and minus one cover the
	// whole target. The fog override keeps the quad from being fogged.
	explicit CFullScreenDrawing(video::IVideoDriver* driver)
		: Driver(driver), View(driver->getTransform(video::ETS_VIEW)), World(driver->getTransform(video::ETS_WORLD)),
		  Projection(driver->getTransform(video::ETS_PROJECTION)), Extension(getDriverExtension(driver)),
		  FogOverride(false), FogEnabled(false)
	{
		Driver->setTransform(video::ETS_VIEW, core::IdentityMatrix);
		Driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
		Driver->setTransform(video::ETS_PROJECTION, core::IdentityMatrix);
		// Without a driver extension, fog is left as the scene set it.
		if (Extension)
		{
			Extension->getFogOverride(FogOverride, FogEnabled);
			Extension->setFogOverride(true, false);
		}
	}

	// Runs when the scoped block in finishFrame ends, before the render target goes back to the
	// screen.
	~CFullScreenDrawing()
	{
		Driver->setTransform(video::ETS_VIEW, View);
		Driver->setTransform(video::ETS_WORLD, World);
		Driver->setTransform(video::ETS_PROJECTION, Projection);
		if (Extension)
			Extension->setFogOverride(FogOverride, FogEnabled);
	}

private:
	video::IVideoDriver* Driver;
	const core::matrix4 View;
	const core::matrix4 World;
	const core::matrix4 Projection;
	CVeskDriverExtension* Extension;
	bool FogOverride;
	bool FogEnabled;
};

} // end anonymous namespace

void setPostEffectsUnavailable(bool unavailable)
{
	PostEffectsUnavailable = unavailable;
}

bool arePostEffectsUnavailable()
{
	return PostEffectsUnavailable;
}

// For example, index 3 gives "postEffectRTT3". findTexture finds the texture again by this name in
// later frames.
core::stringc CVeskPostEffects::getTargetName(u32 index)
{
	return core::stringc("postEffectRTT") + core::stringc(index);
}

CVeskPostEffects::CVeskPostEffects()
	: Driver(0), Effects(0), Programs(0), CurrentTarget(0), CurrentScale(1.f), SceneTarget(0)
{
	// The quad neither tests nor writes depth, and it is not lit or culled. It only copies or
	// filters pixels.
	QuadMaterial.Lighting = false;
	QuadMaterial.ZBuffer = video::ECFN_NEVER;
	QuadMaterial.ZWriteEnable = false;
	QuadMaterial.BackfaceCulling = false;
	const video::SColor neutral(0xFF404040);
	const core::vector3df normal(0, 0, -1);
	// The positions span clip space. V is 1 at the bottom vertices and 0 at the top ones. The
	// indices 0,1,2 and 3,1,2 make the two triangles.
	QuadVertices[0] = video::S3DVertex(core::vector3df(-1, -1, 0), normal, neutral, core::vector2df(0, 1));
	QuadVertices[1] = video::S3DVertex(core::vector3df(1, -1, 0), normal, neutral, core::vector2df(1, 1));
	QuadVertices[2] = video::S3DVertex(core::vector3df(-1, 1, 0), normal, neutral, core::vector2df(0, 0));
	QuadVertices[3] = video::S3DVertex(core::vector3df(1, 1, 0), normal, neutral, core::vector2df(1, 0));
	const u16 indices[6] = { 0, 1, 2, 3, 1, 2 };
	for (u32 i = 0; i < 6; ++i)
		QuadIndices[i] = indices[i];
}

CVeskPostEffects::~CVeskPostEffects()
{
	if (Programs)
		Programs->drop();
}

bool CVeskPostEffects::areWanted(const SVeskSceneSettings::SPostEffects& effects) const
{
	const video::E_DRIVER_TYPE type = Driver->getDriverType();
	return (type == video::EDT_OPENGL || type == video::EDT_DIRECT3D9) && !PostEffectsUnavailable && effects.isAnyEnabled();
}

CVeskPostEffectPrograms* CVeskPostEffects::getPrograms()
{
	if (!Programs)
	{
		Programs = CVeskPostEffectPrograms::get(Driver);
		if (!Programs)
			return 0;
		Programs->grab();
	}
	if (!Programs->build())
		PostEffectsUnavailable = true;
	return Programs;
}

void CVeskPostEffects::setQuadTextureCoordinates()
{
	// Direct3D 9 samples texel corners where OpenGL samples their centres.
	core::vector2df h(0, 0);
	// For example, an 800 by 600 viewport gives an offset of 0.000625 by about 0.000833. A zero
	// size skips the division.
	if (Driver->getDriverType() == video::EDT_DIRECT3D9 && ViewportSize.Width && ViewportSize.Height)
		h = core::vector2df(0.5f / ViewportSize.Width, 0.5f / ViewportSize.Height);
	QuadVertices[0].TCoords = core::vector2df(h.X, 1 + h.Y);
	QuadVertices[1].TCoords = core::vector2df(1 + h.X, 1 + h.Y);
	QuadVertices[2].TCoords = core::vector2df(h.X, h.Y);
	QuadVertices[3].TCoords = core::vector2df(1 + h.X, h.Y);
}

video::ITexture* CVeskPostEffects::getTarget(u32 index, f32 scale)
{
	// For example, 1280 by 720 at scale 0.25 asks for 320 by 180. A size that rounds to zero gives
	// null.
	const core::dimension2du size(u32(ViewportSize.Width * scale), u32(ViewportSize.Height * scale));
	if (!size.Width || !size.Height)
		return 0;
	const core::stringc name = getTargetName(index);
	video::ITexture* target = Driver->findTexture(name);
	// An index asked for at another size than it has, such as after a viewport change or at
	// another scale, is removed and made again.
	if (target && target->getSize() != size)
	{
		Driver->removeTexture(target);
		target = 0;
	}
	if (!target)
		target = Driver->addRenderTargetTexture(size, name, Driver->getColorFormat());
	return target;
}

bool CVeskPostEffects::makeCurrent(video::ITexture* target)
{
	// The viewport covers the whole target. Nothing is cleared, because every quad covers every
	// pixel.
	return target && setVeskRenderTarget(Driver, target, false, false, video::SColor(0),
		core::recti(core::position2di(0, 0), target->getSize()));
}

void CVeskPostEffects::drawQuad(video::ITexture* source, s32 materialType)
{
	QuadMaterial.MaterialType = video::E_MATERIAL_TYPE(materialType);
	QuadMaterial.setTexture(0, source);
	setVeskMaterial(Driver, QuadMaterial);
	Driver->drawIndexedTriangleList(QuadVertices, 4, QuadIndices, 2);
	// The slot is emptied so QuadMaterial holds no target between draws.
	QuadMaterial.setTexture(0, 0);
}

bool CVeskPostEffects::beginFrame(video::IVideoDriver* driver, SVeskSceneSettings& settings, video::SColor clearColor)
{
	// Driver and SceneTarget are set before any early return, so a false answer leaves
	// getSceneTarget null. getPrograms runs only when effects are wanted. The flag is checked
	// again afterwards because a failed build sets it during that call.
	Driver = driver;
	SceneTarget = 0;
	if (!Driver || !areWanted(settings.PostEffects) || !getPrograms() || PostEffectsUnavailable)
		return false;
	SavedViewport = Driver->getViewPort();
	// The size is taken each frame, so the targets follow viewport changes.
	ViewportSize = core::dimension2du(u32(SavedViewport.getWidth()), u32(SavedViewport.getHeight()));
	setQuadTextureCoordinates();
	CurrentTarget = 0;
	CurrentScale = 1.f;
	video::ITexture* target = getTarget(0, 1.f);
	if (!target || !setVeskRenderTarget(Driver, target, true, true, clearColor,
			core::recti(core::position2di(0, 0), target->getSize())))
		return false;
	// Effects is set only on success, and the settings must stay alive until finishFrame uses it.
	Effects = &settings.PostEffects;
	SceneTarget = target;
	return true;
}

void CVeskPostEffects::finishFrame()
{
	if (!SceneTarget)
		return;
	{
		// The scope restores the transforms and fog before the screen comes back. setApplied lets
		// the programs reach this object while the effects draw.
		const CFullScreenDrawing fullScreen(Driver);
		Programs->setApplied(this);
		// The effects run in enum order at full scale. For example, Bloom (0) runs before Blur
		// (3).
		for (u32 i = 0; i < EVPE_COUNT; ++i)
			if (Effects->Enabled[i])
				apply(E_VESK_POST_EFFECT(i), 1.f);
		Programs->setApplied(0);
	}
	// A null target means the screen, with the viewport that beginFrame saved.
	setVeskRenderTarget(Driver, 0, false, false, video::SColor(0), SavedViewport);
	// When no effect drew, CurrentTarget is still 0 and the scene's own image is shown.
	video::ITexture* result = getTarget(u32(CurrentTarget), CurrentScale);
	if (result)
	{
		const CFullScreenDrawing fullScreen(Driver);
		drawQuad(result, video::EMT_SOLID);
	}
	// Clearing SceneTarget makes a second finishFrame, or one without a successful beginFrame, do
	// nothing.
	SceneTarget = 0;
	Effects = 0;
}

void CVeskPostEffects::apply(E_VESK_POST_EFFECT effect, f32 scale)
{
	if (effect == EVPE_BLOOM)
		applyBloom(scale);
	else if (effect == EVPE_BLUR)
		applyBlur(scale);
	else
		applySimple(effect, scale);
}

void CVeskPostEffects::applySimple(E_VESK_POST_EFFECT effect, f32 scale)
{
	const s32 materialType = Programs->getMaterialType(effect);
	// An effect without a material type is skipped and the latest image stays where it was.
	if (materialType < 0)
		return;
	video::ITexture* source = getTarget(u32(CurrentTarget), CurrentScale);
	// For example, a latest image in 0 is written to 1, and the next step reads 1 and writes 0.
	const s32 destinationIndex = 1 - CurrentTarget;
	video::ITexture* destination = getTarget(u32(destinationIndex), scale);
	if (!source || !makeCurrent(destination))
		return;
	// The indices move only after the destination is current, so a failed step keeps the last good
	// image.
	CurrentTarget = destinationIndex;
	CurrentScale = scale;
	drawQuad(source, materialType);
}

void CVeskPostEffects::applyBlur(f32 scale)
{
	// For example, 0 or a negative count gives one iteration, and 250 gives 100.
	const s32 iterations = core::clamp(Effects->BlurIterations, 1, BLUR_ITERATIONS_MAX);
	for (s32 i = 0; i < iterations; ++i)
	{
		applySimple(EVPE_BLUR_HORIZONTAL, scale);
		applySimple(EVPE_BLUR_VERTICAL, scale);
	}
}

void CVeskPostEffects::applyBloom(f32 scale)
{
	// The picture at scale is copied into BLOOM_COPY first. The bright parts are then extracted
	// and blurred in the ping-pong targets, and the glow is added onto the copy.
	video::ITexture* original = getTarget(BLOOM_COPY, scale);
	video::ITexture* source = getTarget(u32(CurrentTarget), CurrentScale);
	if (!source || !makeCurrent(original))
		return;
	drawQuad(source, video::EMT_SOLID);

	// The clamped threshold is written into the settings the LIGHT_TRESHOLD program reads. For
	// example, 0 becomes 0.1.
	Effects->LightTreshold = core::clamp(Effects->BloomTreshold, 0.1f, 1.f);
	applySimple(EVPE_LIGHT_TRESHOLD, scale);
	const s32 iterations = core::clamp(Effects->BloomBlurIterations, 1, BLOOM_ITERATIONS_MAX);
	for (s32 i = 0; i < iterations; ++i)
	{
		// Each iteration blurs at quarter size and then at full size. For example, 1280 by 720
		// goes to 320 by 180 and back.
		applySimple(EVPE_BLUR_HORIZONTAL, 0.25f);
		applySimple(EVPE_BLUR_VERTICAL, 0.25f);
		applySimple(EVPE_BLUR_HORIZONTAL, 1.f);
		applySimple(EVPE_BLUR_VERTICAL, 1.f);
	}

	video::ITexture* glow = getTarget(u32(CurrentTarget), CurrentScale);
	if (!glow || !makeCurrent(original))
		return;
	// Additive blending puts the glow over the unblurred copy, so BLOOM_COPY now holds the result.
	drawQuad(glow, video::EMT_TRANSPARENT_ADD_COLOR);
	// When the latest image is not at full size, the result goes to the other index at scale.
	// CurrentTarget and CurrentScale then name the image that is written.
	if (!core::equals(CurrentScale, 1.f, 1e-6f))
	{
		CurrentTarget = 1 - CurrentTarget;
		CurrentScale = scale;
	}
	// Copying the result back into the ping-pong targets lets later effects and finishFrame find
	// it there.
	if (makeCurrent(getTarget(u32(CurrentTarget), CurrentScale)))
		drawQuad(original, video::EMT_SOLID);
}
