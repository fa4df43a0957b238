/*
 * Walks a character from the keyboard: OnEvent stores the state of each mapped key in KeyDown, and
 * animateNode reads it once per frame to turn the node, move it along its facing and pick its
 * skeletal animation. A jump is asked of the collision-response behaviour on the same node, and
 * that behaviour's isFalling gates both jumping and the stand animation. attach keeps the
 * behaviour registered as an event listener exactly while it has a node, except under the scene
 * editor host. takeStep keeps CurrentSpeed and LastDirectionForward across frames when
 * acceleration is on. The binary and attribute pairs store the same settings, each reading in the
 * order it writes.
 */
#include "characters/CVeskAnimatorKeyboardControlled.h"
#include "behaviours/veskTriggerSupport.h"
#include "characters/CVeskAnimator3rdPersonCamera.h"
#include "characters/veskCharacterValues.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskSkinnedMeshData.h"
#include "scene/veskBehaviours.h"
#include "services/veskUsableNumbers.h"

#include <IAnimatedMeshSceneNode.h>
#include <IAttributes.h>
#include <ICameraSceneNode.h>
#include <ICursorControl.h>
#include <ISceneManager.h>
#include <ISceneNodeAnimatorCollisionResponse.h>

#include <cmath>

namespace irr
{
namespace scene
{

namespace
{

// Threshold for a usable facing length and for comparing animation speeds.
const f32 NEAR_ZERO = 0.000001f;
//! Longer pauses between frames count as this long.
const u32 MAX_STEP_MS = 250;
// Bits of the one flags int that writeBinary writes and readBinary decodes.
const u32 FLAG_DISABLE_WITHOUT_ACTIVE_CAMERA = 1;
const u32 FLAG_USE_ACCELERATION = 2;
const u32 FLAG_PAUSE_AFTER_JUMP = 4;

//! The named range of mesh whose name equals name, ignoring case.
const SVeskAnimationRange* findRangeIgnoringCase(const CVeskSkinnedMeshData* data, const core::stringc& name)
{
	// Linear search; the first range whose name matches wins, and null comes back when none does.
	for (u32 i = 0; i < data->Ranges.size(); ++i)
		if (data->Ranges[i].Name.equals_ignore_case(name))
			return &data->Ranges[i];
	return 0;
}

//! node as an animated mesh node playing a skinned mesh, or null.
IAnimatedMeshSceneNode* asSkinnedMeshNode(ISceneNode* node)
{
	// The type is checked before the dynamic_cast; both the engine's animated mesh type and
	// VESK_NODE_ANIMATED_MESH pass. A node whose mesh is not skinned gives null.
	if (!node)
		return 0;
	const u32 type = u32(node->getType());
	if (type != u32(ESNT_ANIMATED_MESH) && type != VESK_NODE_ANIMATED_MESH)
		return 0;
	IAnimatedMeshSceneNode* animated = dynamic_cast<IAnimatedMeshSceneNode*>(node);
	IAnimatedMesh* mesh = animated ? animated->getMesh() : 0;
	return mesh && mesh->getMeshType() == EAMT_SKINNED ? animated : 0;
}

// Null when findAnimatorOfType gives nothing or gives an animator that is not an
// ISceneNodeAnimatorCollisionResponse.
ISceneNodeAnimatorCollisionResponse* findCollisionResponse(ISceneNode* node)
{
	return dynamic_cast<ISceneNodeAnimatorCollisionResponse*>(findAnimatorOfType(node, EVBT_COLLISION_RESPONSE));
}

} // end anonymous namespace

// RunSpeed may be set from MoveSpeed because MoveSpeed is declared, and so initialised, first; a
// moveSpeed of 0.1 gives a run speed of 0.2.
CVeskAnimatorKeyboardControlled::CVeskAnimatorKeyboardControlled(ISceneManager* sceneManager,
	gui::ICursorControl* cursorControl, const SCamKeyMap* keyMap, u32 keyMapSize, f32 rotateSpeed, f32 moveSpeed,
	f32 jumpSpeed)
	: CursorControl(cursorControl), DisableWithoutActiveCamera(false), UseAcceleration(false), PauseAfterJump(false),
	  MoveSpeed(usableCharacterSpeed(moveSpeed, 0.1f)), RunSpeed(2.f * MoveSpeed),
	  RotateSpeed(usableCharacterSpeed(rotateSpeed, 300.f)), JumpSpeed(usableCharacterSpeed(jumpSpeed, 0.2f)),
	  AccelerationSpeed(0.1f), DecelerationSpeed(0.1f), AdditionalRotationForLooking(0, 0, 0),
	  SceneManager(sceneManager), LastTime(0), LastJumpTime(0), FirstUpdate(true), Node(0), Registered(false),
	  ShiftDown(false), CurrentSpeed(0.f), LastDirectionForward(false)
{
	// The destructor's drop balances this grab.
	if (CursorControl)
		CursorControl->grab();
	if (keyMap)
		for (u32 i = 0; i < keyMapSize; ++i)
			KeyMap.push_back(keyMap[i]);
	else
	{
		// Each action gets two keys; the 0 given as jump's second key is skipped by OnEvent.
		KeyMap.push_back(SCamKeyMap(EKA_FORWARD, KEY_UP, KEY_KEY_W));
		KeyMap.push_back(SCamKeyMap(EKA_BACKWARD, KEY_DOWN, KEY_KEY_S));
		KeyMap.push_back(SCamKeyMap(EKA_TURN_LEFT, KEY_LEFT, KEY_KEY_A));
		KeyMap.push_back(SCamKeyMap(EKA_TURN_RIGHT, KEY_RIGHT, KEY_KEY_D));
		KeyMap.push_back(SCamKeyMap(EKA_JUMP, KEY_SPACE, 0));
	}
	// Clears KeyDown, which the initialiser list leaves unset.
	restart();
}

CVeskAnimatorKeyboardControlled::~CVeskAnimatorKeyboardControlled()
{
	if (CursorControl)
		CursorControl->drop();
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorKeyboardControlled::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_KEYBOARD_CONTROLLED);
}

void CVeskAnimatorKeyboardControlled::restart()
{
	for (bool& down : KeyDown)
		down = false;
}

void CVeskAnimatorKeyboardControlled::setMoveSpeed(f32 speed)
{
	// The current value is passed as usableCharacterSpeed's fallback.
	MoveSpeed = usableCharacterSpeed(speed, MoveSpeed);
}

void CVeskAnimatorKeyboardControlled::setRunSpeed(f32 speed)
{
	RunSpeed = usableCharacterSpeed(speed, RunSpeed);
}

void CVeskAnimatorKeyboardControlled::setJumpSpeed(f32 speed)
{
	JumpSpeed = usableCharacterSpeed(speed, JumpSpeed);
}

void CVeskAnimatorKeyboardControlled::setRotateSpeed(f32 speed)
{
	RotateSpeed = usableCharacterSpeed(speed, RotateSpeed);
}

void CVeskAnimatorKeyboardControlled::setAcceleration(bool on, f32 accelerationSpeed, f32 decelerationSpeed)
{
	UseAcceleration = on;
	AccelerationSpeed = usableFraction(accelerationSpeed);
	DecelerationSpeed = usableFraction(decelerationSpeed);
}

void CVeskAnimatorKeyboardControlled::setKeyMap(SKeyMap* map, u32 count)
{
	// Entries whose action is outside forward to jump are dropped, and the second key is set to 0,
	// so each entry answers to a single key.
	KeyMap.clear();
	for (u32 i = 0; i < count; ++i)
		if (s32(map[i].Action) >= EKA_FORWARD && s32(map[i].Action) < EKA_ACTION_COUNT)
			KeyMap.push_back(SCamKeyMap(map[i].Action, map[i].KeyCode, 0));
	// Keys held under the old map must not stay down under the new one.
	restart();
}

void CVeskAnimatorKeyboardControlled::setAnimationNames(const c8* stand, const c8* walk, const c8* run, const c8* jump)
{
	AnimationNames[EA_STAND] = stand;
	AnimationNames[EA_WALK] = walk;
	AnimationNames[EA_RUN] = run;
	AnimationNames[EA_JUMP] = jump;
}

const core::stringc& CVeskAnimatorKeyboardControlled::getAnimationName(EAnimation which) const
{
	return AnimationNames[which];
}

bool CVeskAnimatorKeyboardControlled::OnEvent(const SEvent& event)
{
	if (event.EventType != EET_KEY_INPUT_EVENT)
		return false;
	// The check runs before any key is recorded, so a behaviour whose node has left the scene
	// stops listening at its next key event.
	if (Node && !isBehaviourInScene(SceneManager, Node, this))
	{
		// Its node is gone: the event list holds the last reference, and the walk that called
		// this keeps it alive until it returns.
		attach(0);
		return false;
	}
	// Shift is taken from every key event, mapped or not, so the run state follows the latest
	// event.
	ShiftDown = event.KeyInput.Shift;
	const s32 key = s32(event.KeyInput.Key);
	// The first entry whose key matches decides; later entries for the same key are ignored.
	for (u32 i = 0; i < KeyMap.size(); ++i)
		if (KeyMap[i].KeyCode == key || (KeyMap[i].KeyCode2 != 0 && KeyMap[i].KeyCode2 == key))
		{
			if (KeyMap[i].Action >= EKA_FORWARD && KeyMap[i].Action < EKA_ACTION_COUNT)
				KeyDown[KeyMap[i].Action] = event.KeyInput.PressedDown;
			break;
		}
	// The event is never consumed, so other receivers see it too.
	return false;
}

void CVeskAnimatorKeyboardControlled::attach(ISceneNode* node)
{
	Node = node;
	// Under the scene editor host the node is recorded but no listener is added or removed.
	if (isSceneEditorHost(SceneManager))
		return;
	// Registered keeps the listenForEvents calls paired, one add for each remove.
	if (node && !Registered)
	{
		Registered = true;
		listenForEvents(SceneManager, this, true);
	}
	else if (!node && Registered)
	{
		Registered = false;
		listenForEvents(SceneManager, this, false);
	}
}

bool CVeskAnimatorKeyboardControlled::isFollowedByActiveCamera(ISceneNode* node) const
{
	// Without an active camera the node counts as followed, so DisableWithoutActiveCamera stops
	// the character only when a camera exists and its 3rd-person animator is missing or follows
	// another node.
	ICameraSceneNode* camera = SceneManager->getActiveCamera();
	if (!camera)
		return true;
	CVeskAnimator3rdPersonCamera* follower =
		dynamic_cast<CVeskAnimator3rdPersonCamera*>(findAnimatorOfType(camera, EVBT_3RD_PERSON_CAMERA));
	return follower && follower->getFollowedNode() == node;
}

void CVeskAnimatorKeyboardControlled::animateNode(ISceneNode* node, u32 timeMs)
{
	// A behaviour built without a scene manager takes the one of the first node it animates.
	if (node && !SceneManager)
		SceneManager = node->getSceneManager();
	// Rebinding resets LastJumpTime, so PauseAfterJump counts from the binding; attach runs only
	// once a scene manager is known.
	if (node != Node)
	{
		LastJumpTime = timeMs;
		if (SceneManager)
			attach(node);
		else
			Node = node;
	}
	// The first frame gets a dt of 0, so no movement builds up from time passed before it.
	if (FirstUpdate)
	{
		LastTime = timeMs;
		FirstUpdate = false;
	}
	// Under the editor host the behaviour binds its node but never moves it.
	if (!node || !SceneManager || isSceneEditorHost(SceneManager))
		return;
	if (DisableWithoutActiveCamera && !isFollowedByActiveCamera(node))
		return;
	// Unsigned: a 1000 ms pause gives 250, and a clock that went backwards wraps to a large value
	// that is also clamped to 250.
	const u32 dt = core::min_(timeMs - LastTime, MAX_STEP_MS);
	LastTime = timeMs;

	core::vector3df rotation = node->getRotation();
	// RotateSpeed is degrees per second; at 300 and a dt of 16 ms the turn is 4.8 degrees.
	const f32 turn = RotateSpeed * f32(dt) * 0.001f;
	if (KeyDown[EKA_TURN_LEFT])
		rotation.Y -= turn;
	if (KeyDown[EKA_TURN_RIGHT])
		rotation.Y += turn;
	node->setRotation(rotation);

	// +Z is turned first by the model's own offset and then by the node's rotation, which gives
	// the direction the model faces; the length check keeps a zero vector from being normalised.
	core::matrix4 modelTurn;
	modelTurn.setRotationDegrees(AdditionalRotationForLooking);
	core::matrix4 nodeTurn;
	nodeTurn.setRotationDegrees(rotation);
	core::vector3df facing(0, 0, 1);
	modelTurn.rotateVect(facing);
	nodeTurn.rotateVect(facing);
	if (std::fabs(facing.getLengthSQ()) > NEAR_ZERO)
		facing.normalize();

	const bool forwardOrBackward = KeyDown[EKA_FORWARD] || KeyDown[EKA_BACKWARD];
	const f32 step = takeStep(dt);
	// With acceleration the character coasts after the keys are released until CurrentSpeed
	// reaches 0, in the direction it last moved.
	if (forwardOrBackward || (UseAcceleration && CurrentSpeed != 0.f))
	{
		// With both keys held backward wins, which matches LastDirectionForward =
		// !KeyDown[EKA_BACKWARD] in takeStep.
		const bool backward = forwardOrBackward ? KeyDown[EKA_BACKWARD] : !LastDirectionForward;
		node->setPosition(node->getPosition() + facing * (backward ? -step : step));
	}

	ISceneNodeAnimatorCollisionResponse* response = findCollisionResponse(node);
	playMovementAnimation(node, response);
	jumpIfAsked(node, response, timeMs);
}

f32 CVeskAnimatorKeyboardControlled::takeStep(u32 dt)
{
	// Speeds are units per millisecond: MoveSpeed 0.1 and dt 16 give a step of 1.6.
	const f32 speed = ShiftDown ? RunSpeed : MoveSpeed;
	f32 step = speed * f32(dt);
	if (!UseAcceleration || dt == 0)
		return step;
	const f32 seconds = f32(dt) / 1000.f;
	// No key held: CurrentSpeed drops by speed × DecelerationSpeed per second, never below 0. At
	// speed 0.1, a deceleration of 0.1 and 16 ms, it drops by 0.00016.
	if (!KeyDown[EKA_FORWARD] && !KeyDown[EKA_BACKWARD])
	{
		if (DecelerationSpeed == 0.f)
			CurrentSpeed = 0.f;
		else
			CurrentSpeed = core::max_(0.f, CurrentSpeed - speed * DecelerationSpeed * seconds);
		return CurrentSpeed * f32(dt);
	}
	f32 startSpeed = CurrentSpeed;
	// A key against the last direction counts as turning round.
	if (LastDirectionForward != KeyDown[EKA_FORWARD])
	{
		// Turning round: with deceleration the character starts again from rest; without, it
		// first slows down from its speed in the old direction.
		if (DecelerationSpeed != 0.f)
			startSpeed = CurrentSpeed = 0.f;
		else
			startSpeed = CurrentSpeed = -CurrentSpeed;
	}
	LastDirectionForward = !KeyDown[EKA_BACKWARD];
	// From rest at speed 0.1 and acceleration 0.1, CurrentSpeed grows by 0.01 per second and is
	// capped at speed. A negative start, left by turning round without deceleration, gives
	// negative steps until it climbs past 0.
	CurrentSpeed = core::min_(speed, startSpeed + speed * AccelerationSpeed * seconds);
	return CurrentSpeed * f32(dt);
}

void CVeskAnimatorKeyboardControlled::playMovementAnimation(ISceneNode* node, ISceneNodeAnimatorCollisionResponse* response)
{
	// Backward movement plays the walk or run range in reverse.
	if (KeyDown[EKA_FORWARD] || KeyDown[EKA_BACKWARD])
	{
		setAnimation(node, ShiftDown ? EA_RUN : EA_WALK, KeyDown[EKA_BACKWARD], false);
		return;
	}
	// While falling the current animation, usually the jump, keeps playing.
	if (response && response->isFalling())
		return;
	// Stand is set only when the node is playing the walk, run or jump range, so an unnamed
	// animation already running is left alone.
	if (setAnimation(node, EA_WALK, false, true) || setAnimation(node, EA_RUN, false, true)
		|| setAnimation(node, EA_JUMP, false, true))
		setAnimation(node, EA_STAND, false, false);
}

void CVeskAnimatorKeyboardControlled::jumpIfAsked(ISceneNode* node, ISceneNodeAnimatorCollisionResponse* response, u32 timeMs)
{
	// A jump needs the key held, a collision response and the node on the ground.
	if (!response || !KeyDown[EKA_JUMP] || response->isFalling())
		return;
	u32 pause = 0;
	CVeskSceneManagerExtension* extension = getSceneExtension(SceneManager);
	const f32 gravity = extension ? extension->getSettings().Gravity : 0.f;
	// The pause is 2000 × JumpSpeed / gravity ms: JumpSpeed 0.2 and gravity 10 give 40 ms.
	if (std::fabs(gravity) > NEAR_ZERO)
		pause = u32(clampedToInt((1.f / gravity) * JumpSpeed * 2000.f));
	// Unsigned time since the last jump; the pause applies only when PauseAfterJump is on.
	if (PauseAfterJump && timeMs - LastJumpTime <= pause)
		return;
	response->jump(JumpSpeed);
	setAnimation(node, EA_JUMP, false, false);
	// Recorded even without PauseAfterJump, so turning it on later measures from the true last
	// jump.
	LastJumpTime = timeMs;
}

bool CVeskAnimatorKeyboardControlled::setAnimation(ISceneNode* node, EAnimation which, bool reverse, bool checkOnly)
{
	IAnimatedMeshSceneNode* animated = asSkinnedMeshNode(node);
	if (!animated)
		return false;
	const CVeskSkinnedMeshData* data = CVeskSkinnedMeshData::find(animated->getMesh());
	const SVeskAnimationRange* range = data ? findRangeIgnoringCase(data, AnimationNames[which]) : 0;
	if (!range)
	{
		// A missing range answers false in check mode; in play mode it also stops the node on
		// frame 0 without looping.
		if (checkOnly)
			return false;
		animated->setFrameLoop(0, 0);
		animated->setLoopMode(false);
		return false;
	}
	const bool framesMatch = animated->getStartFrame() == range->FirstFrame && animated->getEndFrame() == range->LastFrame;
	if (checkOnly)
		return framesMatch;
	// Ranges store frames per millisecond; the node takes frames per second.
	const f32 framesPerMs = reverse ? -range->Speed : range->Speed;
	// Playing the same range at the same speed is kept, so calling this every frame does not
	// restart the animation.
	if (framesMatch && std::fabs(animated->getAnimationSpeed() / 1000.f - framesPerMs) <= NEAR_ZERO)
		return true;
	animated->setFrameLoop(range->FirstFrame, range->LastFrame);
	// A range speed of 0 leaves the node's own speed as it is.
	if (framesPerMs != 0.f)
		animated->setAnimationSpeed(framesPerMs * 1000.f);
	// Jump plays once; stand, walk and run loop.
	animated->setLoopMode(which != EA_JUMP);
	return true;
}

ISceneNodeAnimator* CVeskAnimatorKeyboardControlled::createClone(ISceneNode* node, ISceneManager* newManager)
{
	// The node argument is unused. The clone starts with no keys down, no node and no current
	// speed, and its constructor grabs the cursor control again.
	CVeskAnimatorKeyboardControlled* clone = new CVeskAnimatorKeyboardControlled(newManager ? newManager : SceneManager,
		CursorControl, KeyMap.const_pointer(), KeyMap.size(), RotateSpeed, MoveSpeed, JumpSpeed);
	clone->RunSpeed = RunSpeed;
	clone->DisableWithoutActiveCamera = DisableWithoutActiveCamera;
	clone->UseAcceleration = UseAcceleration;
	clone->PauseAfterJump = PauseAfterJump;
	clone->AccelerationSpeed = AccelerationSpeed;
	clone->DecelerationSpeed = DecelerationSpeed;
	clone->AdditionalRotationForLooking = AdditionalRotationForLooking;
	// The constructor cannot take these fields, so they are copied here.
	for (u32 i = 0; i < 4; ++i)
		clone->AnimationNames[i] = AnimationNames[i];
	return clone;
}

void CVeskAnimatorKeyboardControlled::writeBinary(CVeskSerializer* writer)
{
	// readBinary reads this leading int and discards it.
	writer->writeInt(0);
	writer->writeFloat(RunSpeed);
	writer->writeFloat(MoveSpeed);
	writer->writeFloat(RotateSpeed);
	writer->writeFloat(JumpSpeed);
	writer->writeVector(AdditionalRotationForLooking);
	// Names go out in enum order (stand, walk, jump, run), and readBinary reads them in that same
	// order.
	writer->writeString(AnimationNames[EA_STAND]);
	writer->writeString(AnimationNames[EA_WALK]);
	writer->writeString(AnimationNames[EA_JUMP]);
	writer->writeString(AnimationNames[EA_RUN]);
	const s32 flags = (DisableWithoutActiveCamera ? FLAG_DISABLE_WITHOUT_ACTIVE_CAMERA : 0)
		| (UseAcceleration ? FLAG_USE_ACCELERATION : 0) | (PauseAfterJump ? FLAG_PAUSE_AFTER_JUMP : 0);
	writer->writeInt(flags);
	// The two fractions are present only when the flag is set, and readBinary reads them under the
	// same flag.
	if (UseAcceleration)
	{
		writer->writeFloat(AccelerationSpeed);
		writer->writeFloat(DecelerationSpeed);
	}
}

void CVeskAnimatorKeyboardControlled::readBinary(CVeskDeserializer* reader)
{
	IrrlichtDevice* device = reader->getDevice();
	reader->readInt();
	// A rejected run speed falls back to a fixed 0.2, not to twice the move speed.
	RunSpeed = usableCharacterSpeed(reader->readFloat(), 0.2f, device);
	MoveSpeed = usableCharacterSpeed(reader->readFloat(), 0.1f, device);
	RotateSpeed = usableCharacterSpeed(reader->readFloat(), 300.f, device);
	JumpSpeed = usableCharacterSpeed(reader->readFloat(), 0.2f, device);
	AdditionalRotationForLooking = usableDegrees(reader->readVector(), device);
	reader->readString(AnimationNames[EA_STAND]);
	reader->readString(AnimationNames[EA_WALK]);
	reader->readString(AnimationNames[EA_JUMP]);
	reader->readString(AnimationNames[EA_RUN]);
	const s32 flags = reader->readInt();
	DisableWithoutActiveCamera = (flags & FLAG_DISABLE_WITHOUT_ACTIVE_CAMERA) != 0;
	UseAcceleration = (flags & FLAG_USE_ACCELERATION) != 0;
	PauseAfterJump = (flags & FLAG_PAUSE_AFTER_JUMP) != 0;
	if (UseAcceleration)
	{
		AccelerationSpeed = usableFraction(reader->readFloat());
		DecelerationSpeed = usableFraction(reader->readFloat());
	}
}

void CVeskAnimatorKeyboardControlled::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	out->addFloat("MoveSpeed", MoveSpeed);
	out->addFloat("RotateSpeed", RotateSpeed);
	out->addFloat("JumpSpeed", JumpSpeed);
	out->addFloat("RunSpeed", RunSpeed);
	// The literals are the named animations of the node's skinned mesh.
	core::array<core::stringc> names;
	// The enum literals are the node's skinned-mesh range names, read only while the node is in
	// the scene. names keeps the strings alive while literals points into them, and a null ends
	// the list, so a node that is gone leaves only the terminator.
	if (IAnimatedMeshSceneNode* animated = asSkinnedMeshNode(Node && isNodeInScene(SceneManager, Node) ? Node : 0))
		if (const CVeskSkinnedMeshData* data = CVeskSkinnedMeshData::find(animated->getMesh()))
			for (u32 i = 0; i < data->Ranges.size(); ++i)
				names.push_back(data->Ranges[i].Name);
	core::array<const c8*> literals;
	for (u32 i = 0; i < names.size(); ++i)
		literals.push_back(names[i].c_str());
	literals.push_back(0);
	const c8* const attributeNames[] = { "StandAnimation", "WalkAnimation", "RunAnimation", "JumpAnimation" };
	const EAnimation order[] = { EA_STAND, EA_WALK, EA_RUN, EA_JUMP };
	// The attribute order (stand, walk, run, jump) differs from the enum's, so order maps each
	// attribute to its slot.
	for (u32 i = 0; i < 4; ++i)
		out->addEnum(attributeNames[i], AnimationNames[order[i]].c_str(), literals.pointer());
	out->addVector3d("AdditionalRotationForLooking", AdditionalRotationForLooking);
	out->addBool("DisableWithoutActiveCamera", DisableWithoutActiveCamera);
	out->addBool("UseAcceleration", UseAcceleration);
	if (UseAcceleration)
	{
		out->addFloat("AccelerationSpeed", AccelerationSpeed);
		out->addFloat("DecelerationSpeed", DecelerationSpeed);
	}
	out->addBool("PauseAfterJump", PauseAfterJump);
}

