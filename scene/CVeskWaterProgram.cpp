/*
 * Builds the water program once per driver and feeds it the constants of whichever surface is
 * being drawn; the surface is set just for the duration of its drawing.
 */
#include "scene/CVeskWaterProgram.h"

#include "render/veskDriverSideObjects.h"
#include "render/veskMaterialPrograms.h"
#include "scene/CVeskWaterSceneNode.h"

#include <IGPUProgrammingServices.h>
#include <IMaterialRendererServices.h>

using namespace irr;

namespace
{

// The single program per driver is kept under this key and shared by every water node.
const c8* const SIDE_OBJECT_KEY = "scene.waterProgram";

} // end anonymous namespace

CVeskWaterProgram* CVeskWaterProgram::get(video::IVideoDriver* driver)
{
	return getDriverSideObject<CVeskWaterProgram>(driver, SIDE_OBJECT_KEY);
}

CVeskWaterProgram::CVeskWaterProgram(video::IVideoDriver* driver)
	: Driver(driver), Attempted(false), MaterialType(-1), Surface(0)
{
}

s32 CVeskWaterProgram::build()
{
	// A failed attempt is remembered too: later calls return -1 without trying again.
	if (Attempted)
		return MaterialType;
	Attempted = true;
	video::IGPUProgrammingServices* gpu = Driver->getGPUProgrammingServices();
	// Only drivers with GLSL get the program; otherwise MaterialType stays -1 and surfaces fall
	// back to a plain material.
	if (gpu && Driver->queryFeature(video::EVDF_ARB_GLSL))
		MaterialType = gpu->addHighLevelShaderMaterial(VESK_WATER_VERTEX_SHADER, "main", video::EVST_VS_1_1,
			VESK_WATER_PIXEL_SHADER, "main", video::EPST_PS_2_0, this, video::EMT_TRANSPARENT_ALPHA_CHANNEL, 0);
	return MaterialType;
}

void CVeskWaterProgram::OnSetConstants(video::IMaterialRendererServices* services, s32 userData)
{
	// Outside a surface's drawing no constants are set.
	if (!Surface)
		return;
	// The product is projection × view × world.
	core::matrix4 worldViewProjection = Driver->getTransform(video::ETS_PROJECTION);
	worldViewProjection *= Driver->getTransform(video::ETS_VIEW);
	worldViewProjection *= Driver->getTransform(video::ETS_WORLD);
	services->setVertexShaderConstant("mWorldViewProj", worldViewProjection.pointer(), 16);

	const SVeskWaterSettings& s = Surface->getSettings();
	// Milliseconds become seconds, so a FlowX of 0.5 at 4000 ms gives an offset of 2.
	const f32 seconds = f32(Surface->getAnimationTime()) / 1000.f;
	const f32 movement[2] = { s.FlowX * seconds, s.FlowY * seconds };
	services->setVertexShaderConstant("mWaveMovement", movement, 2);
	const f32 length = s.WaveLength * 100.f;
	services->setVertexShaderConstant("mWaveLength", &length, 1);
	services->setPixelShaderConstant("mWaveHeight", &s.WaveHeight, 1);
	const video::SColor& c = s.WaterColor;
	// The factor is 1/255, mapping a channel of 255 to 1.0.
	const f32 colour[4] = { c.getRed() * 0.003921569f, c.getGreen() * 0.003921569f, c.getBlue() * 0.003921569f,
		c.getAlpha() * 0.003921569f };
	services->setPixelShaderConstant("mWaterColor", colour, 4);
	// Units match drawSurface: reflection at 0, the mesh's own texture as normal map at 1.
	const s32 normalMap = 1;
	const s32 reflection = 0;
	services->setPixelShaderConstant("WaterNormalMap", &normalMap, 1);
	services->setPixelShaderConstant("ReflectionTex", &reflection, 1);
}
