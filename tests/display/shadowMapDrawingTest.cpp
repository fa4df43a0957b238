// Real-time shadows drawn with shadow maps: a box lit from the upper left over a floor, seen from
// straight above, throws its shadow to the right of it, dimmed by the scene's opacity, on the
// floor only when the floor receives, the box occludes and the light casts.
#include "document/veskSceneManagers.h"
#include "format/veskTypeCodes.h"
#include "render/CVeskDriverExtension.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/CVeskSceneShadowMaps.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskAnimatedMeshSceneNode.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskLightSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/veskSceneNodeKinds.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace irr;

namespace
{

const u32 SIZE = 96;
const f32 FLOOR_HALF_SIZE = 15.f;
const f32 BOX_SIZE = 4.f;
//! Boxes stand off the middle in z as well, so that a picture upside down would not pass.
const f32 BOX_Z = 3.f;
//! The light comes from the upper left: a box's shadow lies to the right of it, as far as the
//! box is high.
const core::vector3df LIGHT_DIRECTION(1.f, -1.f, 0.f);
//! Points this close to a shadow's edge may fall either way (a pixel, a map texel).
const f32 EDGE_MARGIN = 0.8f;

struct SShadowScene
{
	bool ShadowsOn = true;
	f32 Opacity = 0.5f;
	f32 DetailFactor = 0.2f;
	bool FloorReceives = true;
	bool BoxOccludes = true;
	bool LightCasts = true;
	//! A point light far up to the left instead of the directional light: nearly the same shadow.
	bool PointLight = false;
	//! The scene drawn into the post effects' image first (grey stays grey).
	bool BlackAndWhite = false;
};

//! Whether floor point (x, 0, z) lies in the shadow of the box that stands on the floor at
//! boxCentreX, z = BOX_Z, by more than the margin (inside > 0) or out of it (inside < 0).
f32 shadowDepthAt(f32 x, f32 z, f32 boxCentreX)
{
	// Towards the light the ray rises one unit per unit to the left: it meets the box when
	// the floor point lies at most the box's height to the right of the box.
	const f32 left = boxCentreX - BOX_SIZE / 2;
	const f32 right = boxCentreX + BOX_SIZE / 2 + BOX_SIZE;
	const f32 alongX = core::min_(x - left, right - x);
	const f32 alongZ = BOX_SIZE / 2 - std::fabs(z - BOX_Z);
	return core::min_(alongX, alongZ);
}

//! Whether floor point (x, 0, z) may be hidden by the box seen from above, its sides included.
bool isUnderBox(f32 x, f32 z, f32 boxCentreX)
{
	const f32 reach = BOX_SIZE / 2 + 1.f;
	return std::fabs(x - boxCentreX) < reach && std::fabs(z - BOX_Z) < reach;
}

scene::SMeshBuffer* createFloorBuffer()
{
	scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
	const f32 h = FLOOR_HALF_SIZE;
	const f32 corners[4][2] = { { -h, -h }, { h, -h }, { h, h }, { -h, h } };
	for (const auto& corner : corners)
		buffer->Vertices.push_back(video::S3DVertex(corner[0], 0, corner[1], 0, 1, 0, video::SColor(0xFFFFFFFF), 0, 0));
	for (u16 index : { 0, 2, 1, 0, 3, 2 })
		buffer->Indices.push_back(index);
	buffer->Material.Lighting = true;
	buffer->Material.BackfaceCulling = false;
	buffer->recalculateBoundingBox();
	return buffer;
}

class ShadowMapDrawing : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createOpenGLDevice(SIZE, SIZE);
		ASSERT_NE(Device, nullptr);
		ASSERT_TRUE(installVeskMaterialRenderers(Device));
		Driver = Device->getVideoDriver();
	}

	void TearDown() override
	{
		if (SceneManager)
			SceneManager->drop();
		if (Device)
			Device->drop();
	}

	template <typename T> T* add(u32 typeCode, const core::vector3df& position = core::vector3df(0, 0, 0))
	{
		scene::ISceneNode* node = createVeskSceneNode(typeCode, 0, SceneManager, -1, position, 0);
		SceneManager->getRootSceneNode()->addChild(node);
		node->drop();
		return static_cast<T*>(node);
	}

	//! The floor, a directional light and a camera straight above; no caster yet.
	void makeScene(const SShadowScene& settings)
	{
		if (SceneManager)
			SceneManager->drop();
		SceneManager = createVeskSceneManager(Device);
		Extension = getSceneExtension(SceneManager);
		SVeskSceneSettings::SShadows& shadows = Extension->getSettings().Shadows;
		shadows.Enabled = settings.ShadowsOn;
		shadows.Opacity = settings.Opacity;
		shadows.DetailFactor = settings.DetailFactor;
		Extension->getSettings().PostEffects.Enabled[EVPE_BLACK_AND_WHITE] = settings.BlackAndWhite;
		SceneManager->setAmbientLight(video::SColorf(0.2f, 0.2f, 0.2f));

		Camera = add<CVeskCameraSceneNode>(VESK_NODE_CAMERA, core::vector3df(0, 28, 0));
		Camera->setTarget(core::vector3df(0, 0, 0));
		Camera->setUpVector(core::vector3df(0, 0, 1));
		Camera->setFarValue(60.f);
		SceneManager->setActiveCamera(Camera);

		CVeskLightSceneNode* light = add<CVeskLightSceneNode>(VESK_NODE_LIGHT, core::vector3df(-104, 100, BOX_Z));
		light->setLightType(settings.PointLight ? video::ELT_POINT : video::ELT_DIRECTIONAL);
		light->setDirection(LIGHT_DIRECTION);
		light->setRadius(1000.f);
		light->getLightData().Attenuation.set(1.f, 0.f, 0.f);
		light->getLightData().DiffuseColor = video::SColorf(0.5f, 0.5f, 0.5f);
		light->enableCastShadow(settings.LightCasts);

		scene::SMesh* floorMesh = new scene::SMesh();
		scene::SMeshBuffer* floorBuffer = createFloorBuffer();
		floorMesh->addMeshBuffer(floorBuffer);
		floorBuffer->drop();
		floorMesh->recalculateBoundingBox();
		CVeskMeshSceneNode* floor = add<CVeskMeshSceneNode>(VESK_NODE_MESH);
		floor->setOwnMesh(floorMesh);
		floorMesh->drop();
		floor->setReceivesNoShadows(!settings.FloorReceives);
		floor->setOccludesLight(false);
	}

	scene::IMesh* createBoxMesh(const core::vector3df& centre)
	{
		scene::IMesh* box = Device->getSceneManager()->getGeometryCreator()->createCubeMesh(
			core::vector3df(BOX_SIZE, BOX_SIZE, BOX_SIZE));
		core::matrix4 placed;
		placed.setTranslation(centre);
		Device->getSceneManager()->getMeshManipulator()->transform(box, placed);
		box->setBoundingBox(box->getMeshBuffer(0)->getBoundingBox());
		return box;
	}

	CVeskMeshSceneNode* addBox(f32 centreX, bool occludes)
	{
		CVeskMeshSceneNode* box = add<CVeskMeshSceneNode>(VESK_NODE_MESH, core::vector3df(centreX, BOX_SIZE / 2, BOX_Z));
		scene::IMesh* mesh = Device->getSceneManager()->getGeometryCreator()->createCubeMesh(
			core::vector3df(BOX_SIZE, BOX_SIZE, BOX_SIZE));
		box->setMesh(mesh);
		mesh->drop();
		box->setOccludesLight(occludes);
		return box;
	}

	std::vector<u8> drawFrame(u32 timeMs = 1000)
	{
		Driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		Extension->drawAll(timeMs);
		std::vector<u8> pixels = hxtest::readBackBuffer(SIZE, SIZE);
		Driver->endScene();
		return pixels;
	}

	//! The red channel where floor point (x, 0, z) is seen; -1 outside the window.
	s32 floorBrightness(const std::vector<u8>& pixels, f32 x, f32 z)
	{
		const core::position2di at = SceneManager->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(
			core::vector3df(x, 0, z), Camera);
		if (at.X < 0 || at.Y < 0 || at.X >= s32(SIZE) || at.Y >= s32(SIZE))
			return -1;
		return pixels[(size_t(at.Y) * SIZE + size_t(at.X)) * 4];
	}

	//! Walks the visible floor in steps, calling check with the brightness in both frames and how
	//! deep the point lies in the box's shadow; points on an edge or under the box are left out.
	void forEachFloorPoint(const std::vector<u8>& seen, const std::vector<u8>& unshadowed, f32 boxCentreX,
		const std::function<void(f32 x, f32 z, s32 brightness, s32 lit, bool inShadow)>& check)
	{
		for (f32 x = -12.f; x <= 12.f; x += 0.5f)
			for (f32 z = -12.f; z <= 12.f; z += 0.5f)
			{
				const f32 depth = shadowDepthAt(x, z, boxCentreX);
				if (std::fabs(depth) < EDGE_MARGIN || isUnderBox(x, z, boxCentreX))
					continue;
				const s32 brightness = floorBrightness(seen, x, z);
				const s32 lit = floorBrightness(unshadowed, x, z);
				if (brightness >= 0 && lit >= 0)
					check(x, z, brightness, lit, depth > 0);
			}
	}

	IrrlichtDevice* Device = nullptr;
	video::IVideoDriver* Driver = nullptr;
	scene::ISceneManager* SceneManager = nullptr;
	CVeskSceneManagerExtension* Extension = nullptr;
	CVeskCameraSceneNode* Camera = nullptr;
};

} // end anonymous namespace

