#ifndef HX_GAME_AI_FIXTURES_H
#define HX_GAME_AI_FIXTURES_H

// Game characters in a small level on a stopped timer, with the player's services so that the
// characters read the engine timer and its random generator.
#include "actions/CHXActionHandler.h"
#include "actions/IHXAction.h"
#include "gameai/CVeskAnimatorGameAI.h"
#include "player/CEdrixServices.h"
#include "scene/CVeskAnimatedMeshSceneNode.h"
#include "scene/CVeskSkinnedMeshData.h"
#include "tests/support/animatedMeshTestSupport.h"
#include "tests/support/characterFixtures.h"

#include <functional>

namespace hxtest
{

//! Counts its runs and calls effect (may be empty) with the current node.
class CCountingAction : public IHXAction
{
public:
	CCountingAction(int& count, std::function<void(irr::scene::ISceneNode*)> effect = nullptr)
		: Count(count), Effect(effect) {}
	irr::s32 getType() const override { return 99; }
	IHXAction* clone() const override { return new CCountingAction(Count, Effect); }
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager*) override
	{
		++Count;
		if (Effect)
			Effect(currentNode);
	}
	void serializeAttributes(irr::io::IAttributes*, irr::scene::ISceneManager*) const override {}
	void deserializeAttributes(irr::io::IAttributes*, irr::scene::ISceneManager*) override {}
	void replaceSceneNodeId(irr::s32, irr::s32) override {}
	void writeBinary(CVeskSerializer*) override {}
	void readBinary(CVeskDeserializer*) override {}

	int& Count;
	std::function<void(irr::scene::ISceneNode*)> Effect;
};

class GameAILevel : public CharacterLevel
{
protected:
	void SetUp() override
	{
		CharacterLevel::SetUp();
		Services = new CEdrixServices(Device);
		Mesh = createTestCharacterMesh(SceneManager);
		// "run" plays the walk, "walk" the attack (1000 ms), "jump" the stand; "die" is added.
		CVeskSkinnedMeshData::find(Mesh)->Ranges.push_back(SVeskAnimationRange{ "die", 25, 28, 0.01f });
	}
	void TearDown() override
	{
		CharacterLevel::TearDown();
		CVeskSkinnedMeshData::detach(Mesh);
		Mesh->drop();
		Services->drop();
	}

	//! A game character on node (which holds it), configured by configure before its first frame.
	irr::scene::CVeskAnimatorGameAI* addAI(irr::scene::ISceneNode* node,
		const std::function<void(irr::scene::CVeskAnimatorGameAI*)>& configure = nullptr)
	{
		irr::scene::CVeskAnimatorGameAI* ai = new irr::scene::CVeskAnimatorGameAI(SceneManager);
		if (configure)
			configure(ai);
		node->addAnimator(ai);
		ai->drop();
		return ai;
	}
	//! An animated node playing the test character at position, scaled by scale.
	irr::scene::IAnimatedMeshSceneNode* addCharacter(const irr::core::vector3df& position, irr::f32 scale = 1.f,
		irr::scene::ISceneNode* parent = 0)
	{
		CVeskAnimatedMeshSceneNode* node = new CVeskAnimatedMeshSceneNode(parent ? parent : SceneManager->getRootSceneNode(),
			SceneManager, -1, position, irr::core::vector3df(0, 0, 0), irr::core::vector3df(scale, scale, scale));
		node->setMesh(Mesh);
		node->updateAbsolutePosition();
		node->drop();
		return node;
	}
	//! A list running a counting action (one reference for the caller).
	CHXActionHandler* countingList(int& count, std::function<void(irr::scene::ISceneNode*)> effect = nullptr)
	{
		CHXActionHandler* list = new CHXActionHandler(Device);
		IHXAction* action = new CCountingAction(count, effect);
		list->addAction(action);
		action->drop();
		return list;
	}
	void setActions(irr::scene::CVeskAnimatorGameAI* ai, irr::scene::CVeskAnimatorGameAI::EActionList which,
		int& count, std::function<void(irr::scene::ISceneNode*)> effect = nullptr)
	{
		CHXActionHandler* list = countingList(count, effect);
		ai->setActions(which, list);
		list->drop();
	}

	CEdrixServices* Services = 0;
	irr::scene::ISkinnedMesh* Mesh = 0;
};

} // end namespace hxtest

#endif
