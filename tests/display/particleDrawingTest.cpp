// Particles on the screen: a fading particle shows the colour it was born with, as one that does
// not fade does.
#include "document/veskSceneManagers.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskParticleSystemSceneNode.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace irr;

TEST(ParticleDrawing, AFadingParticleIsBornAsBrightAsOneThatDoesNotFade)
{
	const u32 size = 64;
	IrrlichtDevice* device = hxtest::createOpenGLDevice(size, size);
	ASSERT_NE(device, nullptr) << "no OpenGL device; run under tests/support/with-display.sh";
	ASSERT_TRUE(installVeskMaterialRenderers(device));
	video::IVideoDriver* driver = device->getVideoDriver();
	video::IImage* white = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(4, 4));
	white->fill(video::SColor(0xFFFFFFFF));
	video::ITexture* texture = driver->addTexture("white.png", white);
	white->drop();

	for (bool fading : { false, true })
	{
		scene::ISceneManager* manager = createVeskSceneManager(device);
		CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(manager->getRootSceneNode(), manager, -1,
			core::vector3df(0, 0, -20), core::vector3df(0, 0, 0));
		manager->setActiveCamera(camera);
		camera->drop();
		// Large, still, long-lived particles over the middle of the view, of the alpha channel type.
		CVeskParticleSystemSceneNode* particles = new CVeskParticleSystemSceneNode(manager->getRootSceneNode(), manager, -1);
		SVeskParticleSettings& s = particles->getSettings();
		s.Direction = core::vector3df(0, 0, 0);
		s.MinLifeTime = s.MaxLifeTime = 100000;
		s.MinParticlesPerSecond = s.MaxParticlesPerSecond = 100;
		s.MinStartSize = s.MaxStartSize = core::dimension2df(20, 20);
		s.MinStartColor = s.MaxStartColor = video::SColor(255, 200, 100, 50);
		s.FadeOut = fading;
		particles->getMaterial(0).setTexture(0, texture);
		particles->drop();

		CVeskSceneManagerExtension* extension = getSceneExtension(manager);
		// The first frame takes the start time; particles are born in the second.
		video::SColor middle;
		for (u32 time : { 1000u, 1100u })
		{
			driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
			extension->drawAll(time);
			middle = hxtest::readBackBufferPixel(32, 32, size);
			driver->endScene();
		}
		EXPECT_LE(std::abs(s32(middle.getRed()) - 200), 4) << "fading " << fading << ": red " << middle.getRed();
		EXPECT_LE(std::abs(s32(middle.getGreen()) - 100), 4) << "fading " << fading << ": green " << middle.getGreen();
		EXPECT_LE(std::abs(s32(middle.getBlue()) - 50), 4) << "fading " << fading << ": blue " << middle.getBlue();
		manager->drop();
	}
	device->drop();
}
