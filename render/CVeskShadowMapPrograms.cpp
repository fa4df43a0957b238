/*
 * Builds the GLSL material types that draw shadow casters into two float render-target maps, and
 * the types that let solid, alpha-tested and two-texture-blend materials receive shadows; it is
 * also the shader callback for all of them. build runs buildEverything only on its first call and
 * keeps the outcome; on failure it logs a warning and shadows stay off. For each material,
 * OnSetMaterial records its first texture and fog flag, then OnSetConstants uses the program's
 * userData to choose caster or receiver constants. Both read matrices and depth scales from the
 * driver extension's shadow-map state, and casters use the map chosen by CastingInto.
 */
#include "render/CVeskShadowMapPrograms.h"

#include "render/CVeskDriverExtension.h"
#include "render/CVeskMovingGrassShaderCallback.h"
#include "render/veskDriverSideObjects.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskShadowMapPrograms.h"

#include <IAttributes.h>
#include <IGPUProgrammingServices.h>
#include <ILogger.h>
#include <IMaterialRendererServices.h>
#include <ITexture.h>

using namespace irr;

namespace
{

const c8* const SIDE_OBJECT_KEY = "render.shadowMapPrograms";

const c8* const SHADOW_MAP_NAMES[2] = { "#shadowBuffer1", "#shadowBuffer2" };
// The near part of the view gets the larger map, 2048 texels square, and the far part gets 1024.
const u32 SHADOW_MAP_SIZES[2] = { 2048, 1024 };

//! Texture layers of a receiver: its own first two, then the maps.
const s32 FIRST_SHADOW_MAP_LAYER = 2;

struct SProgramSource
{
	const char* VertexShader;
	const char* PixelShader;
	video::E_MATERIAL_TYPE BaseType;
};

// Each entry's index is its MaterialTypes slot and the userData its callback receives, so the
// order must follow the EP_ enumeration. Casters come before receivers, which OnSetConstants
// relies on. A null vertex shader gives the receivers no vertex program.
const SProgramSource PROGRAM_SOURCES[] = {
	{ VESK_SHADOW_CASTER_VERTEX_SHADER, VESK_SHADOW_CASTER_PIXEL_SHADER, video::EMT_SOLID },
	{ VESK_SHADOW_CASTER_VERTEX_SHADER, VESK_SHADOW_ALPHA_TESTED_CASTER_PIXEL_SHADER, video::EMT_SOLID },
	{ VESK_SHADOW_GRASS_CASTER_VERTEX_SHADER, VESK_SHADOW_ALPHA_TESTED_CASTER_PIXEL_SHADER, video::EMT_SOLID },
	{ 0, VESK_SHADOW_RECEIVING_SOLID_PIXEL_SHADER, video::EMT_SOLID },
	{ 0, VESK_SHADOW_RECEIVING_ALPHA_TESTED_PIXEL_SHADER, video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF },
	{ 0, VESK_SHADOW_RECEIVING_TWO_TEXTURE_BLEND_PIXEL_SHADER, video::EMT_SOLID },
};

void setFloats(video::IMaterialRendererServices* services, const c8* name, const f32* values, int count)
{
	services->setPixelShaderConstant(name, values, count);
}

// The layer goes in as an integer constant, the way a sampler uniform is set.
void setSampler(video::IMaterialRendererServices* services, const c8* name, s32 layer)
{
	services->setPixelShaderConstant(name, &layer, 1);
}

// Makes one of the three caster materials handed to renderToShadowMap, turning off fixed-function
// lighting and fog for it.
void setCasterMaterial(video::SMaterial& material, s32 type)
{
	material.MaterialType = video::E_MATERIAL_TYPE(type);
	material.Lighting = false;
	material.FogEnable = false;
	// A caster seen edge-on or from behind still hides the light.
	material.BackfaceCulling = false;
}

} // end anonymous namespace

CVeskShadowMapPrograms* CVeskShadowMapPrograms::get(video::IVideoDriver* driver)
{
	return getDriverSideObject<CVeskShadowMapPrograms>(driver, SIDE_OBJECT_KEY);
}

// A MaterialTypes slot stays -1 until it is built, which matches the not-found answer of
// getShadowReceivingMaterialType.
CVeskShadowMapPrograms::CVeskShadowMapPrograms(video::IVideoDriver* driver)
	: Driver(driver), Attempted(false), Built(false), CastingInto(0), Textured(false), Fogged(false)
{
	for (s32 i = 0; i < EP_COUNT; ++i)
		MaterialTypes[i] = -1;
	ShadowMaps[0] = ShadowMaps[1] = 0;
}

