#ifndef HX_S_VESK_PARTICLE_SETTINGS_H
#define HX_S_VESK_PARTICLE_SETTINGS_H

#include <SColor.h>
#include <dimension2d.h>
#include <vector3d.h>

//! What a particle system emits and how its particles change: the document's payload and the
//! node's attributes. Times in milliseconds, speeds in units per millisecond.
struct SVeskParticleSettings
{
	//! The most particles a system keeps: four vertices each must fit 16-bit indices.
	static constexpr irr::s32 MAX_PARTICLES_LIMIT = 16250;

	irr::core::vector3df Direction = irr::core::vector3df(0.f, 0.03f, 0.f);
	irr::s32 MaxAngleDegrees = 0;
	irr::core::vector3df EmittArea = irr::core::vector3df(0.f, 0.f, 0.f);
	irr::s32 MinLifeTime = 1000;
	irr::s32 MaxLifeTime = 1200;
	irr::s32 MaxParticles = 200;
	irr::s32 MinParticlesPerSecond = 10;
	irr::s32 MaxParticlesPerSecond = 20;
	irr::video::SColor MinStartColor = irr::video::SColor(0xFFFFFFFF);
	irr::video::SColor MaxStartColor = irr::video::SColor(0xFFFFFFFF);
	irr::core::dimension2df MinStartSize = irr::core::dimension2df(5.f, 5.f);
	irr::core::dimension2df MaxStartSize = irr::core::dimension2df(5.f, 5.f);

	bool FadeOut = false;
	irr::s32 FadeTime = 1000;
	irr::video::SColor FadeTargetColor = irr::video::SColor(0x00000000);

	bool Gravity = false;
	irr::s32 GravityAffectingTime = 1000;
	irr::core::vector3df GravityForce = irr::core::vector3df(0.f, -0.03f, 0.f);

	bool ChangeScale = false;
	irr::f32 ScaleToX = 10.f;
	irr::f32 ScaleToY = 10.f;
};

#endif
