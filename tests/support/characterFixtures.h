#ifndef HX_CHARACTER_FIXTURES_H
#define HX_CHARACTER_FIXTURES_H

// A small walled level on a stopped timer for the behaviours that move characters through the
// world: boxes of collision geometry in a world selector, and frames drawn at chosen times.
#include "document/veskSceneManagers.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskWorldSelector.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

namespace hxtest
{

class CharacterLevel : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = createNullDevice();
		ASSERT_NE(Device, nullptr);
		Device->getTimer()->stop();
		Device->getTimer()->setTime(Now);
		SceneManager = createVeskSceneManager(Device);
		World = new CVeskWorldSelector(SceneManager);
	}
	void TearDown() override
	{
		// The selector holds the level's nodes; emptied, the manager frees them.
		World->removeAllTriangleSelectors();
		World->drop();
		SceneManager->drop();
		Device->drop();
	}

	//! A colliding box of the world from min to max.
	CVeskMeshSceneNode* addBox(const irr::core::vector3df& min, const irr::core::vector3df& max, irr::s32 id = -1)
	{
		CVeskMeshSceneNode* box = addCarriedCube(SceneManager, id, (min + max) * 0.5f, 1.f);
		box->setScale(max - min);
		box->updateAbsolutePosition();
		box->setCollision(true);
		World->addNode(box);
		return box;
	}
	//! A floor whose top is at height y.
	void addFloor(irr::f32 y = 0.f) { addBox(irr::core::vector3df(-500, y - 10, -500), irr::core::vector3df(500, y, 500)); }

	void frameAt(irr::u32 timeMs)
	{
		Now = timeMs;
		Device->getTimer()->setTime(timeMs);
		getSceneExtension(SceneManager)->drawAll(timeMs);
	}
	void frames(irr::u32 count, irr::u32 frameMs = 16)
	{
		for (irr::u32 i = 0; i < count; ++i)
			frameAt(Now + frameMs);
	}

	irr::IrrlichtDevice* Device = 0;
	irr::scene::ISceneManager* SceneManager = 0;
	CVeskWorldSelector* World = 0;
	irr::u32 Now = 1000;
};

} // end namespace hxtest

#endif
