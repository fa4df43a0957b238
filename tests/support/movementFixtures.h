#ifndef HX_MOVEMENT_FIXTURES_H
#define HX_MOVEMENT_FIXTURES_H

// A scene for the movement behaviours: a stopped engine clock the test sets, the services
// object that actions and behaviours read "now" from, and a stand-in game actor.
#include "behaviours/IVeskGameActor.h"
#include "document/veskSceneManagers.h"
#include "format/veskTypeCodes.h"
#include "player/CEdrixServices.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "tests/support/testSupport.h"
#include "tests/support/watchedNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hxtest
{

//! Answers the game AI's type id and counts the damage it takes; dead at health 0 or below.
class CTestGameActor : public irr::scene::ISceneNodeAnimator, public IVeskGameActor
{
public:
	explicit CTestGameActor(irr::s32 health) : Health(health) {}
	void animateNode(irr::scene::ISceneNode* node, irr::u32 timeMs) override {}
	irr::scene::ISceneNodeAnimator* createClone(irr::scene::ISceneNode* node, irr::scene::ISceneManager* newManager = 0) override
	{
		return new CTestGameActor(Health);
	}
	irr::scene::ESCENE_NODE_ANIMATOR_TYPE getType() const override { return irr::scene::ESCENE_NODE_ANIMATOR_TYPE(EVBT_GAME_AI); }
	bool isAlive() const override { return Health > 0; }
	void takeDamage(irr::s32 damage, irr::scene::ISceneNode* node) override
	{
		Health -= damage;
		Hits.push_back(node);
	}
	bool getShootLine(irr::core::line3df& line) const override { return false; }
	irr::scene::ITriangleSelector* getWorldSelector() const override { return 0; }

	irr::s32 Health;
	std::vector<irr::scene::ISceneNode*> Hits;
};

class MovementScene : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = createNullDevice();
		ASSERT_NE(Device, nullptr);
		Device->getLogger()->setLogLevel(irr::ELL_WARNING);
		Device->setEventReceiver(&Log);
		Services = new CEdrixServices(Device);
		Device->getTimer()->stop();
		Device->getTimer()->setTime(1000);
		SceneManager = createVeskSceneManager(Device);
		Extension = getSceneExtension(SceneManager);
	}
	void TearDown() override
	{
		SceneManager->drop();
		Services->drop();
		Device->setEventReceiver(0);
		Device->drop();
	}

	irr::u32 now() const { return Device->getTimer()->getTime(); }
	void setNow(irr::u32 timeMs) { Device->getTimer()->setTime(timeMs); }
	//! A frame of the scene at timeMs: behaviours run, the deletion queue is served.
	void frameAt(irr::u32 timeMs)
	{
		setNow(timeMs);
		Extension->drawAll(timeMs);
	}

	//! An empty node below the root with a box of half size 1 around its origin.
	irr::scene::ISceneNode* addNode(irr::s32 id, const irr::core::vector3df& position)
	{
		irr::scene::ISceneNode* node = SceneManager->addCubeSceneNode(2.f, 0, id, position);
		node->updateAbsolutePosition();
		return node;
	}

	//! An actor of health at position (one reference held by its node).
	CTestGameActor* addActor(irr::s32 id, const irr::core::vector3df& position, irr::s32 health)
	{
		CTestGameActor* actor = new CTestGameActor(health);
		addNode(id, position)->addAnimator(actor);
		actor->drop();
		return actor;
	}

	CLogLines Log;
	irr::IrrlichtDevice* Device = nullptr;
	CEdrixServices* Services = nullptr;
	irr::scene::ISceneManager* SceneManager = nullptr;
	CVeskSceneManagerExtension* Extension = nullptr;
};

} // end namespace hxtest

#endif
