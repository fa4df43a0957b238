// Real-time shadows: with this player's drivers no shadow map is ever made, and every node
// leaves the driver's shadow-receiving switch as it found it.
#include "document/veskSceneManagers.h"
#include "format/veskTypeCodes.h"
#include "render/CVeskDriverExtension.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskParticleSystemSceneNode.h"
#include "scene/veskSceneNodeKinds.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

using namespace irr;

TEST(ShadowSettings, EveryNodeLeavesTheShadowReceivingSwitchAsItFoundIt)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	ASSERT_NE(device, nullptr);
	ASSERT_TRUE(installVeskMaterialRenderers(device));
	scene::ISceneManager* manager = createVeskSceneManager(device);
	CVeskSceneManagerExtension* extension = getSceneExtension(manager);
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
		node->setAutomaticCulling(scene::EAC_OFF);
		node->drop();
	}
	extension->getSettings().Shadows.Enabled = true;

	CVeskDriverExtension* driver = getDriverExtension(device->getVideoDriver());
	u32 time = 1000;
	for (bool receives : { true, false, true })
	{
		driver->setReceivesShadows(receives);
		extension->drawAll(time += 500);
		EXPECT_EQ(driver->getReceivesShadows(), receives);
	}
	const CVeskParticleSystemSceneNode* particles = 0;
	for (scene::ISceneNode* child : manager->getRootSceneNode()->getChildren())
		if (const CVeskParticleSystemSceneNode* system = dynamic_cast<const CVeskParticleSystemSceneNode*>(child))
			particles = system;
	ASSERT_NE(particles, nullptr);
	EXPECT_GT(particles->getParticleCount(), 0u);
	EXPECT_EQ(device->getVideoDriver()->findTexture("#shadowBuffer1"), nullptr);
	manager->drop();
	device->drop();
}
