// Real-time shadows without a window: every node leaves the driver's shadow-receiving switch as
// it found it, a driver that cannot draw shadow maps draws as if shadows were off, and the nodes
// draw themselves into a map with the caster materials.
#include "document/veskSceneManagers.h"
#include "format/veskTypeCodes.h"
#include "render/CVeskDriverExtension.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/CVeskSceneShadowMaps.h"
#include "render/SVeskShadowCasterMaterials.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk3DScene.h"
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
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{

// The light hangs under the root, which keeps it alive after the local drop.
void addCastingLight(scene::ISceneManager* manager)
{
	CVeskLightSceneNode* light = new CVeskLightSceneNode(manager->getRootSceneNode(), manager, -1);
	light->enableCastShadow(true);
	light->drop();
}

// Every test gets a null device with the material renderers installed and a scene manager of its
// own; Driver is the extension of that device's video driver.
class ShadowSettings : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		ASSERT_TRUE(installVeskMaterialRenderers(Device));
		Manager = createVeskSceneManager(Device);
		Extension = getSceneExtension(Manager);
		Driver = getDriverExtension(Device->getVideoDriver());
	}

	void TearDown() override
	{
		// Either pointer can still be null when an assertion in SetUp stopped it early.
		if (Manager)
			Manager->drop();
		if (Device)
			Device->drop();
	}

	IrrlichtDevice* Device = nullptr;
	scene::ISceneManager* Manager = nullptr;
	CVeskSceneManagerExtension* Extension = nullptr;
	CVeskDriverExtension* Driver = nullptr;
};

} // end anonymous namespace

TEST_F(ShadowSettings, EveryNodeLeavesTheShadowReceivingSwitchAsItFoundIt)
{
	scene::ISceneManager* manager = Manager;
	CVeskSceneManagerExtension* extension = Extension;
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(manager->getRootSceneNode(), manager, 100,
		core::vector3df(0, 5, -20), core::vector3df(0, 0, 0));
	manager->setActiveCamera(camera);
	camera->drop();
	// One node of every class, all in view; the particle system gets particles to draw.
	for (u32 kind = 0; kind < getSceneNodeKindCount(); ++kind)
	{
		scene::ISceneNode* node = createVeskSceneNode(getSceneNodeKind(kind).Code, manager->getRootSceneNode(), manager,
			s32(kind + 1), core::vector3df(0, 0, 0), 0);
		if (!node || node->getType() == scene::ESCENE_NODE_TYPE(VESK_NODE_CAMERA))
		{
			if (node)
				node->drop();
			continue;
		}
		manager->getRootSceneNode()->addChild(node);
		// Culling off makes every node draw whatever its bounding box, so each one gets its chance
		// to touch the switch.
		node->setAutomaticCulling(scene::EAC_OFF);
		node->drop();
	}
	extension->getSettings().Shadows.Enabled = true;

	CVeskDriverExtension* driver = Driver;
	u32 time = 1000;
	// The switch flips true, false, true, and each frame is 500 ms later than the last (1500,
	// 2000, 2500), which lets the particle system emit between frames.
	for (bool receives : { true, false, true })
	{
		driver->setReceivesShadows(receives);
		extension->drawAll(time += 500);
		// After a whole frame of every node drawing, the switch must read as it was set before it.
		EXPECT_EQ(driver->getReceivesShadows(), receives);
	}
	const CVeskParticleSystemSceneNode* particles = 0;
	for (scene::ISceneNode* child : manager->getRootSceneNode()->getChildren())
		if (const CVeskParticleSystemSceneNode* system = dynamic_cast<const CVeskParticleSystemSceneNode*>(child))
			particles = system;
	ASSERT_NE(particles, nullptr);
	// Particles show the frames really drew the nodes and did not stop early.
	EXPECT_GT(particles->getParticleCount(), 0u);
	// No shadow map buffer is made on this driver even with shadows on.
	EXPECT_EQ(Device->getVideoDriver()->findTexture("#shadowBuffer1"), nullptr);
}