TEST_F(ShadowMapDrawing, ABoxThrowsItsShapeWhereTheLightPutsItOnlyWhenEveryoneTakesPart)
{
	struct SCase
	{
		const char* Name;
		SShadowScene Scene;
		//! Brightness in the shadow against the same point drawn with shadows off.
		f32 ShadowedShare;
	};
	auto scene = [](std::function<void(SShadowScene&)> change) {
		SShadowScene s;
		change(s);
		return s;
	};
	const SCase cases[] = {
		{ "floor in the far map", scene([](SShadowScene&) {}), 0.5f },
		{ "floor in the near map", scene([](SShadowScene& s) { s.DetailFactor = 0.9f; }), 0.5f },
		{ "opacity 0.8", scene([](SShadowScene& s) { s.Opacity = 0.8f; }), 0.2f },
		{ "point light", scene([](SShadowScene& s) { s.PointLight = true; }), 0.5f },
		{ "through a post effect", scene([](SShadowScene& s) { s.BlackAndWhite = true; }), 0.5f },
		{ "shadows off", scene([](SShadowScene& s) { s.ShadowsOn = false; }), 1.f },
		{ "floor with ReceivesNoShadows", scene([](SShadowScene& s) { s.FloorReceives = false; }), 1.f },
		{ "box without OccludesLight", scene([](SShadowScene& s) { s.BoxOccludes = false; }), 1.f },
		{ "light without CastShadows", scene([](SShadowScene& s) { s.LightCasts = false; }), 1.f },
	};
	const f32 boxX = -4.f;
	for (const SCase& c : cases)
	{
		SShadowScene off = c.Scene;
		off.ShadowsOn = false;
		makeScene(off);
		addBox(boxX, c.Scene.BoxOccludes);
		const std::vector<u8> unshadowed = drawFrame();

		makeScene(c.Scene);
		addBox(boxX, c.Scene.BoxOccludes);
		drawFrame();
		// The second frame draws with what the first made: nothing is left over from it.
		const std::vector<u8> seen = drawFrame(1100);

		u32 shadowed = 0;
		u32 lit = 0;
		forEachFloorPoint(seen, unshadowed, boxX, [&](f32 x, f32 z, s32 brightness, s32 unshadowedBrightness, bool inShadow) {
			const s32 expected = inShadow ? s32(std::lround(unshadowedBrightness * c.ShadowedShare)) : unshadowedBrightness;
			EXPECT_NEAR(brightness, expected, 3) << c.Name << " at " << x << ", " << z << (inShadow ? " (shadow)" : "");
			(inShadow ? shadowed : lit) += 1;
		});
		EXPECT_GT(shadowed, 20u) << c.Name;
		EXPECT_GT(lit, 500u) << c.Name;
		if (!c.Scene.ShadowsOn)
			EXPECT_TRUE(seen == unshadowed) << c.Name;
		EXPECT_FALSE(getDriverExtension(Driver)->getShadowMapState().Active) << c.Name;
	}
}

