// What the program builds on the video driver is built once per driver: the driver keeps every
// material made on it until it goes, so scenes reloaded and water copied must reuse the shader
// programs of the first ones.
#include "player/CPlayer.h"
#include "scene/CVeskWaterSceneNode.h"
#include "script/IScriptEngine.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{

//! How many water surfaces the current scene has, and how many of them set their program up
//! (their reflection exists from then on).
std::pair<u32, u32> countWaterSetUp(CPlayer* player)
{
	std::pair<u32, u32> counts(0, 0);
	for (scene::ISceneNode* node : player->getCurrentSceneManager()->getRootSceneNode()->getChildren())
	{
		if (core::stringc(node->getName()) != "water")
			continue;
		++counts.first;
		if (static_cast<CVeskWaterSceneNode*>(node)->getReflectionTexture())
			++counts.second;
	}
	return counts;
}

} // end anonymous namespace

TEST(DriverPrograms, ReloadsAndWaterCopiesAddNoMaterialToTheDriver)
{
	hxtest::TempFolder folder;
	CPlayer* player = hxtest::startOpenGLPlayer(hxtest::publishTwoScenes(folder, hxtest::furnishPool), 96, 64);
	ASSERT_NE(player->getDevice(), nullptr) << "no OpenGL device; run under tests/support/with-display.sh";
	video::IVideoDriver* driver = player->getDevice()->getVideoDriver();
	if (!driver->queryFeature(video::EVDF_ARB_GLSL) || !driver->queryFeature(video::EVDF_RENDER_TO_TARGET))
	{
		delete player;
		GTEST_SKIP() << "no shader programs or render targets";
	}
	// The first frame builds the effects', the water's and the shadow maps' programs.
	player->drawFrame();
	ASSERT_EQ(countWaterSetUp(player), std::make_pair(1u, 1u));
	ASSERT_NE(driver->findTexture("#shadowBuffer1"), nullptr);
	const u32 textures = driver->getTextureCount();
	const u32 materials = driver->getMaterialRendererCount();

	const scene::ISceneManager* first = player->getCurrentSceneManager();
	for (int reload = 0; reload < 3; ++reload)
	{
		player->reloadScene("Hall");
		player->drawFrame();
	}
	EXPECT_NE(player->getCurrentSceneManager(), first);
	EXPECT_EQ(driver->getMaterialRendererCount(), materials) << "after reloads";
	EXPECT_EQ(driver->getTextureCount(), textures) << "after reloads";

	player->getScriptEngine()->executeCode("var water = hxpGetSceneNodeFromName('water');\n"
										   "hxpCloneSceneNode(water); hxpCloneSceneNode(water);");
	player->drawFrame();
	EXPECT_EQ(countWaterSetUp(player), std::make_pair(3u, 3u));
	EXPECT_EQ(driver->getMaterialRendererCount(), materials) << "after water copies";
	delete player;
}
