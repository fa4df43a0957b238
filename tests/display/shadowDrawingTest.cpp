// Real-time shadows with the OpenGL driver: each node tells the driver whether what it draws
// receives shadows, and the root's attributes switch the shadow maps on.
#include "document/veskSceneManagers.h"
#include "format/veskTypeCodes.h"
#include "render/CVeskDriverExtension.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/CVeskSceneShadowMaps.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskAnimatedMeshSceneNode.h"
#include "scene/CVeskBillboardSceneNode.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskLightSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskParticleSystemSceneNode.h"
#include "scene/CVeskSkyBoxSceneNode.h"
#include "scene/veskSceneNodeKinds.h"
#include "tests/support/drawingTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace irr;
using hxtest::createMesh;
using hxtest::createSquare;

namespace
{

// Size of the window and of the back buffer, in pixels.
const u32 SIZE = 64;

//! Draws like the solid material and notes, for every draw, whether the driver's switch said
//! that it receives shadows.
class CShadowSwitchRecorder : public video::IMaterialRenderer
{
public:
	// The recorder reads the driver extension's switch but does not own the extension.
	explicit CShadowSwitchRecorder(CVeskDriverExtension* extension) : Extension(extension) {}

	void OnSetMaterial(const video::SMaterial& material, const video::SMaterial& lastMaterial,
		bool resetAllRenderstates, video::IMaterialRendererServices* services) override
	{
		// Only the basic render states are set, so each draw looks like a plain solid one.
		services->setBasicRenderStates(material, lastMaterial, resetAllRenderstates);
	}

	bool OnRender(video::IMaterialRendererServices* services, video::E_VERTEX_TYPE vertexType) override
	{
		// The switch is sampled at draw time, one entry for each draw in the order drawn;
		// returning true lets the draw go ahead.
		Received.push_back(Extension->getReceivesShadows());
		return true;
	}

	// Tests clear this before each frame they check.
	std::vector<bool> Received;

private:
	CVeskDriverExtension* Extension;
};

class ShadowDrawing : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createOpenGLDevice(SIZE, SIZE);
		ASSERT_NE(Device, nullptr);
		ASSERT_TRUE(installVeskMaterialRenderers(Device));
		Driver = Device->getVideoDriver();
		DriverExtension = getDriverExtension(Driver);
		ASSERT_NE(DriverExtension, nullptr);
		Recorder = new CShadowSwitchRecorder(DriverExtension);
		// addMaterialRenderer hands back the new renderer's type and keeps its own reference, so
		// dropping Recorder below leaves the pointer valid while the device lives.
		RecorderType = video::E_MATERIAL_TYPE(Driver->addMaterialRenderer(Recorder));
		Recorder->drop();
		remakeScene();
	}

	void TearDown() override
	{
		if (SceneManager)
			SceneManager->drop();
		if (Device)
			Device->drop();
	}

	//! An empty scene seen from (0, 0, -10).
	void remakeScene()
	{
		// Each case starts over from an empty scene that holds only the camera.
		if (SceneManager)
			SceneManager->drop();
		SceneManager = createVeskSceneManager(Device);
		Extension = getSceneExtension(SceneManager);
		CVeskCameraSceneNode* camera = add<CVeskCameraSceneNode>(VESK_NODE_CAMERA, core::vector3df(0, 0, -10));
		camera->setTarget(core::vector3df(0, 0, 0));
		SceneManager->setActiveCamera(camera);
	}

	template <typename T> T* add(u32 typeCode, const core::vector3df& position = core::vector3df(0, 0, 0))
	{
		// The node is made without a parent and then added to the root, which keeps it, so
		// dropping it here leaves the root as its only owner.
		scene::ISceneNode* node = createVeskSceneNode(typeCode, 0, SceneManager, -1, position, 0);
		SceneManager->getRootSceneNode()->addChild(node);
		// Culling is off, so every node draws whatever its bounds.
		node->setAutomaticCulling(scene::EAC_OFF);
		node->drop();
		return static_cast<T*>(node);
	}

	//! A mesh of squares, one per entry, drawn by the recorder and lit as the entry says.
	scene::SMesh* createRecordedMesh(const std::vector<bool>& lit)
	{
		std::vector<scene::SMeshBuffer*> buffers;
		for (bool lighting : lit)
		{
			// Every buffer uses the recorder's material, so each buffer adds one entry to
			// Received, in buffer order.
			scene::SMeshBuffer* buffer = createSquare(2.f, video::SColor(0xFF404040), RecorderType);
			buffer->Material.Lighting = lighting;
			buffers.push_back(buffer);
		}
		return createMesh(buffers);
	}

	void drawFrame(u32 timeMs)
	{
		// endScene is left to the caller, who may inspect the state first.
		Driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		Extension->drawAll(timeMs);
	}

	IrrlichtDevice* Device = nullptr;
	video::IVideoDriver* Driver = nullptr;
	CVeskDriverExtension* DriverExtension = nullptr;
	CShadowSwitchRecorder* Recorder = nullptr;
	video::E_MATERIAL_TYPE RecorderType = video::EMT_SOLID;
	scene::ISceneManager* SceneManager = nullptr;
	CVeskSceneManagerExtension* Extension = nullptr;
};

} // end anonymous namespace

