// The water surface on the screen: it mirrors what stands above it and tints the view from
// below.
#include "document/veskSceneManagers.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskWaterSceneNode.h"
#include "tests/support/behaviourFixtures.h"
#include "tests/support/drawingTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{

const u32 SIZE = 64;

class WaterDrawing : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createOpenGLDevice(SIZE, SIZE);
		ASSERT_NE(Device, nullptr);
		ASSERT_TRUE(installVeskMaterialRenderers(Device));
		Driver = Device->getVideoDriver();
		if (!Driver->queryFeature(video::EVDF_ARB_GLSL) || !Driver->queryFeature(video::EVDF_RENDER_TO_TARGET))
			GTEST_SKIP() << "no shader programs or render targets";
		SceneManager = createVeskSceneManager(Device);
		Extension = getSceneExtension(SceneManager);
		Extension->getSettings().BackgroundColor = video::SColor(255, 0, 0, 255);
		Camera = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, -1, core::vector3df(0, 4, -10),
			core::vector3df(0, 0, 10));
		SceneManager->setActiveCamera(Camera);
		Camera->drop();

		// A wide surface at y = 0 with a flat normal map, untinted and opaque.
		Water = new CVeskWaterSceneNode(SceneManager->getRootSceneNode(), SceneManager, 5);
		scene::SMeshBuffer* surface = hxtest::createWaterSurface();
		video::IImage* flat = Driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(4, 4));
		flat->fill(video::SColor(255, 128, 128, 255));
		surface->Material.setTexture(0, Driver->addTexture("flat-normals.png", flat));
		flat->drop();
		Water->setOwnMesh(hxtest::createMesh({ surface }));
		Water->getOwnMesh()->drop();
		Water->getSettings().WaterColor = video::SColor(0xFFFFFFFF);
		Water->getSettings().UnderWaterColor = video::SColor(0xFF00FF00);
		Water->drop();

		// A red square standing above the water, facing the camera.
		CVeskMeshSceneNode* square = new CVeskMeshSceneNode(SceneManager->getRootSceneNode(), SceneManager, 6,
			core::vector3df(0, 3, 10));
		scene::SMesh* mesh = hxtest::createMesh({ hxtest::createSquare(2, video::SColor(255, 255, 0, 0)) });
		square->setOwnMesh(mesh);
		mesh->drop();
		square->drop();
	}

	void TearDown() override
	{
		if (SceneManager)
			SceneManager->drop();
		if (Device)
			Device->drop();
	}

	core::position2di pixelOf(const core::vector3df& point)
	{
		return SceneManager->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(point, Camera);
	}

	video::SColor drawAndRead(const core::position2di& pixel)
	{
		Driver->beginScene(true, true, Extension->getSettings().BackgroundColor);
		Extension->drawAll(0);
		const video::SColor colour = hxtest::readBackBufferPixel(pixel.X, pixel.Y, SIZE);
		Driver->endScene();
		return colour;
	}

	//! Draws the scene again into one view of the screen, cleared black, as a split screen does,
	//! late enough for the reflection to be drawn anew.
	video::SColor redrawViewAndRead(const core::recti& view, const core::position2di& pixel)
	{
		Clock.Now += 1000;
		Driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		Driver->setViewPort(view);
		Extension->redrawFrame(true, false);
		const video::SColor colour = hxtest::readBackBufferPixel(pixel.X, pixel.Y, SIZE);
		Driver->setViewPort(core::recti(0, 0, SIZE, SIZE));
		Driver->endScene();
		return colour;
	}

	IrrlichtDevice* Device = nullptr;
	video::IVideoDriver* Driver = nullptr;
	scene::ISceneManager* SceneManager = nullptr;
	CVeskSceneManagerExtension* Extension = nullptr;
	CVeskCameraSceneNode* Camera = nullptr;
	CVeskWaterSceneNode* Water = nullptr;
	hxtest::CTestRealTimeClock Clock;
};

bool isBlue(video::SColor c)
{
	return c.getBlue() > 200 && c.getRed() < 60 && c.getGreen() < 60;
}

} // end anonymous namespace

TEST_F(WaterDrawing, TheSurfaceMirrorsWhatStandsAboveIt)
{
	const core::position2di square = pixelOf(core::vector3df(0, 3, 10));
	const core::position2di mirrored = pixelOf(core::vector3df(0, -3, 10));
	const core::position2di beside = pixelOf(core::vector3df(8, -3, 10));
	ASSERT_GT(mirrored.Y, square.Y);
	ASSERT_LT(mirrored.Y, s32(SIZE));
	const video::SColor s = drawAndRead(square);
	EXPECT_TRUE(hxtest::isRed(s)) << s.getRed() << " " << s.getGreen() << " " << s.getBlue() << " at " << square.X << "," << square.Y;
	const video::SColor m = drawAndRead(mirrored);
	EXPECT_TRUE(hxtest::isRed(m)) << m.getRed() << " " << m.getGreen() << " " << m.getBlue() << " at " << mirrored.X << ", " << mirrored.Y;
	EXPECT_TRUE(isBlue(drawAndRead(beside)));
	ASSERT_NE(Water->getReflectionTexture(), nullptr);
}

TEST_F(WaterDrawing, TheViewIsTintedOnlyFromBelowTheSurface)
{
	const core::position2di corner(2, 2);
	EXPECT_FALSE(hxtest::isGreen(drawAndRead(corner)));
	Camera->setPosition(core::vector3df(0, -2, -10));
	EXPECT_TRUE(hxtest::isGreen(drawAndRead(corner)));
	// Outside the surface's box no tint, even below its height.
	Camera->setPosition(core::vector3df(0, -2, -200));
	EXPECT_FALSE(hxtest::isGreen(drawAndRead(corner)));
}

TEST_F(WaterDrawing, TheReflectionLeavesASplitScreenViewInItsPlace)
{
	// The reflection is drawn into its own target first; the view drawn after it must stay in
	// its part of the screen, not spread over the whole.
	Water->setRealTimeClock(&Clock);
	const core::position2di square = pixelOf(core::vector3df(0, 3, 10));
	const core::recti views[] = { core::recti(0, 0, SIZE / 2, SIZE), core::recti(SIZE / 2, SIZE / 2, SIZE, SIZE) };
	for (const core::recti& view : views)
	{
		SCOPED_TRACE(::testing::Message() << "view " << view.UpperLeftCorner.X << "," << view.UpperLeftCorner.Y);
		const core::position2di inView(view.UpperLeftCorner.X + square.X * view.getWidth() / s32(SIZE),
			view.UpperLeftCorner.Y + square.Y * view.getHeight() / s32(SIZE));
		const video::SColor seen = redrawViewAndRead(view, inView);
		EXPECT_TRUE(hxtest::isRed(seen)) << seen.getRed() << " " << seen.getGreen() << " " << seen.getBlue();
		// Beside the view, over the water's far part: only the cleared screen.
		const core::position2di outside(view.UpperLeftCorner.X ? SIZE / 4 : 3 * SIZE / 4, square.Y);
		EXPECT_EQ(redrawViewAndRead(view, outside), video::SColor(255, 0, 0, 0));
	}
}