TEST_F(ShadowSettings, ADriverWithoutShaderProgramsDrawsAsIfShadowsWereOffAndSaysSoOnce)
{
	// The receiver collects every warning the device logs, for the count at the end.
	hxtest::CLogLines log;
	Device->setEventReceiver(&log);
	Device->getLogger()->setLogLevel(ELL_WARNING);
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(Manager->getRootSceneNode(), Manager, -1,
		core::vector3df(0, 5, -20), core::vector3df(0, 0, 0));
	Manager->setActiveCamera(camera);
	camera->drop();
	addCastingLight(Manager);
	// What a renderer of another scene might have left behind.
	SVeskShadowMapState left;
	left.Active = true;
	Driver->setShadowMapState(left);

	Extension->getSettings().Shadows.Enabled = true;
	// Three frames, yet the warning may appear only once.
	for (u32 time : { 1000, 1100, 1200 })
		Extension->drawAll(time);
	// A second scene on the same driver, with shadows on, still must not repeat the warning.
	scene::ISceneManager* another = createVeskSceneManager(Device);
	getSceneExtension(another)->getSettings().Shadows.Enabled = true;
	CVeskCameraSceneNode* otherCamera = new CVeskCameraSceneNode(another->getRootSceneNode(), another, -1,
		core::vector3df(0, 5, -20), core::vector3df(0, 0, 0));
	another->setActiveCamera(otherCamera);
	otherCamera->drop();
	addCastingLight(another);
	getSceneExtension(another)->drawAll(1300);
	another->drop();
	Device->setEventReceiver(0);

	EXPECT_FALSE(Driver->getShadowMapState().Active);
	EXPECT_EQ(Device->getVideoDriver()->findTexture("#shadowBuffer1"), nullptr);
	EXPECT_EQ(Device->getVideoDriver()->findTexture("#shadowBuffer2"), nullptr);
	u32 said = 0;
	for (const std::string& line : log.Lines)
		said += line.find("Real-time shadows are off with this driver: the driver has no GLSL programs") != std::string::npos;
	// One line over both scenes and all four frames.
	EXPECT_EQ(said, 1u);
}

TEST(ShadowCasterMaterials, CastersAreDrawnWithTheMaterialTheirSurfaceNeeds)
{
	// The pointer is only stored in the surface and compared with the chosen material's texture.
	video::ITexture* texture = reinterpret_cast<video::ITexture*>(0x1000);
	struct SCase
	{
		s32 Type;
		// Names which of the caster materials choose must return for this surface type.
		video::SMaterial SVeskShadowCasterMaterials::*Expected;
		bool TakesTexture;
	};
	const SCase cases[] = {
		{ video::EMT_SOLID, &SVeskShadowCasterMaterials::Plain, false },
		{ video::EMT_TRANSPARENT_ALPHA_CHANNEL, &SVeskShadowCasterMaterials::Plain, false },
		{ EVMT_VERTEX_ALPHA_TWO_TEXTURE_BLEND, &SVeskShadowCasterMaterials::Plain, false },
		{ video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, &SVeskShadowCasterMaterials::AlphaTested, true },
		{ EVMT_MOVING_GRASS, &SVeskShadowCasterMaterials::MovingGrass, true },
	};
	for (const SCase& c : cases)
	{
		// A fresh set per case keeps a texture taken by one case out of the next.
		SVeskShadowCasterMaterials casters;
		video::SMaterial surface;
		surface.MaterialType = video::E_MATERIAL_TYPE(c.Type);
		surface.TextureLayer[0].Texture = texture;
		const video::SMaterial& chosen = casters.choose(surface);
		EXPECT_EQ(&chosen, &(casters.*c.Expected)) << c.Type;
		// Only the alpha-tested and grass casters take the surface texture; the others draw
		// without one.
		EXPECT_EQ(chosen.getTexture(0), c.TakesTexture ? texture : nullptr) << c.Type;
	}
}

