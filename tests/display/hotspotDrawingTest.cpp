// A hotspot's picture on the screen: centred on the point in front of the camera, absent when
// the point lies behind it.
#include "document/veskSceneManagers.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskHotspotNode.h"
#include "tests/support/drawingTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

using namespace irr;

// A camera at the origin looks along +z. A red hotspot on the z axis projects to the window centre
// whether it stands in front of the camera or behind it.
TEST(HotspotDrawing, ThePictureShowsAroundThePointOnlyInFrontOfTheCamera)
{
	const u32 size = 64;
	IrrlichtDevice* device = hxtest::createOpenGLDevice(size, size);
	ASSERT_NE(device, nullptr);
	ASSERT_TRUE(installVeskMaterialRenderers(device));
	video::IVideoDriver* driver = device->getVideoDriver();
	scene::ISceneManager* manager = createVeskSceneManager(device);
	CVeskSceneManagerExtension* extension = getSceneExtension(manager);
	// The camera at the origin has its target at (0, 0, 100), so +z is the view direction.
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(manager->getRootSceneNode(), manager, -1,
		core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
	manager->setActiveCamera(camera);
	camera->drop();
	video::IImage* red = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(4, 4));
	red->fill(video::SColor(255, 255, 0, 0));
	video::ITexture* picture = driver->addTexture("hotspot.png", red);
	red->drop();
	// The hotspot is created at z = 50 with id 1. The root keeps it after the drop, and the loop
	// moves it.
	CVeskHotspotNode* hotspot = new CVeskHotspotNode(manager->getRootSceneNode(), manager, 1, core::vector3df(0, 0, 50));
	hotspot->setImage(picture);
	hotspot->drop();

	// z = 50 lies in front of the camera, while z = −50 lies on the same line behind it and must
	// leave no picture.
	for (f32 z : { 50.f, -50.f })
	{
		hotspot->setPosition(core::vector3df(0, 0, z));
		driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		extension->drawAll(0);
		const video::SColor centre = hxtest::readBackBufferPixel(32, 32, size);
		// The point 14 pixels left of and below the centre must be red exactly when the hotspot is
		// in front. The point 20 pixels left must stay black in both cases.
		const video::SColor inside = hxtest::readBackBufferPixel(32 - 14, 32 + 14, size);
		const video::SColor outside = hxtest::readBackBufferPixel(32 - 20, 32, size);
		driver->endScene();
		EXPECT_EQ(hxtest::isRed(centre), z > 0) << z;
		EXPECT_EQ(hxtest::isRed(inside), z > 0) << z;
		EXPECT_TRUE(hxtest::isBlack(outside)) << z;
	}
	// The scene manager is dropped before its device.
	manager->drop();
	device->drop();
}
