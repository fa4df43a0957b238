// What the game AI keeps: its document payload, editor properties, clones and checked setters.
#include "gameai/CVeskAnimatorGameAI.h"
#include "actions/CHXActionHandler.h"
#include "actions/veskActionServices.h"
#include "behaviours/veskTriggerSupport.h"
#include "characters/veskCharacterValues.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "movement/veskNodeNameAttribute.h"
#include "scene/CVeskSkinnedMeshData.h"

#include <IAnimatedMeshSceneNode.h>
#include <IAttributes.h>
#include <ISceneManager.h>

#include <cmath>

namespace irr
{
namespace scene
{

namespace
{

// Index equals EMode; the trailing null ends the list for addEnum and getAttributeAsEnumeration.
const c8* const MODE_NAMES[] = { "This is the Player", "Stand Still", "Randomly Patrol", "Walk along a Path", 0 };
// Index equals EState: stand, walk, attack, die.
const c8* const ANIMATION_ATTRIBUTES[] = { "StandAnimation", "WalkAnimation", "AttackAnimation", "DieAnimation" };
const c8* const NO_PATH_NAME = "";
//! Bit of the payload's flag: the patrol wait time is stored.
const s32 FLAG_PATROL_WAIT_STORED = 1;
const f32 MAX_PATROL_RADIUS = 1e6f;
const f32 DEFAULT_SPEED = 50.f;

//! Older documents derive the wait from the time a patrol leg across the square takes.
s32 derivedPatrolWaitMs(f32 patrolRadius, f32 movementSpeed)
{
	// Example: radius 150 at speed 50 gives 150 / 0.05 = 3000 ms. A zero speed, a non-finite
	// result or one of 2e9 or more falls back to 10000.
	if (movementSpeed == 0.f)
		return 10000;
	const f64 ms = f64(patrolRadius) / (f64(movementSpeed) / 1000.0);
	return std::isfinite(ms) && std::fabs(ms) < 2e9 ? s32(ms) : 10000;
}

core::stringc trimmed(const core::stringc& text)
{
	core::stringc result = text;
	result.trim(" \t\r\n");
	return result;
}

//! The names of the skinned mesh's named ranges on an animated node; none for other nodes.
void addAnimationNames(ISceneNode* node, core::array<core::stringc>& names)
{
	// A null node or one without skinned range data adds no names.
	IAnimatedMeshSceneNode* animated = dynamic_cast<IAnimatedMeshSceneNode*>(node);
	const CVeskSkinnedMeshData* data = animated ? CVeskSkinnedMeshData::find(animated->getMesh()) : 0;
	for (u32 i = 0; data && i < data->Ranges.size(); ++i)
		names.push_back(data->Ranges[i].Name);
}

void addEnumeration(io::IAttributes* out, const c8* name, const core::stringc& value, const core::array<core::stringc>& literals)
{
	// The pointers point into literals, which outlives the addEnum call; the null ends the list.
	core::array<const c8*> pointers;
	for (u32 i = 0; i < literals.size(); ++i)
		pointers.push_back(literals[i].c_str());
	pointers.push_back(0);
	out->addEnum(name, value.c_str(), pointers.pointer());
}

} // end anonymous namespace

void CVeskAnimatorGameAI::setMode(s32 mode)
{
	// An unknown mode is replaced by patrol, with a log line.
	if (mode < EM_PLAYER || mode >= EM_COUNT)
	{
		logActionWarning("A game character's mode is unknown; it patrols instead", core::stringc(mode).c_str());
		mode = EM_PATROL;
	}
	Mode = mode;
}

void CVeskAnimatorGameAI::setMovementSpeed(f32 speed)
{
	MovementSpeed = usableCharacterSpeed(speed, DEFAULT_SPEED);
}

void CVeskAnimatorGameAI::setPatrolRadius(f32 radius)
{
	// NaN or infinite becomes 150; any other value is clamped to plus or minus 1e6, so negatives
	// pass.
	PatrolRadius = std::isfinite(radius) ? core::clamp(radius, -MAX_PATROL_RADIUS, MAX_PATROL_RADIUS) : 150.f;
}

void CVeskAnimatorGameAI::setAdditionalRotationForLooking(const core::vector3df& degrees)
{
	AdditionalRotationForLooking = usableDegrees(degrees);
}

ISceneNodeAnimator* CVeskAnimatorGameAI::createClone(ISceneNode* node, ISceneManager* newManager)
{
	CVeskAnimatorGameAI* clone = new CVeskAnimatorGameAI(newManager ? newManager : SceneManager);
	clone->Mode = Mode;
	clone->MovementSpeed = MovementSpeed;
	clone->ActivationRadius = ActivationRadius;
	clone->CanFly = CanFly;
	clone->Health = Health;
	clone->Tags = Tags;
	clone->AttacksActorsWithTags = AttacksActorsWithTags;
	clone->PatrolRadius = PatrolRadius;
	clone->PatrolWaitTimeMs = PatrolWaitTimeMs;
	clone->AdditionalRotationForLooking = AdditionalRotationForLooking;
	clone->PathNodeId = PathNodeId;
	for (u32 i = 0; i < 4; ++i)
		clone->AnimationNames[i] = AnimationNames[i];
	for (u32 i = 0; i < EAL_COUNT; ++i)
	{
		// setActions takes its own reference, so the one from cloneActionList is dropped
		// afterwards.
		IHXActionHandler* actions = cloneActionList(Actions[i]);
		clone->setActions(EActionList(i), actions);
		if (actions)
			actions->drop();
	}
	// A copy in the same scene sees the same world; another scene hands its own.
	if (!newManager || newManager == SceneManager)
		clone->setWorldSelector(WorldSelector);
	// Taking the node at once records the clone's home position and resets its clock.
	clone->takeNode(node);
	return clone;
}

void CVeskAnimatorGameAI::writeBinary(CVeskSerializer* writer)
{
	// The field order must match readBinary exactly. Animation names go idle, moving, dead,
	// attacking, which is not state order.
	writer->writeInt(Mode);
	writer->writeFloat(MovementSpeed);
	writer->writeFloat(ActivationRadius);
	writer->writeBool(CanFly);
	writer->writeInt(Health);
	writer->writeString(Tags);
	writer->writeString(AttacksActorsWithTags);
	writer->writeFloat(PatrolRadius);
	writer->writeInt(TurnTimeMs);
	writer->writeVector(AdditionalRotationForLooking);
	writer->writeString(AnimationNames[ES_IDLE]);
	writer->writeString(AnimationNames[ES_MOVING]);
	writer->writeString(AnimationNames[ES_DEAD]);
	writer->writeString(AnimationNames[ES_ATTACKING]);
	// The path id is written only in walk-path mode, so the reader must know the mode before this
	// point.
	if (Mode == EM_WALK_PATH)
		writer->writeInt(PathNodeId);
	// Always written, so a reader takes the stored wait rather than a derived one.
	writer->writeInt(FLAG_PATROL_WAIT_STORED);
	writer->writeInt(PatrolWaitTimeMs);
	for (u32 i = 0; i < EAL_COUNT; ++i)
		CHXActionHandler::writeOptional(writer, Actions[i]);
}

void CVeskAnimatorGameAI::readBinary(CVeskDeserializer* reader)
{
	// Mode is read first because the path id at 871 depends on it.
	setMode(reader->readInt());
	setMovementSpeed(reader->readFloat());
	ActivationRadius = reader->readFloat();
	CanFly = reader->readBool();
	Health = reader->readInt();
	reader->readString(Tags);
	reader->readString(AttacksActorsWithTags);
	setPatrolRadius(reader->readFloat());
	TurnTimeMs = reader->readInt();
	setAdditionalRotationForLooking(reader->readVector());
	reader->readString(AnimationNames[ES_IDLE]);
	reader->readString(AnimationNames[ES_MOVING]);
	reader->readString(AnimationNames[ES_DEAD]);
	reader->readString(AnimationNames[ES_ATTACKING]);
	if (Mode == EM_WALK_PATH)
		PathNodeId = reader->readInt();
	const s32 flags = reader->readInt();
	if (flags & FLAG_PATROL_WAIT_STORED)
		PatrolWaitTimeMs = reader->readInt();
	else
		PatrolWaitTimeMs = derivedPatrolWaitMs(PatrolRadius, MovementSpeed);
	for (u32 i = 0; i < EAL_COUNT; ++i)
		readActionListInto(reader, Actions[i]);
}

void CVeskAnimatorGameAI::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	// Which attributes appear depends on Mode, so the editor shows only the settings the mode
	// uses.
	out->addEnum("Mode", Mode, MODE_NAMES);
	if (Mode == EM_PATROL)
		out->addFloat("PatrolRadius", PatrolRadius);
	if (Mode == EM_PATROL || Mode == EM_WALK_PATH)
		out->addInt("PatrolWaitTimeMs", PatrolWaitTimeMs);
	if (Mode == EM_WALK_PATH)
	{
		ISceneNode* path = SceneManager && PathNodeId != -1 ? SceneManager->getSceneNodeFromId(PathNodeId) : 0;
		const bool isPath = path && u32(path->getType()) == VESK_NODE_PATH;
		// The name is written only when the id still names a path node; otherwise the name is
		// empty.
		addNodeNameAttribute(out, "PathToFollow", isPath ? path->getName() : NO_PATH_NAME, SceneManager, VESK_NODE_PATH);
	}
	out->addInt("Health", Health);
	out->addFloat("MovementSpeed", MovementSpeed);
	out->addString("Tags", Tags.c_str());
	out->addString("AttacksActorsWithTags", AttacksActorsWithTags.c_str());
	out->addBool("CanFly", CanFly);
	out->addFloat("ActivationRadius", ActivationRadius);
	core::array<core::stringc> animations;
	addAnimationNames(Node, animations);
	// Each animation is offered as a choice among the node's mesh ranges, with the current name as
	// the value.
	for (u32 i = 0; i < 4; ++i)
		addEnumeration(out, ANIMATION_ATTRIBUTES[i], AnimationNames[i], animations);
	out->addVector3d("AdditionalRotationForLooking", AdditionalRotationForLooking);
}

void CVeskAnimatorGameAI::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	// Every attribute is optional; an absent one leaves the current value.
	if (in->existsAttribute("Mode"))
		setMode(in->getAttributeAsEnumeration("Mode", MODE_NAMES));
	if (in->existsAttribute("PatrolRadius"))
		setPatrolRadius(in->getAttributeAsFloat("PatrolRadius"));
	if (in->existsAttribute("PatrolWaitTimeMs"))
		PatrolWaitTimeMs = in->getAttributeAsInt("PatrolWaitTimeMs");
	if (in->existsAttribute("PathToFollow"))
	{
		const core::stringc name = in->getAttributeAsString("PathToFollow");
		ISceneNode* path = SceneManager && !name.empty() ? SceneManager->getSceneNodeFromName(name.c_str()) : 0;
		// A name that finds no path node clears the id to -1.
		PathNodeId = path && u32(path->getType()) == VESK_NODE_PATH ? path->getID() : -1;
	}
	if (in->existsAttribute("Health"))
		Health = in->getAttributeAsInt("Health");
	if (in->existsAttribute("MovementSpeed"))
		setMovementSpeed(in->getAttributeAsFloat("MovementSpeed"));
	if (in->existsAttribute("Tags"))
		Tags = in->getAttributeAsString("Tags");
	if (in->existsAttribute("AttacksActorsWithTags"))
		AttacksActorsWithTags = trimmed(in->getAttributeAsString("AttacksActorsWithTags"));
	if (in->existsAttribute("CanFly"))
		CanFly = in->getAttributeAsBool("CanFly");
	if (in->existsAttribute("ActivationRadius"))
		ActivationRadius = in->getAttributeAsFloat("ActivationRadius");
	for (u32 i = 0; i < 4; ++i)
		if (in->existsAttribute(ANIMATION_ATTRIBUTES[i]))
			AnimationNames[i] = in->getAttributeAsString(ANIMATION_ATTRIBUTES[i]);
	if (in->existsAttribute("AdditionalRotationForLooking"))
		setAdditionalRotationForLooking(in->getAttributeAsVector3d("AdditionalRotationForLooking"));
}

} // end namespace scene
} // end namespace irr