TEST_F(ShadowMapDrawing, AnAnimatedMeshsShadowFollowsItsFrameAndItsPlace)
{
	struct SState
	{
		const char* Name;
		s32 Frame;
		f32 NodeX;
		//! Where the box of that frame stands then.
		f32 BoxX;
	};
	// Frame 0 holds the box left of the node, frame 1 right of it.
	const SState states[] = {
		{ "frame 0", 0, 0.f, -4.f },
		{ "frame 1", 1, 0.f, 4.f },
		{ "frame 1, node moved left", 1, -6.f, -2.f },
	};
	for (const SState& state : states)
	{
		std::vector<u8> frames[2];
		for (bool shadowsOn : { false, true })
		{
			SShadowScene settings;
			settings.ShadowsOn = shadowsOn;
			makeScene(settings);
			scene::SAnimatedMesh* animated = new scene::SAnimatedMesh();
			for (f32 x : { -4.f, 4.f })
			{
				scene::IMesh* box = createBoxMesh(core::vector3df(x, BOX_SIZE / 2, BOX_Z));
				animated->addMesh(box);
				box->drop();
			}
			animated->recalculateBoundingBox();
			CVeskAnimatedMeshSceneNode* node = add<CVeskAnimatedMeshSceneNode>(VESK_NODE_ANIMATED_MESH,
				core::vector3df(state.NodeX, 0, 0));
			node->setMesh(animated);
			animated->drop();
			node->setFrameLoop(state.Frame, state.Frame);
			drawFrame();
			frames[shadowsOn] = drawFrame(1100);
		}
		u32 shadowed = 0;
		forEachFloorPoint(frames[1], frames[0], state.BoxX, [&](f32 x, f32 z, s32 brightness, s32 lit, bool inShadow) {
			const s32 expected = inShadow ? s32(std::lround(lit * 0.5f)) : lit;
			EXPECT_NEAR(brightness, expected, 3) << state.Name << " at " << x << ", " << z << (inShadow ? " (shadow)" : "");
			shadowed += inShadow;
		});
		EXPECT_GT(shadowed, 20u) << state.Name;
	}
}