TEST_F(ShadowSettings, MeshAndBillboardNodesThatOccludeLightAndAnimatedMeshesDrawIntoTheShadowMap)
{
	scene::ISceneManager* manager = Manager;
	video::IVideoDriver* driver = Device->getVideoDriver();
	// Two buffers of two triangles each.
	scene::SMesh* mesh = hxtest::createMesh({ hxtest::createSquare(1.f, video::SColor(0xFFFFFFFF)),
		hxtest::createSquare(1.f, video::SColor(0xFFFFFFFF), video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF) });
	scene::SAnimatedMesh* animated = new scene::SAnimatedMesh(mesh);
	SVeskShadowCasterMaterials casters;
	// Draws one caster alone in its own frame and answers the primitives that frame drew.
	auto trianglesCast = [&](IVeskShadowMapCaster* caster) {
		driver->beginScene(true, true, video::SColor(0));
		caster->renderToShadowMap(casters);
		driver->endScene();
		return driver->getPrimitiveCountDrawn(0);
	};

	for (bool occludes : { true, false })
	{
		CVeskMeshSceneNode* node = new CVeskMeshSceneNode(manager->getRootSceneNode(), manager, -1);
		node->setMesh(mesh);
		node->setOccludesLight(occludes);
		// Two buffers of two triangles each make 4; a node that does not occlude light draws none.
		EXPECT_EQ(trianglesCast(node), occludes ? 4u : 0u) << occludes;
		node->remove();
		node->drop();
	}
	CVeskAnimatedMeshSceneNode* character = new CVeskAnimatedMeshSceneNode(manager->getRootSceneNode(), manager, -1);
	character->setMesh(animated);
	// The animated mesh node casts its 4 triangles without any occlusion switch being set.
	EXPECT_EQ(trianglesCast(character), 4u);
	character->remove();
	character->drop();
	CVeskSkyBoxSceneNode* sky = new CVeskSkyBoxSceneNode(manager->getRootSceneNode(), manager, -1);
	sky->setMesh(mesh);
	// The sky box never draws into the shadow map.
	EXPECT_EQ(trianglesCast(sky), 0u);
	sky->remove();
	sky->drop();
	// A billboard casts its quad as the camera sees it.
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(manager->getRootSceneNode(), manager, -1,
		core::vector3df(0, 0, -10), core::vector3df(0, 0, 0));
	manager->setActiveCamera(camera);
	camera->drop();
	for (bool occludes : { true, false })
	{
		io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes();
		// The billboard's switch is set through its attributes, the way a loaded scene sets it.
		attributes->addBool("OccludesLight", occludes);
		CVeskBillboardSceneNode* billboard = new CVeskBillboardSceneNode(manager->getRootSceneNode(), manager, -1);
		billboard->deserializeAttributes(attributes);
		attributes->drop();
		// One quad is two triangles.
		EXPECT_EQ(trianglesCast(billboard), occludes ? 2u : 0u) << "billboard " << occludes;
		billboard->remove();
		billboard->drop();
	}

	animated->drop();
	mesh->drop();
}

TEST_F(ShadowSettings, TheSceneRecordKeepsEveryShadowValue)
{
	// The values go in field order: Enabled, Bias1, Bias2, BackfaceBias, Opacity, DetailFactor, as
	// checked below.
	Extension->getSettings().Shadows = { true, 0.011f, 0.022f, 0.33f, 0.44f, 0.55f };
	CVesk3DScene* scene = new CVesk3DScene();
	scene->setSceneManager(Manager);
	const std::vector<u8> bytes = hxtest::sceneRecordBytes(scene);
	scene->drop();

	CVesk3DScene* read = new CVesk3DScene();
	scene::ISceneManager* readManager = createVeskSceneManager(Device);
	read->setSceneManager(readManager);
	readManager->drop();
	hxtest::readSceneRecord(Device, read, bytes);
	const SVeskSceneSettings::SShadows& shadows = getSceneExtension(readManager)->getSettings().Shadows;
	EXPECT_TRUE(shadows.Enabled);
	// Exact comparisons: each value must come back from the record unchanged.
	EXPECT_EQ(shadows.Bias1, 0.011f);
	EXPECT_EQ(shadows.Bias2, 0.022f);
	EXPECT_EQ(shadows.BackfaceBias, 0.33f);
	EXPECT_EQ(shadows.Opacity, 0.44f);
	EXPECT_EQ(shadows.DetailFactor, 0.55f);
	read->drop();
}