void CVeskAnimatorKeyboardControlled::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	// Every attribute is optional: a missing one keeps the current value, and speeds go through
	// the setters with the current value as fallback.
	if (in->existsAttribute("MoveSpeed"))
		setMoveSpeed(in->getAttributeAsFloat("MoveSpeed"));
	if (in->existsAttribute("RotateSpeed"))
		setRotateSpeed(in->getAttributeAsFloat("RotateSpeed"));
	if (in->existsAttribute("JumpSpeed"))
		setJumpSpeed(in->getAttributeAsFloat("JumpSpeed"));
	if (in->existsAttribute("RunSpeed"))
		setRunSpeed(in->getAttributeAsFloat("RunSpeed"));
	const c8* const attributeNames[] = { "StandAnimation", "WalkAnimation", "RunAnimation", "JumpAnimation" };
	const EAnimation order[] = { EA_STAND, EA_WALK, EA_RUN, EA_JUMP };
	for (u32 i = 0; i < 4; ++i)
		if (in->existsAttribute(attributeNames[i]))
			AnimationNames[order[i]] = in->getAttributeAsEnumeration(attributeNames[i]);
	if (in->existsAttribute("AdditionalRotationForLooking"))
		AdditionalRotationForLooking = usableDegrees(in->getAttributeAsVector3d("AdditionalRotationForLooking"));
	if (in->existsAttribute("DisableWithoutActiveCamera"))
		DisableWithoutActiveCamera = in->getAttributeAsBool("DisableWithoutActiveCamera");
	if (in->existsAttribute("UseAcceleration"))
		UseAcceleration = in->getAttributeAsBool("UseAcceleration");
	// UseAcceleration is read first, so the fractions are read only when the stored or current
	// setting turns acceleration on.
	if (UseAcceleration)
	{
		if (in->existsAttribute("AccelerationSpeed"))
			AccelerationSpeed = usableFraction(in->getAttributeAsFloat("AccelerationSpeed"));
		if (in->existsAttribute("DecelerationSpeed"))
			DecelerationSpeed = usableFraction(in->getAttributeAsFloat("DecelerationSpeed"));
	}
	if (in->existsAttribute("PauseAfterJump"))
		PauseAfterJump = in->getAttributeAsBool("PauseAfterJump");
}

} // end namespace scene
} // end namespace irr