TEST_F(ShadowDrawing, WhatANodeDrawsReceivesShadowsOnlyWhereItsKindAllows)
{
	struct SCase
	{
		const char* Name;
		std::function<void()> AddNode;
		//! The switch during each draw of a frame begun with the switch on.
		std::vector<bool> Received;
	};
	// When the switch is off, every case expects the same number of draws, all reporting false.
	const SCase cases[] = {
		{ "lit mesh that receives shadows", [this] {
			scene::SMesh* mesh = createRecordedMesh({ true });
			CVeskMeshSceneNode* node = add<CVeskMeshSceneNode>(VESK_NODE_MESH);
			node->setOwnMesh(mesh);
			mesh->drop();
			node->setReceivesNoShadows(false);
		}, { true } },
		{ "lit mesh with ReceivesNoShadows", [this] {
			scene::SMesh* mesh = createRecordedMesh({ true });
			CVeskMeshSceneNode* node = add<CVeskMeshSceneNode>(VESK_NODE_MESH);
			node->setOwnMesh(mesh);
			mesh->drop();
			node->setReceivesNoShadows(true);
		}, { false } },
		{ "mesh with an unlit and then a lit buffer", [this] {
			scene::SMesh* mesh = createRecordedMesh({ false, true });
			CVeskMeshSceneNode* node = add<CVeskMeshSceneNode>(VESK_NODE_MESH);
			node->setOwnMesh(mesh);
			mesh->drop();
			node->setReceivesNoShadows(false);
		}, { false, true } },
		{ "animated mesh, unlit and lit", [this] {
			scene::SMesh* mesh = createRecordedMesh({ false, true });
			scene::SAnimatedMesh* animated = new scene::SAnimatedMesh(mesh);
			mesh->drop();
			add<CVeskAnimatedMeshSceneNode>(VESK_NODE_ANIMATED_MESH)->setMesh(animated);
			animated->drop();
		}, { false, true } },
		{ "billboard", [this] {
			CVeskBillboardSceneNode* node = add<CVeskBillboardSceneNode>(VESK_NODE_BILLBOARD);
			node->getMaterial(0).MaterialType = RecorderType;
			node->getMaterial(0).Lighting = true;
		}, { false } },
		{ "sky box", [this] {
			scene::SMesh* mesh = createRecordedMesh({ true });
			add<CVeskSkyBoxSceneNode>(VESK_NODE_SKY_BOX)->setOwnMesh(mesh);
			mesh->drop();
		}, { false } },
		{ "particle system", [this] {
			CVeskParticleSystemSceneNode* node = add<CVeskParticleSystemSceneNode>(VESK_NODE_PARTICLE_SYSTEM);
			node->getMaterial(0).MaterialType = RecorderType;
			node->getMaterial(0).Lighting = true;
			node->getSettings().MinParticlesPerSecond = node->getSettings().MaxParticlesPerSecond = 50;
			node->getSettings().MinLifeTime = node->getSettings().MaxLifeTime = 100000;
		}, { false } },
	};
	for (const SCase& c : cases)
	{
		remakeScene();
		c.AddNode();
		// The first frame lets the particle system take its start time.
		u32 time = 1000;
		// An untested frame, with the switch in whatever state it holds.
		drawFrame(time);
		Driver->endScene();
		for (bool receives : { true, false })
		{
			Recorder->Received.clear();
			// The switch is set before the frame; after it, it must read back as set, so a frame
			// leaves the caller's value in place.
			DriverExtension->setReceivesShadows(receives);
			drawFrame(time += 1000);
			Driver->endScene();
			EXPECT_EQ(DriverExtension->getReceivesShadows(), receives) << c.Name;
			if (receives)
				EXPECT_EQ(Recorder->Received, c.Received) << c.Name;
			else
				EXPECT_EQ(Recorder->Received, std::vector<bool>(c.Received.size(), false)) << c.Name;
		}
	}
}

TEST_F(ShadowDrawing, RealtimeShadowsSwitchedOnThroughTheRootDrawTheMapsForTheFrameOnly)
{
	// The light casts shadows and the lit mesh occludes it, so the mesh is the one shadow caster.
	CVeskLightSceneNode* light = add<CVeskLightSceneNode>(VESK_NODE_LIGHT, core::vector3df(0, 5, -5));
	light->enableCastShadow(true);
	scene::SMesh* mesh = createMesh({ createSquare(3.f, video::SColor(0xFF808080)) });
	mesh->getMeshBuffer(0)->getMaterial().Lighting = true;
	CVeskMeshSceneNode* lit = add<CVeskMeshSceneNode>(VESK_NODE_MESH, core::vector3df(-1, 0, 2));
	lit->setOwnMesh(mesh);
	mesh->drop();
	lit->setReceivesNoShadows(false);
	lit->setOccludesLight(true);

	drawFrame(1000);
	Driver->endScene();
	CVeskSceneShadowMaps* shadowMaps = getSceneShadowMaps(SceneManager);
	ASSERT_NE(shadowMaps, nullptr);
	// While shadows are off, no set-up of the maps is even attempted.
	EXPECT_FALSE(shadowMaps->wasSetUpAttempted());

	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes();
	attributes->addBool("Realtime Shadows", true);
	// The root's "Realtime Shadows" attribute is the way the maps are switched on.
	Extension->deserializeAttributes(attributes);
	attributes->drop();
	ASSERT_TRUE(Extension->getSettings().Shadows.Enabled);
	drawFrame(1100);
	Driver->endScene();

	EXPECT_TRUE(shadowMaps->wasSetUpAttempted());
	EXPECT_NE(Driver->findTexture("#shadowBuffer1"), nullptr);
	EXPECT_NE(Driver->findTexture("#shadowBuffer2"), nullptr);
	// One caster is drawn into map 0, the mesh.
	EXPECT_EQ(shadowMaps->getCastersDrawn(0), 1u);
	// Whatever is drawn after the scene's frame (another scene, a script's drawing) receives none.
	EXPECT_FALSE(DriverExtension->getShadowMapState().Active);
}
