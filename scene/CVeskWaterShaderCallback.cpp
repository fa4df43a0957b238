/*
 * Supplies the water program's uniforms each time the engine sets its constants. These are the
 * combined transformation, the normal map's scroll offset for the current animation time, the wave
 * length and height, the tint scaled to 0 to 1, and the texture units of the two samplers. After
 * detach it sets nothing.
 */
#include "scene/CVeskWaterShaderCallback.h"

#include "scene/CVeskWaterSceneNode.h"

#include <IMaterialRendererServices.h>
#include <IVideoDriver.h>

using namespace irr;

void CVeskWaterShaderCallback::OnSetConstants(video::IMaterialRendererServices* services, s32 userData)
{
	if (!Water)
		return;
	video::IVideoDriver* driver = services->getVideoDriver();
	// Built as projection × view × world, the order that maps object space to clip space.
	core::matrix4 worldViewProjection = driver->getTransform(video::ETS_PROJECTION);
	worldViewProjection *= driver->getTransform(video::ETS_VIEW);
	worldViewProjection *= driver->getTransform(video::ETS_WORLD);
	services->setVertexShaderConstant("mWorldViewProj", worldViewProjection.pointer(), 16);

	const SVeskWaterSettings& s = Water->getSettings();
	// The offset grows with engine time. For example, FlowX 0.025 at 4000 ms gives 0.1 texture
	// units.
	const f32 seconds = f32(Water->getAnimationTime()) / 1000.f;
	const f32 movement[2] = { s.FlowX * seconds, s.FlowY * seconds };
	services->setVertexShaderConstant("mWaveMovement", movement, 2);
	const f32 length = s.WaveLength * 100.f;
	services->setVertexShaderConstant("mWaveLength", &length, 1);
	services->setPixelShaderConstant("mWaveHeight", &s.WaveHeight, 1);
	const video::SColor& c = s.WaterColor;
	// Each byte is scaled by 1/255, so 255 gives 1.0 and 178 gives about 0.698.
	const f32 colour[4] = { c.getRed() * 0.003921569f, c.getGreen() * 0.003921569f, c.getBlue() * 0.003921569f,
		c.getAlpha() * 0.003921569f };
	services->setPixelShaderConstant("mWaterColor", colour, 4);
	// The normal map is sampled from unit 1 and the reflection from unit 0.
	const s32 normalMap = 1;
	const s32 reflection = 0;
	services->setPixelShaderConstant("WaterNormalMap", &normalMap, 1);
	services->setPixelShaderConstant("ReflectionTex", &reflection, 1);
}