bool CVeskShadowMapPrograms::build()
{
	// Later calls return the first outcome and do not retry a failed build.
	if (Attempted)
		return Built;
	Attempted = true;
	const c8* failure = buildEverything();
	Built = !failure;
	CVeskDriverExtension* extension = getDriverExtension(Driver);
	if (failure && extension && extension->getLogger())
		extension->getLogger()->log("Real-time shadows are off with this driver", failure, ELL_WARNING);
	return Built;
}

const c8* CVeskShadowMapPrograms::buildEverything()
{
	video::IGPUProgrammingServices* gpu = Driver->getGPUProgrammingServices();
	if (!gpu || !Driver->queryFeature(video::EVDF_ARB_GLSL))
		return "the driver has no GLSL programs";
	if (!Driver->queryFeature(video::EVDF_RENDER_TO_TARGET) || !Driver->queryFeature(video::EVDF_FRAMEBUFFER_OBJECT))
		return "the driver cannot draw into textures";
	// Receivers use layers 0 and 1 for their own textures and 2 and 3 for the maps, so at least
	// four units are needed. A driver reporting 4 passes, since 4 is greater than 3.
	if (Driver->getDriverAttributes().getAttributeAsInt("MaxTextures") <= FIRST_SHADOW_MAP_LAYER + 1)
		return "the driver has too few texture units";
	for (u32 i = 0; i < 2; ++i)
	{
		// An existing texture of that name is reused rather than added again, but it must still be
		// R32F.
		ShadowMaps[i] = Driver->findTexture(SHADOW_MAP_NAMES[i]);
		if (!ShadowMaps[i])
			ShadowMaps[i] = Driver->addRenderTargetTexture(core::dimension2du(SHADOW_MAP_SIZES[i], SHADOW_MAP_SIZES[i]),
				SHADOW_MAP_NAMES[i], video::ECF_R32F);
		if (!ShadowMaps[i] || ShadowMaps[i]->getColorFormat() != video::ECF_R32F)
			return "the driver has no float render targets";
	}
	for (s32 i = 0; i < EP_COUNT; ++i)
	{
		const SProgramSource& source = PROGRAM_SOURCES[i];
		// The index i becomes the userData that OnSetConstants sees for this program.
		MaterialTypes[i] = gpu->addHighLevelShaderMaterial(source.VertexShader, "main", video::EVST_VS_1_1, source.PixelShader,
			"main", video::EPST_PS_1_1, this, source.BaseType, i);
		if (MaterialTypes[i] < 0)
			return "a shadow program could not be built";
	}
	setCasterMaterial(CasterMaterials.Plain, MaterialTypes[EP_PLAIN_CASTER]);
	setCasterMaterial(CasterMaterials.AlphaTested, MaterialTypes[EP_ALPHA_TESTED_CASTER]);
	setCasterMaterial(CasterMaterials.MovingGrass, MaterialTypes[EP_GRASS_CASTER]);
	return 0;
}

// Before build, or for any other base type, the answer is -1.
s32 CVeskShadowMapPrograms::getShadowReceivingMaterialType(s32 materialType) const
{
	switch (materialType)
	{
	case video::EMT_SOLID:
		return MaterialTypes[EP_SOLID_RECEIVER];
	case video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF:
		return MaterialTypes[EP_ALPHA_TESTED_RECEIVER];
	case EVMT_VERTEX_ALPHA_TWO_TEXTURE_BLEND:
		return MaterialTypes[EP_TWO_TEXTURE_BLEND_RECEIVER];
	default:
		return -1;
	}
}

void CVeskShadowMapPrograms::OnSetMaterial(const video::SMaterial& material)
{
	// Receivers get this as "Textured", so an untextured material can be told apart.
	Textured = material.getTexture(0) != 0;
	// The material as the driver is given it: its fog flag already follows the scene's switch.
	Fogged = material.FogEnable;
}

void CVeskShadowMapPrograms::OnSetConstants(video::IMaterialRendererServices* services, s32 userData)
{
	// Every index below EP_SOLID_RECEIVER is a caster program.
	if (userData < EP_SOLID_RECEIVER)
		setCasterConstants(services, userData);
	else
		setReceiverConstants(services, userData);
}

