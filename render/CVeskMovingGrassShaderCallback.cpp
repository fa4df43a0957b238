/*
 * Feeds the moving-grass program its constants for each draw. OnSetMaterial records the material's
 * lighting and fog flags. OnSetConstants then uses those flags to set the world-view-projection
 * and world matrices, the lights moved into object space, the ambient colour, fog density and
 * colour, and the wind phase and strength. The wind values are read from the driver extension, and
 * the phase is made from the timer's time through computeGrassMovement.
 */
#include "render/CVeskMovingGrassShaderCallback.h"

#include "render/CVeskDriverExtension.h"

#include <IMaterialRendererServices.h>
#include <IVideoDriver.h>
#include <SLight.h>

#include <GL/gl.h>

#include <cmath>

using namespace irr;

CVeskMovingGrassShaderCallback::CVeskMovingGrassShaderCallback(CVeskDriverExtension* extension, ITimer* timer)
	: Extension(extension), Timer(timer), Lighting(false), Fogged(false)
{
}

void CVeskMovingGrassShaderCallback::OnSetMaterial(const video::SMaterial& material)
{
	Lighting = material.Lighting;
	// The material as the driver is given it: its fog flag already follows the scene's switch.
	Fogged = material.FogEnable;
}

f32 CVeskMovingGrassShaderCallback::computeGrassMovement(u32 timeMs, f32 windSpeed)
{
	// Computed in double so large times keep their precision before the modulo. For example, 10
	// 000 ms at speed 1 gives 20, and the phase wraps back to 0 after 500 000 ms at speed 1.
	return f32(fmod(f64(timeMs) * windSpeed / 500.0, 1000.0));
}

void CVeskMovingGrassShaderCallback::OnSetConstants(video::IMaterialRendererServices* services, s32 userData)
{
	video::IVideoDriver* driver = services->getVideoDriver();
	const core::matrix4& world = driver->getTransform(video::ETS_WORLD);
	core::matrix4 worldViewProj = driver->getTransform(video::ETS_PROJECTION);
	worldViewProj *= driver->getTransform(video::ETS_VIEW);
	worldViewProj *= world;
	services->setVertexShaderConstant("mWorldViewProj", worldViewProj.pointer(), 16);
	services->setVertexShaderConstant("mWorld", world.pointer(), 16);

	// The lights are given in the grass's object space, so positions and the direction go through
	// the inverse world matrix.
	core::matrix4 inverseWorld;
	world.getInverse(inverseWorld);

	// Positions hold four point lights of four floats each. Colours hold four point colours and
	// then the ambient at indices 16 to 19. Slots with no light stay zero.
	f32 lightPositions[16] = { 0 };
	f32 lightColors[20] = { 0 };
	core::vector3df directionalDirection(0, -1, 0);
	video::SColorf directionalColor(0, 0, 0, 0);
	if (Lighting)
	{
		bool haveDirectional = false;
		u32 points = 0;
		for (u32 i = 0; i < driver->getDynamicLightCount(); ++i)
		{
			const video::SLight& light = driver->getDynamicLight(i);
			// Only the first directional light is taken; a later one fails the point-light test as
			// well and is skipped, as are point lights past the fourth.
			if (light.Type == video::ELT_DIRECTIONAL && !haveDirectional)
			{
				haveDirectional = true;
				directionalDirection = light.Direction;
				// rotateVect applies only the rotation part, so the direction is not shifted by
				// the world translation.
				inverseWorld.rotateVect(directionalDirection);
				directionalDirection.normalize();
				directionalColor = light.DiffuseColor;
			}
			else if (light.Type == video::ELT_POINT && points < 4)
			{
				core::vector3df position = light.Position;
				inverseWorld.transformVect(position);
				lightPositions[points * 4 + 0] = position.X;
				lightPositions[points * 4 + 1] = position.Y;
				lightPositions[points * 4 + 2] = position.Z;
				// The fourth component carries the light's linear attenuation.
				lightPositions[points * 4 + 3] = light.Attenuation.Y;
				lightColors[points * 4 + 0] = light.DiffuseColor.r;
				lightColors[points * 4 + 1] = light.DiffuseColor.g;
				lightColors[points * 4 + 2] = light.DiffuseColor.b;
				lightColors[points * 4 + 3] = 1.f;
				++points;
			}
		}
		// The driver keeps its ambient light only in the GL light model.
		glGetFloatv(GL_LIGHT_MODEL_AMBIENT, lightColors + 16);
	}
	else
	{
		// Without lighting, the point and directional colours stay zero, and only a flat
		// quarter-grey ambient reaches the program.
		lightColors[16] = lightColors[17] = lightColors[18] = 0.25f;
		lightColors[19] = 1.f;
	}
	services->setVertexShaderConstant("mDirLightDirection", &directionalDirection.X, 3);
	services->setVertexShaderConstant("mDirLightColor", &directionalColor.r, 4);
	services->setVertexShaderConstant("arrLightPositions[0]", lightPositions, 16);
	services->setVertexShaderConstant("arrLightColors[0]", lightColors, 20);

	video::SColor fogColor;
	video::E_FOG_TYPE fogType;
	f32 fogStart, fogEnd, fogDensity;
	bool pixelFog, rangeFog;
	driver->getFog(fogColor, fogType, fogStart, fogEnd, fogDensity, pixelFog, rangeFog);
	// A density of 0 takes fog out for an unfogged material, while the fog colour is still sent.
	const f32 density = Fogged ? fogDensity : 0.f;
	const f32 fogColorF[4] = { fogColor.getRed() / 255.f, fogColor.getGreen() / 255.f, fogColor.getBlue() / 255.f,
		fogColor.getAlpha() / 255.f };
	services->setPixelShaderConstant("mFogDensity", &density, 1);
	services->setPixelShaderConstant("mFogColor", fogColorF, 4);

	const f32 movement = computeGrassMovement(Timer->getTime(), Extension->getWindSpeed());
	const f32 strength = Extension->getWindStrength();
	services->setVertexShaderConstant("grassMovement", &movement, 1);
	services->setVertexShaderConstant("windStrength", &strength, 1);
	const s32 textureUnit = 0;
	// The program's sampler reads texture unit 0.
	services->setPixelShaderConstant("texture0", &textureUnit, 1);
}