TEST_F(ShadowMapDrawing, ScenesMadeAgainShareTheDriversMapsAndPrograms)
{
	SShadowScene settings;
	makeScene(settings);
	addBox(-4.f, true);
	drawFrame();
	video::ITexture* maps[2] = { Driver->findTexture("#shadowBuffer1"), Driver->findTexture("#shadowBuffer2") };
	ASSERT_NE(maps[0], nullptr);
	ASSERT_NE(maps[1], nullptr);
	EXPECT_EQ(maps[0]->getSize(), core::dimension2du(2048, 2048));
	EXPECT_EQ(maps[1]->getSize(), core::dimension2du(1024, 1024));
	EXPECT_EQ(maps[0]->getColorFormat(), video::ECF_R32F);
	const u32 textures = Driver->getTextureCount();
	const u32 renderers = Driver->getMaterialRendererCount();
	for (u32 i = 0; i < 3; ++i)
	{
		makeScene(settings);
		addBox(-4.f, true);
		drawFrame();
		EXPECT_TRUE(getSceneShadowMaps(SceneManager)->wasSetUpAttempted());
	}
	EXPECT_EQ(Driver->getTextureCount(), textures);
	EXPECT_EQ(Driver->getMaterialRendererCount(), renderers);
	EXPECT_EQ(Driver->findTexture("#shadowBuffer1"), maps[0]);
}
