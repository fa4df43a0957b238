/*
 * Places a fire made of particles in the courtyard. It sets the node's particle settings for
 * flames that rise, fade to a dark transparent colour and change scale, and it gives material 0
 * additive blending with the glow texture passed in.
 */
#include "demoScenes.h"

#include "scene/CVesk3DScene.h"
#include "scene/CVeskParticleSystemSceneNode.h"

#include <ISceneManager.h>

using namespace irr;

void addCourtyardFire(CVesk3DScene* scene, video::ITexture* glow)
{
	scene::ISceneManager* sceneManager = scene->getSceneManager();
	CVeskParticleSystemSceneNode* fire = new CVeskParticleSystemSceneNode(sceneManager->getRootSceneNode(), sceneManager, 281,
		core::vector3df(-3, 0.3f, -17));
	fire->setName("fire");
	SVeskParticleSettings& s = fire->getSettings();
	// Flames rise from a small square, slow down as they cool and shrink while they fade.
	s.EmittArea = core::vector3df(1.2f, 0, 1.2f);
	s.Direction = core::vector3df(0, 0.004f, 0);
	s.MaxAngleDegrees = 12;
	// At up to 90 particles per second living up to 1400 ms, about 126 are alive at once, below
	// the cap of 200.
	s.MinParticlesPerSecond = 70;
	s.MaxParticlesPerSecond = 90;
	s.MaxParticles = 200;
	s.MinLifeTime = 900;
	s.MaxLifeTime = 1400;
	// Each start colour falls between an orange-yellow and a deeper red-orange, both fully opaque.
	s.MinStartColor = video::SColor(255, 255, 190, 60);
	s.MaxStartColor = video::SColor(255, 255, 90, 20);
	s.MinStartSize = s.MaxStartSize = core::dimension2df(1.4f, 1.4f);
	s.FadeOut = true;
	s.FadeTime = 900;
	// Alpha 0 in the target colour lets particles fade to nothing over their last 900 ms.
	s.FadeTargetColor = video::SColor(0, 60, 0, 0);
	s.Gravity = true;
	s.GravityAffectingTime = 1200;
	s.GravityForce = core::vector3df(0, 0.0015f, 0);
	s.ChangeScale = true;
	s.ScaleToX = s.ScaleToY = -1.f;
	video::SMaterial& material = fire->getMaterial(0);
	// Additive blending brightens the spots where particles overlap, and turning off depth writes
	// stops nearer particles from hiding the ones behind them.
	material.MaterialType = video::EMT_TRANSPARENT_ADD_COLOR;
	material.ZWriteEnable = false;
	material.setTexture(0, glow);
	fire->drop();
}