void CVeskShadowMapPrograms::setCasterConstants(video::IMaterialRendererServices* services, s32 program)
{
	const CVeskDriverExtension* extension = getDriverExtension(Driver);
	if (!extension)
		return;
	const SVeskShadowMapState& state = extension->getShadowMapState();
	// CastingInto picks the map being drawn. Its matrix and depth scale must be in the state
	// before the casters draw, which is why drawMaps sets the state first.
	services->setVertexShaderConstant("LightViewProjection", state.LightViewProjection[CastingInto].pointer(), 16);
	services->setVertexShaderConstant("World", Driver->getTransform(video::ETS_WORLD).pointer(), 16);
	// The depth scale is (1, 0) for a directional light. For a point light it is (0, 1/far): with
	// far 200, depth 100 is written as 0.5.
	services->setVertexShaderConstant("DepthScale", &state.DepthScale[CastingInto].X, 2);
	if (program != EP_PLAIN_CASTER)
		setSampler(services, "Texture0", 0);
	if (program == EP_GRASS_CASTER)
	{
		// Without a timer, the grass is moved as at time 0.
		const u32 time = extension->getTimer() ? extension->getTimer()->getTime() : 0;
		const f32 movement = CVeskMovingGrassShaderCallback::computeGrassMovement(time, extension->getWindSpeed());
		const f32 strength = extension->getWindStrength();
		services->setVertexShaderConstant("grassMovement", &movement, 1);
		services->setVertexShaderConstant("windStrength", &strength, 1);
	}
}

void CVeskShadowMapPrograms::setReceiverConstants(video::IMaterialRendererServices* services, s32 program)
{
	const CVeskDriverExtension* extension = getDriverExtension(Driver);
	if (!extension)
		return;
	const SVeskShadowMapState& state = extension->getShadowMapState();
	// The inverse lets the receiver program turn window position and depth back into world space,
	// where the light's matrices apply.
	core::matrix4 viewProjection = Driver->getTransform(video::ETS_PROJECTION) * Driver->getTransform(video::ETS_VIEW);
	core::matrix4 inverse;
	viewProjection.getInverse(inverse);
	setFloats(services, "InverseViewProjection", inverse.pointer(), 16);

	// Window positions count from the target's lower left corner, the viewport from its upper left.
	const core::recti viewport = Driver->getViewPort();
	const f32 width = f32(core::max_(viewport.getWidth(), 1));
	const f32 height = f32(core::max_(viewport.getHeight(), 1));
	const f32 bottom = f32(Driver->getCurrentRenderTargetSize().Height) - f32(viewport.LowerRightCorner.Y);
	// For a viewport of (0,0)-(800,300) on a target 600 high, bottom is 300, so y scales by 2/300
	// with offset -3. Window y 300 then maps to -1 and y 600 maps to 1.
	const f32 windowToNdc[4] = { 2.f / width, 2.f / height, -2.f * f32(viewport.UpperLeftCorner.X) / width - 1.f,
		-2.f * bottom / height - 1.f };
	setFloats(services, "WindowToNdc", windowToNdc, 4);

	setFloats(services, "LightViewProjection1", state.LightViewProjection[0].pointer(), 16);
	setFloats(services, "LightViewProjection2", state.LightViewProjection[1].pointer(), 16);
	const f32 depthScales[4] = { state.DepthScale[0].X, state.DepthScale[0].Y, state.DepthScale[1].X, state.DepthScale[1].Y };
	setFloats(services, "DepthScales", depthScales, 4);
	// A w of 0 marks Light as a direction and 1 marks it as a position, following homogeneous
	// coordinates.
	const f32 light[4] = { state.Light.X, state.Light.Y, state.Light.Z, state.DirectionalLight ? 0.f : 1.f };
	setFloats(services, "Light", light, 4);
	setFloats(services, "CameraPosition", &state.CameraPosition.X, 3);
	const f32 forwardAndSplit[4] = { state.CameraForward.X, state.CameraForward.Y, state.CameraForward.Z, state.SplitDepth };
	setFloats(services, "CameraForwardAndSplit", forwardAndSplit, 4);
	const f32 biasesAndOpacity[4] = { state.Bias1, state.Bias2, state.BackfaceBias, state.Opacity };
	setFloats(services, "BiasesAndOpacity", biasesAndOpacity, 4);
	const f32 fogged = Fogged ? 1.f : 0.f;
	setFloats(services, "Fogged", &fogged, 1);

	setSampler(services, "Texture0", 0);
	if (program == EP_TWO_TEXTURE_BLEND_RECEIVER)
		setSampler(services, "Texture1", 1);
	else
	{
		const f32 textured = Textured ? 1.f : 0.f;
		setFloats(services, "Textured", &textured, 1);
	}
	// The maps sit on the two layers after the receiver's own textures, as checked in
	// buildEverything.
	setSampler(services, "ShadowMap1", FIRST_SHADOW_MAP_LAYER);
	setSampler(services, "ShadowMap2", FIRST_SHADOW_MAP_LAYER + 1);
}
