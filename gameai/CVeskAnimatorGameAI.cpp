/*
 * Drives a game character frame by frame. animateNode picks a handler by State: idleFrame looks
 * for a target, runs the activate actions once, and then either starts an attack (in weapon range
 * and in sight) or walks toward the target. With no target, patrol and path modes pick the next
 * point to walk to. moveFrame steps toward TargetPosition and gives up when progress falls short.
 * attackFrame runs the attack actions halfway through and returns to idle at the end. enterState
 * resets the per-state counters these handlers share. Every call that runs actions holds extra
 * references, because actions may delete the node or this behaviour.
 */
#include "gameai/CVeskAnimatorGameAI.h"
#include "actions/IHXAction.h"
#include "actions/IHXActionHandler.h"
#include "actions/veskActionServices.h"
#include "behaviours/veskTriggerSupport.h"
#include "format/veskTypeCodes.h"
#include "gameai/CHXActionShoot.h"
#include "gameai/veskGameAIRules.h"
#include "scene/CVeskPathSceneNode.h"
#include "services/IHXControlInterface.h"

#include <ISceneCollisionManager.h>
#include <ISceneManager.h>
#include <ITriangleSelector.h>

namespace irr
{
namespace scene
{

namespace
{

// Length of an attack when its animation reports none, and the duration stored on death.
const s32 DEFAULT_ACTION_MS = 500;
// Range used when the attack list holds no shoot action.
const f32 DEFAULT_WEAPON_RANGE = 1000.f;
//! Frames further apart count as this long, so a pause does not teleport a walker.
const u32 MAX_STEP_MS = 500;
//! A walker whose progress fell short this often in a row gives up.
const s32 STUCK_LIMIT = 3;
// ElapsedMs stops growing past this, so the s32 never overflows on an endless walk.
const s32 MAX_ELAPSED_MS = 2000000000;
// The largest s32; health arithmetic is done in s64 and compared against it.
const s64 MAX_HEALTH = 0x7FFFFFFF;

} // end anonymous namespace

CVeskAnimatorGameAI::CVeskAnimatorGameAI(ISceneManager* sceneManager)
	: Mode(EM_PATROL), MovementSpeed(50.f), ActivationRadius(200.f), CanFly(false), Health(100), Tags("anyactor"),
	  AttacksActorsWithTags("anyactor"), PatrolRadius(150.f), PatrolWaitTimeMs(4000), TurnTimeMs(500),
	  AdditionalRotationForLooking(0, 0, 0), PathNodeId(-1), WorldSelector(0), Node(0), SceneManager(sceneManager),
	  LastTime(0), HomePosition(0, 0, 0), State(ES_IDLE), NextTargetSearchTime(0), LastPatrolTime(0),
	  TargetPosition(0, 0, 0), StateStartTime(0), ElapsedMs(0), ActionDurationMs(0), StartPosition(0, 0, 0),
	  AttackFired(false), Activated(false), ShootLineValid(false),
	  ShootLine(core::vector3df(0, 0, 0), core::vector3df(1, 1, 1)), PathPointIndex(0), StuckCount(0), OnRoot(false)
{
	for (u32 i = 0; i < EAL_COUNT; ++i)
		Actions[i] = 0;
	// getEngineTime starts from LastTime, so LastTime must already be set (it is 0 in the
	// initialiser list).
	LastTime = getEngineTime();
}

CVeskAnimatorGameAI::~CVeskAnimatorGameAI()
{
	// The selector and the action lists were grabbed by their setters; this releases those
	// references.
	if (WorldSelector)
		WorldSelector->drop();
	for (u32 i = 0; i < EAL_COUNT; ++i)
		dropActionList(Actions[i]);
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorGameAI::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_GAME_AI);
}

u32 CVeskAnimatorGameAI::getEngineTime() const
{
	// now starts as LastTime and is handed to getActionTime; the result stays LastTime unless that
	// call changes it.
	u32 now = LastTime;
	getActionTime(now);
	return now;
}

void CVeskAnimatorGameAI::takeNode(ISceneNode* node)
{
	if (isSceneRoot(node))
	{
		// The root has no place of its own in the scene and no box: it cannot be an actor.
		if (!OnRoot)
			logActionWarning("A game character on a scene's root node does nothing", Tags.c_str());
		// OnRoot stays set, so the warning is logged once and isAlive answers false from then on.
		OnRoot = true;
		node = 0;
	}
	Node = node;
	if (!node)
		return;
	if (!SceneManager)
		SceneManager = node->getSceneManager();
	// Home is where the node stands when taken; patrol points are drawn around it.
	HomePosition = node->getAbsolutePosition();
	// Resetting the clock keeps the first frame's dt from counting time spent before the node was
	// taken.
	LastTime = getEngineTime();
}

void CVeskAnimatorGameAI::setWorldSelector(ITriangleSelector* selector)
{
	// The new selector is grabbed before the old one is dropped, so passing the current selector
	// again does not free it.
	if (selector)
		selector->grab();
	if (WorldSelector)
		WorldSelector->drop();
	WorldSelector = selector;
	LastTime = getEngineTime();
}

void CVeskAnimatorGameAI::setActions(EActionList which, IHXActionHandler* actions)
{
	// Same order as setWorldSelector: grab first, so re-setting the same list keeps it alive.
	if (actions)
		actions->grab();
	dropActionList(Actions[which]);
	Actions[which] = actions;
}

void CVeskAnimatorGameAI::runActions(EActionList which, ISceneNode* node)
{
	// The actions may delete the node, switch the scene or drop this behaviour with its node.
	grab();
	runTriggeredActions(Actions[which], node, SceneManager);
	drop();
}

bool CVeskAnimatorGameAI::getShootLine(core::line3df& line) const
{
	// ShootLineValid is true only while attackFrame runs the attack actions, so only those actions
	// get a line.
	if (ShootLineValid)
		line = ShootLine;
	return ShootLineValid;
}

void CVeskAnimatorGameAI::restart()
{
	// With Node cleared, the next animateNode calls takeNode, which takes a new home position and
	// resets the clock.
	Node = 0;
	LastTime = getEngineTime();
}

void CVeskAnimatorGameAI::animateNode(ISceneNode* node, u32 timeMs)
{
	// Taken on the first frame, after restart, or when the animator moves to another node.
	if (node != Node)
		takeNode(node);
	if (!Node || isSceneEditorHost(SceneManager))
		return;
	// Unsigned subtraction also covers a clock that wrapped or went back; the cap bounds dt.
	// Example: LastTime 1000, timeMs 4000 gives 3000, capped to 500.
	const u32 dt = core::min_(timeMs - LastTime, MAX_STEP_MS);
	LastTime = timeMs;
	const core::vector3df position = node->getAbsolutePosition();
	// A frame's actions may remove the node and end this behaviour's life with it.
	grab();
	node->grab();
	switch (State)
	{
	case ES_ATTACKING:
		attackFrame(node, timeMs, dt, position);
		break;
	case ES_MOVING:
		moveFrame(node, timeMs, dt, position);
		break;
	case ES_DEAD:
		break;
	case ES_IDLE:
		// A player-mode character finds no targets and does not patrol on its own; it acts only on
		// commands.
		if (Mode != EM_PLAYER)
			idleFrame(node, timeMs, position);
		break;
	}
	node->drop();
	drop();
}

void CVeskAnimatorGameAI::attackFrame(ISceneNode* node, u32 now, u32 dt, const core::vector3df& position)
{
	// Example: with a 500 ms attack, the actions fire on the first frame where ElapsedMs passes
	// 250.
	ElapsedMs += s32(dt);
	if (!AttackFired && ElapsedMs > ActionDurationMs / 2)
	{
		AttackFired = true;
		ShootLineValid = true;
		runActions(EAL_ATTACK, node);
		// The line is withdrawn right after the actions, so getShootLine answers false outside
		// this call.
		ShootLineValid = false;
		// The attack may have killed this actor or commanded it elsewhere.
		if (State != ES_ATTACKING)
			return;
	}
	if (ElapsedMs > ActionDurationMs)
	{
		State = ES_IDLE;
		return;
	}
	// The turn is squeezed into the attack when TurnTimeMs is longer than it.
	turn(node, now - StateStartTime, TargetPosition - position, core::min_(TurnTimeMs, ActionDurationMs));
}

void CVeskAnimatorGameAI::moveFrame(ISceneNode* node, u32 now, u32 dt, const core::vector3df& position)
{
	// Arrival means the target lies within the node's footprint.
	if (getFootprint(node) > (TargetPosition - position).getLength())
	{
		State = ES_IDLE;
		playAnimation(node, ES_IDLE);
		return;
	}
	bool walking = true;
	// Progress is checked only after at least 3 ms of walking.
	if (ElapsedMs >= 3)
	{
		// Expected distance is speed in units per second times elapsed ms. Example: speed 50 for
		// 1000 ms expects 50 units. With 20 travelled and factor 1.2, the check compares 50
		// against 24, which counts as short.
		const f32 expected = MovementSpeed / 1000.f * f32(ElapsedMs);
		const f32 travelled = (StartPosition - position).getLength();
		// The post-increment compares the old count, so the walker stops on the fourth short check
		// since the move began (counts 0, 1, 2, 3).
		if (expected > getStuckFactor() * travelled && StuckCount++ >= STUCK_LIMIT)
		{
			State = ES_IDLE;
			playAnimation(node, ES_IDLE);
			walking = false;
		}
	}
	if (walking)
	{
		// A walker that cannot fall short (no speed) walks on for ever.
		ElapsedMs = ElapsedMs > MAX_ELAPSED_MS ? ElapsedMs : ElapsedMs + s32(dt);
		core::vector3df direction = TargetPosition - position;
		// A near-zero direction is left unnormalised, so the step it gives is near nothing.
		if (!core::iszero(direction.getLengthSQ(), 0.000001f))
			direction.normalize();
		// Example: dt 20 ms at speed 50 gives a 1 unit step.
		const f32 step = f32(dt) * MovementSpeed / 1000.f;
		// Direction comes from absolute positions but is added to the relative position. Only a
		// flyer moves in Y.
		node->setPosition(node->getPosition()
			+ core::vector3df(direction.X * step, CanFly ? direction.Y * step : 0.f, direction.Z * step));
	}
	turn(node, now - StateStartTime, TargetPosition - position, TurnTimeMs);
}

void CVeskAnimatorGameAI::idleFrame(ISceneNode* node, u32 now, const core::vector3df& position)
{
	if (ISceneNode* target = findTarget(now, position))
	{
		// The activation and attack actions may remove the target: it is held while used.
		target->grab();
		if (!Activated)
		{
			Activated = true;
			runActions(EAL_ACTIVATE, node);
		}
		const core::vector3df targetPosition = target->getAbsolutePosition();
		// State is checked again because the activate actions may have killed or commanded this
		// actor.
		if (State == ES_IDLE && getWeaponRange() > (targetPosition - position).getLength()
			&& hasLineOfSight(target, node))
		{
			// Stored from box centres, matching the line hasLineOfSight tested; actions read it
			// through getShootLine.
			ShootLine = core::line3df(node->getTransformedBoundingBox().getCenter(),
				target->getTransformedBoundingBox().getCenter());
			startAttack(node, targetPosition, now, position);
		}
		else if (State == ES_IDLE)
			startMoving(node, targetPosition, now, position);
		target->drop();
		return;
	}
	if (Mode != EM_PATROL && Mode != EM_WALK_PATH)
		return;
	core::vector3df point;
	// A point within the footprint would count as reached at once, so the actor stays put.
	if (findPatrolPoint(now, point) && getFootprint(node) <= (point - position).getLength())
		startMoving(node, point, now, position);
}

bool CVeskAnimatorGameAI::findPatrolPoint(u32 now, core::vector3df& point)
{
	// LastPatrolTime 0 means no patrol yet. Example: a last patrol at 1000 with a 4000 ms wait
	// returns false until now passes 5000.
	if (LastPatrolTime != 0 && LastPatrolTime + u32(PatrolWaitTimeMs) >= now)
		return false;
	// This branch never sets LastPatrolTime, so a path walker goes on to its next point whenever
	// it is idle.
	if (Mode == EM_WALK_PATH)
	{
		// Without a path node of that id the walker heads for the origin.
		point = core::vector3df(0, 0, 0);
		ISceneNode* found = PathNodeId != -1 && SceneManager ? SceneManager->getSceneNodeFromId(PathNodeId) : 0;
		const CVeskPathSceneNode* path = dynamic_cast<const CVeskPathSceneNode*>(found);
		if (path && path->getPointCount() > 0)
		{
			// The index wraps to 0 after the last point, and also when it falls outside a changed
			// path.
			if (PathPointIndex >= path->getPointCount() || PathPointIndex < 0)
				PathPointIndex = 0;
			point = path->getPointWorldPosition(PathPointIndex);
		}
		++PathPointIndex;
		return true;
	}
	LastPatrolTime = now;
	// Each r lies in [-0.5, 0.499], so a radius of 150 keeps the point within about 75 units of
	// home per axis.
	const f32 r1 = f32(drawActionRandom() % 1000) / 1000.f - 0.5f;
	const f32 r2 = f32(drawActionRandom() % 1000) / 1000.f - 0.5f;
	const f32 r3 = f32(drawActionRandom() % 1000) / 1000.f - 0.5f;
	point.X = HomePosition.X + r1 * PatrolRadius;
	point.Y = HomePosition.Y + (CanFly ? r2 * PatrolRadius : 0.f);
	point.Z = HomePosition.Z + r3 * PatrolRadius;
	return true;
}

void CVeskAnimatorGameAI::enterState(EState state, const core::vector3df& target, u32 startTime,
	const core::vector3df& position, s32 durationMs)
{
	State = state;
	TargetPosition = target;
	StateStartTime = startTime;
	StartPosition = position;
	StuckCount = 0;
	ElapsedMs = 0;
	ActionDurationMs = durationMs;
}

void CVeskAnimatorGameAI::startMoving(ISceneNode* node, const core::vector3df& target, u32 now,
	const core::vector3df& position)
{
	enterState(ES_MOVING, target, now, position, 0);
	playAnimation(node, ES_MOVING);
}

void CVeskAnimatorGameAI::startAttack(ISceneNode* node, const core::vector3df& targetPosition, u32 now,
	const core::vector3df& position)
{
	enterState(ES_ATTACKING, targetPosition, now, position, DEFAULT_ACTION_MS);
	AttackFired = false;
	// The attack lasts as long as its animation; when that is 0, the default 500 ms stands.
	if (const s32 duration = playAnimation(node, ES_ATTACKING))
		ActionDurationMs = duration;
}

ISceneNode* CVeskAnimatorGameAI::findTarget(u32 now, const core::vector3df& position)
{
	// Without a node, manager, radius or attack tags there is nothing to look for.
	if (ActivationRadius <= 0.f || !Node || AttacksActorsWithTags.empty() || !SceneManager)
		return 0;
	// Throttles the scene walk; between searches no target is returned even if one stands close.
	if (NextTargetSearchTime != 0 && NextTargetSearchTime >= now)
		return 0;
	f32 best = ActivationRadius;
	ISceneNode* candidate = 0;
	core::array<ISceneNode*> pending;
	// Depth-first walk with an explicit stack. An invisible node is skipped together with its
	// whole subtree, since its children are never pushed.
	pending.push_back(SceneManager->getRootSceneNode());
	while (!pending.empty())
	{
		ISceneNode* node = pending.getLast();
		pending.erase(pending.size() - 1);
		if (!node->isVisible())
			continue;
		const f32 distance = (node->getAbsolutePosition() - position).getLength();
		// The strict comparison keeps the first actor found when two lie at equal distance.
		if (distance < best)
		{
			const CVeskAnimatorGameAI* actor = findGameAI(node);
			// The actor's Tags must contain the whole AttacksActorsWithTags string as a substring.
			if (actor && actor != this && actor->isAlive() && actor->Tags.find(AttacksActorsWithTags.c_str()) >= 0)
			{
				best = distance;
				candidate = node;
			}
		}
		// Children in reverse, so the first child is walked next.
		const core::list<ISceneNode*>& children = node->getChildren();
		for (core::list<ISceneNode*>::ConstIterator it = children.getLast(); it != children.end(); --it)
			pending.push_back(*it);
	}
	// The next search comes 500 to 1499 ms later, whether or not a target was found.
	NextTargetSearchTime = now + u32(drawActionRandom() % 1000) + 500;
	return candidate;
}

bool CVeskAnimatorGameAI::hasLineOfSight(ISceneNode* target, ISceneNode* node) const
{
	// Without a world selector, every target counts as in sight.
	if (!WorldSelector || !SceneManager)
		return true;
	// The node sees out of its own geometry, and meeting the target's own is seeing it.
	const core::line3df sight(node->getTransformedBoundingBox().getCenter(), target->getTransformedBoundingBox().getCenter());
	core::vector3df hit;
	ISceneNode* hitNode = 0;
	return !findWorldHit(SceneManager, WorldSelector, sight, node, hit, hitNode) || hitNode == target;
}

void CVeskAnimatorGameAI::takeDamage(s32 damage, ISceneNode* node)
{
	// A dead actor, or one on the root, takes no more damage or healing.
	if (!node || Health == 0 || OnRoot)
		return;
	// Damage comes from documents, variables and scripts: a negative one heals, and no amount
	// may carry the health past what it holds.
	const s64 left = s64(Health) - damage;
	if (left > MAX_HEALTH)
	{
		logActionWarning("A game character ignores damage that would heal it past the largest health", Tags.c_str());
		return;
	}
	// Example: health 100 and damage 30 leave 70, which runs the hit actions; damage 150 gives
	// -50, clamped to 0, which runs the die actions.
	Health = left < 1 ? 0 : s32(left);
	if (Health >= 1)
	{
		runActions(EAL_HIT, node);
		return;
	}
	// The die actions may delete the node: it is held until it has played its death.
	node->grab();
	grab();
	runActions(EAL_DIE, node);
	// The dead state keeps the old target; animateNode does nothing in it from then on.
	enterState(ES_DEAD, TargetPosition, 0, node->getAbsolutePosition(), DEFAULT_ACTION_MS);
	playAnimation(node, ES_DEAD);
	drop();
	node->drop();
}

void CVeskAnimatorGameAI::cancelCommand()
{
	State = ES_IDLE;
	if (Node)
		playAnimation(Node, ES_IDLE);
}

void CVeskAnimatorGameAI::commandMoveTo(const core::vector3df& target)
{
	if (Node)
		startMoving(Node, target, getEngineTime(), Node->getAbsolutePosition());
}

void CVeskAnimatorGameAI::commandAttack(ISceneNode* enemy)
{
	if (Node && enemy)
		startAttack(Node, enemy->getAbsolutePosition(), getEngineTime(), Node->getAbsolutePosition());
}

void CVeskAnimatorGameAI::turn(ISceneNode* node, u32 elapsedMs, core::vector3df direction, s32 turnTimeMs) const
{
	// A camera's view belongs to its own behaviours.
	const u32 type = u32(node->getType());
	if (type == VESK_NODE_CAMERA || type == u32(ESNT_CAMERA))
		return;
	if (!CanFly)
		direction.Y = 0.f;
	// Example: 250 ms into a 500 ms turn gives 0.5. A zero or negative turn time turns fully at
	// once.
	const f32 fraction = turnTimeMs > 0 ? f32(core::min_(elapsedMs, u32(turnTimeMs))) / f32(turnTimeMs) : 1.f;
	turnPartly(node, getLookRotation(direction, AdditionalRotationForLooking), fraction);
}

s32 CVeskAnimatorGameAI::playAnimation(ISceneNode* node, EState which) const
{
	// Passes true for idle and moving and false for attack and death.
	return playNamedAnimation(node, AnimationNames[which].c_str(), which == ES_IDLE || which == ES_MOVING);
}

f32 CVeskAnimatorGameAI::getWeaponRange() const
{
	// Only the first shoot action in the attack list gives the range.
	const CHXActionShoot* shot = dynamic_cast<const CHXActionShoot*>(getListActionOfType(Actions[EAL_ATTACK], EHAT_SHOOT));
	return shot ? shot->getWeaponRange() : DEFAULT_WEAPON_RANGE;
}

f32 CVeskAnimatorGameAI::getStuckFactor() const
{
	IHXControlInterface* control = getActionControlInterface();
	return control && control->getPhysicsSimulation() ? 2.2f : 1.2f;
}

IHXAction* CVeskAnimatorGameAI::getActionOfType(s32 actionType)
{
	// Lists are searched in EActionList order, and the first match wins.
	for (u32 i = 0; i < EAL_COUNT; ++i)
		if (IHXAction* action = getListActionOfType(Actions[i], actionType))
			return action;
	return 0;
}

void CVeskAnimatorGameAI::replaceSceneNodeId(s32 oldId, s32 newId)
{
	for (u32 i = 0; i < EAL_COUNT; ++i)
		replaceListSceneNodeId(Actions[i], oldId, newId);
}

} // end namespace scene
} // end namespace irr
