/*
 * Registers script functions that reach game objects either through behaviours (animators)
 * attached to scene nodes or through the player's physics simulation. Each function reads its
 * arguments through CScriptArguments. The node-based functions then find the animator of a given
 * type on the node with findAnimatorOfType and cast it to the interface they need. A missing node,
 * player or animator makes a call do nothing. None of the functions sets a return value.
 */
#include "player/playerGameScriptFunctions.h"

#include "behaviours/IVeskGameAICommands.h"
#include "characters/CVeskAnimatorCollisionResponse.h"
#include "format/veskTypeCodes.h"
#include "physics/CVeskAnimatorRigidPhysicsBody.h"
#include "physics/IPhysicsSimulation.h"
#include "player/CPlayer.h"
#include "scene/veskBehaviours.h"
#include "script/CScriptArguments.h"
#include "services/veskUsableNumbers.h"

#include <ISceneNodeAnimator.h>

using namespace irr;

namespace
{

s32 setPhysicsVelocity(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	// Any argument count other than exactly four leaves node null, so the call returns without
	// touching anything.
	scene::ISceneNode* node = arguments.count() == 4 ? arguments.getNode(0) : 0;
	if (!node)
		return 0;
	const core::vector3df velocity = arguments.getVector(1);
	// A walking character's body belongs to its collision response; a thrown object's to its
	// rigid body. A node with both gives the velocity to each.
	scene::CVeskAnimatorCollisionResponse* response =
		dynamic_cast<scene::CVeskAnimatorCollisionResponse*>(findAnimatorOfType(node, EVBT_COLLISION_RESPONSE));
	if (response)
		response->setPhysicsVelocity(velocity);
	scene::CVeskAnimatorRigidPhysicsBody* body =
		dynamic_cast<scene::CVeskAnimatorRigidPhysicsBody*>(findAnimatorOfType(node, EVBT_RIGID_PHYSICS_BODY));
	if (body)
		body->setPhysicsVelocity(velocity);
	return 0;
}

s32 updatePhysicsGeometry(IScriptEngine* engine)
{
	CPlayer* player = CPlayer::getInstance();
	// The rebuild happens only when a player exists and has a simulation; otherwise the call
	// returns silently.
	if (physics::IPhysicsSimulation* simulation = player ? player->getPhysicsSimulation() : 0)
		simulation->rebuildStaticGeometry();
	return 0;
}

s32 commandGameAI(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	// At least a node and a command name are needed. The cast also yields null when the node
	// carries no game AI animator or one of another class.
	scene::ISceneNode* node = arguments.count() >= 2 ? arguments.getNode(0) : 0;
	IVeskGameAICommands* ai = node ? dynamic_cast<IVeskGameAICommands*>(findAnimatorOfType(node, EVBT_GAME_AI)) : 0;
	if (!ai)
		return 0;
	const core::stringc command = arguments->getAttributeAsString(1);
	// Command names other than cancel, moveto and attack are ignored without a log.
	if (command == "cancel")
		ai->cancelCommand();
	else if (command == "moveto")
	{
		// Without a third argument the target defaults to the origin.
		const core::vector3df target = arguments.count() >= 3 ? arguments->getAttributeAsVector3d(2) : core::vector3df(0, 0, 0);
		// Targets are checked against VESK_MAX_COORDINATE before the AI sees them; a failed check
		// is logged and no command is given.
		if (isUsableVector(target, VESK_MAX_COORDINATE))
			ai->commandMoveTo(target);
		else
			arguments.log("Could not command the game character, the place to move to is not a usable number.");
	}
	else if (command == "attack")
	{
		// A missing third argument or an unknown enemy node gives no attack and, unlike moveto, no
		// log.
		scene::ISceneNode* enemy = arguments.count() >= 3 ? arguments.getNode(2) : 0;
		if (enemy)
			ai->commandAttack(enemy);
	}
	return 0;
}

} // end anonymous namespace

void registerGameScriptFunctions(IScriptEngine* engine)
{
	engine->registerFunction(&setPhysicsVelocity, "hxpSetPhysicsVelocity");
	engine->registerFunction(&updatePhysicsGeometry, "hxpUpdatePhysicsGeometry");
	engine->registerFunction(&commandGameAI, "hxpAICommand");
}
