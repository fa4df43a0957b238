#ifndef HX_C_VESK_ANIMATOR_GAME_AI_H
#define HX_C_VESK_ANIMATOR_GAME_AI_H

#include "behaviours/IVeskGameAICommands.h"
#include "behaviours/IVeskGameActor.h"
#include "format/IVeskSerializationSupport.h"
#include "scene/IVeskAnimationDrawerSupport.h"
#include "scene/IVeskAnimatorAdditions.h"
#include "scene/IVeskWorldSelectorUser.h"

#include <ISceneNodeAnimator.h>
#include <irrString.h>
#include <line3d.h>

class IHXActionHandler;

namespace irr
{
namespace scene
{

//! Makes its node an actor of a simple game: it has health and tags, stands, patrols around
//! its home or walks a path node, looks for actors whose tags it attacks within its activation
//! radius, walks to the nearest, faces it and, in weapon range and in sight, attacks: the
//! attack animation plays and halfway through the attack actions run (usually a shot). Hits
//! run the hit actions; at zero health the die actions run and the die animation plays.
class CVeskAnimatorGameAI : public ISceneNodeAnimator, public IVeskSerializationSupport,
	public IVeskAnimationDrawerSupport, public IVeskAnimatorAdditions, public IVeskWorldSelectorUser,
	public IVeskGameActor, public IVeskGameAICommands
{
public:
	enum EMode
	{
		EM_PLAYER = 0,
		EM_STAND_STILL,
		EM_PATROL,
		EM_WALK_PATH,
		EM_COUNT
	};
	//! What the actor does; each state plays the animation of the same number.
	enum EState
	{
		ES_IDLE = 0,
		ES_MOVING,
		ES_ATTACKING,
		ES_DEAD
	};
	enum EActionList
	{
		EAL_ATTACK = 0,
		EAL_ACTIVATE,
		EAL_HIT,
		EAL_DIE,
		EAL_COUNT
	};

	explicit CVeskAnimatorGameAI(ISceneManager* sceneManager);
	~CVeskAnimatorGameAI() override;

	void animateNode(ISceneNode* node, u32 timeMs) override;
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0) override;

	//! Takes the node's place as home again at the next frame; the clock starts anew.
	void restart() override;
	IHXAction* getActionOfType(s32 actionType) override;
	void replaceSceneNodeId(s32 oldId, s32 newId) override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	void setWorldSelector(ITriangleSelector* selector) override;
	ITriangleSelector* getWorldSelector() const override { return WorldSelector; }

	//! False for a character on a scene's root, which takes no part.
	bool isAlive() const override { return Health > 0 && !OnRoot; }
	void takeDamage(s32 damage, ISceneNode* node) override;
	bool getShootLine(core::line3df& line) const override;

	void cancelCommand() override;
	void commandMoveTo(const core::vector3df& target) override;
	void commandAttack(ISceneNode* enemy) override;

	//! The nearest living actor within the activation radius whose tags contain the tags this
	//! one attacks, or null; searches at most every 500 to 1499 ms.
	ISceneNode* findTarget(u32 now, const core::vector3df& position);
	//! True when no world geometry lies between the centres of target and node.
	bool hasLineOfSight(ISceneNode* target, ISceneNode* node) const;

