/*
 * Registers the game-AI behaviour with a new factory on a scene manager, and registers the shoot
 * action. Two tables pair a type code and a class name with a constructor function.
 * registerGameAIKinds hands the behaviour table to the factory. It adds the action table only
 * while no shoot kind is known yet, so calling it for several scene managers registers the action
 * once.
 */
#include "gameai/veskGameAIKinds.h"
#include "actions/veskActionKinds.h"
#include "behaviours/CVeskBehaviourFactory.h"
#include "behaviours/veskBehaviourKinds.h"
#include "format/veskTypeCodes.h"
#include "gameai/CHXActionShoot.h"
#include "gameai/CVeskAnimatorGameAI.h"

#include <ISceneManager.h>

using namespace irr;

namespace
{

scene::ISceneNodeAnimator* createGameAI(const SVeskBehaviourConstruction& construction,
	IVeskSerializationSupport** outSerialization)
{
	return madeBehaviour(new scene::CVeskAnimatorGameAI(construction.SceneManager), outSerialization);
}

IHXAction* createShoot(IrrlichtDevice*)
{
	return new CHXActionShoot();
}

// One entry for each kind this factory can build. The count passed on is taken from the array's
// size, so adding a row needs no other change.
const SVeskBehaviourKind GAME_AI_BEHAVIOUR_KINDS[] = {
	{ EVBT_GAME_AI, "CVeskAnimatorGameAI", &createGameAI },
};

const SHXActionKind GAME_AI_ACTION_KINDS[] = {
	{ EHAT_SHOOT, "CHXActionShoot", &createShoot },
};

} // end anonymous namespace

void registerGameAIKinds(scene::ISceneManager* sceneManager, gui::ICursorControl* cursorControl)
{
	CVeskBehaviourFactory* factory = new CVeskBehaviourFactory(sceneManager, cursorControl, GAME_AI_BEHAVIOUR_KINDS,
		sizeof(GAME_AI_BEHAVIOUR_KINDS) / sizeof(GAME_AI_BEHAVIOUR_KINDS[0]));
	sceneManager->registerSceneNodeAnimatorFactory(factory);
	// The scene manager grabs the factory when registering it, so this drop only gives up the
	// reference taken by new.
	factory->drop();
	// Action lists are read with the scenes whose managers are made here.
	if (!findActionKind(EHAT_SHOOT))
		registerActionKinds(GAME_AI_ACTION_KINDS, sizeof(GAME_AI_ACTION_KINDS) / sizeof(GAME_AI_ACTION_KINDS[0]));
}