	s32 getMode() const { return Mode; }
	void setMode(s32 mode);
	EState getState() const { return State; }
	//! Where the actor walks, or the place it attacks.
	const core::vector3df& getTargetPosition() const { return TargetPosition; }
	s32 getHealth() const { return Health; }
	void setHealth(s32 health) { Health = health; }
	//! Units per second.
	f32 getMovementSpeed() const { return MovementSpeed; }
	void setMovementSpeed(f32 speed);
	f32 getActivationRadius() const { return ActivationRadius; }
	void setActivationRadius(f32 radius) { ActivationRadius = radius; }
	bool getCanFly() const { return CanFly; }
	void setCanFly(bool canFly) { CanFly = canFly; }
	const core::stringc& getTags() const { return Tags; }
	void setTags(const c8* tags) { Tags = tags; }
	const core::stringc& getAttacksActorsWithTags() const { return AttacksActorsWithTags; }
	void setAttacksActorsWithTags(const c8* tags) { AttacksActorsWithTags = tags; }
	f32 getPatrolRadius() const { return PatrolRadius; }
	void setPatrolRadius(f32 radius);
	s32 getPatrolWaitTimeMs() const { return PatrolWaitTimeMs; }
	void setPatrolWaitTimeMs(s32 ms) { PatrolWaitTimeMs = ms; }
	s32 getTurnTimeMs() const { return TurnTimeMs; }
	const core::vector3df& getAdditionalRotationForLooking() const { return AdditionalRotationForLooking; }
	void setAdditionalRotationForLooking(const core::vector3df& degrees);
	s32 getPathNodeId() const { return PathNodeId; }
	void setPathNodeId(s32 id) { PathNodeId = id; }
	//! Name of the skinned mesh's named range played in state which; empty plays none.
	const core::stringc& getAnimationName(EState which) const { return AnimationNames[which]; }
	void setAnimationName(EState which, const c8* name) { AnimationNames[which] = name; }
	IHXActionHandler* getActions(EActionList which) const { return Actions[which]; }
	//! Replaces a list (grabbing the new one, which may be null).
	void setActions(EActionList which, IHXActionHandler* actions);

private:
	void takeNode(ISceneNode* node);
	u32 getEngineTime() const;
	void runActions(EActionList which, ISceneNode* node);
	void attackFrame(ISceneNode* node, u32 now, u32 dt, const core::vector3df& position);
	void moveFrame(ISceneNode* node, u32 now, u32 dt, const core::vector3df& position);
	void idleFrame(ISceneNode* node, u32 now, const core::vector3df& position);
	//! The next patrol point or path point; false when the actor waits.
	bool findPatrolPoint(u32 now, core::vector3df& point);
	//! Starts state with a fresh count of time and progress.
	void enterState(EState state, const core::vector3df& target, u32 startTime, const core::vector3df& position,
		s32 durationMs);
	void startMoving(ISceneNode* node, const core::vector3df& target, u32 now, const core::vector3df& position);
	void startAttack(ISceneNode* node, const core::vector3df& targetPosition, u32 now, const core::vector3df& position);
	void turn(ISceneNode* node, u32 elapsedMs, core::vector3df direction, s32 turnTimeMs) const;
	//! Plays the named range of state which on a skinned animated mesh node; answers its length
	//! in ms, 0 when it has none.
	s32 playAnimation(ISceneNode* node, EState which) const;
	f32 getWeaponRange() const;
	//! The slowdown past which a walker counts as held up: physics bodies start slower.
	f32 getStuckFactor() const;

	// Configured.
	s32 Mode;
	f32 MovementSpeed;
	f32 ActivationRadius;
	bool CanFly;
	s32 Health;
	core::stringc Tags;
	core::stringc AttacksActorsWithTags;
	f32 PatrolRadius;
	s32 PatrolWaitTimeMs;
	s32 TurnTimeMs;
	core::vector3df AdditionalRotationForLooking;
	s32 PathNodeId;
	core::stringc AnimationNames[4];
	IHXActionHandler* Actions[EAL_COUNT];

	// At run time.
	ITriangleSelector* WorldSelector;
	//! The node last animated: compared, and used only inside its own frames and commands.
	ISceneNode* Node;
	ISceneManager* SceneManager;
	u32 LastTime;
	core::vector3df HomePosition;
	EState State;
	u32 NextTargetSearchTime;
	u32 LastPatrolTime;
	core::vector3df TargetPosition;
	u32 StateStartTime;
	s32 ElapsedMs;
	s32 ActionDurationMs;
	core::vector3df StartPosition;
	bool AttackFired;
	bool Activated;
	bool ShootLineValid;
	core::line3df ShootLine;
	s32 PathPointIndex;
	s32 StuckCount;
	bool OnRoot;
};

} // end namespace scene
} // end namespace irr

#endif
