/*
 * First-person camera behaviour. OnEvent records which mapped actions have a key held down and
 * hands mouse events to the tracking helper. Each frame, animateNode turns the view, either from
 * the cursor's distance from the centre (then recentres the cursor) or from a drag with the button
 * held. It then moves the camera along the look and side directions by speed times frame time,
 * starts jumps through collision responses, and can glide to a stop. The key map is kept with two
 * keys per action and mirrored into the engine's key map form. Settings are saved in binary form
 * and as editor attributes.
 */
#include "behaviours/CVeskAnimatorCameraFPS.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "scene/CVeskCameraSceneNode.h"

#include <IAttributes.h>
#include <ICursorControl.h>
#include <ISceneManager.h>
#include <ISceneNodeAnimatorCollisionResponse.h>
#include <Keycodes.h>

namespace irr
{
namespace scene
{

namespace
{

// Caps the time one frame may cover, so after a long stall a camera with MoveSpeed 0.1 moves at
// most 15 units.
const u32 LONGEST_FRAME_MS = 150;
// Steps or speeds shorter than this count as standing still.
const f32 STILL = 0.00001f;
// Glide time used when attributes switch smooth moving on but give no time.
const u32 DEFAULT_MS_TO_SLOW_DOWN = 250;

const CVeskAnimatorCameraFPS::SCamKeyMap DEFAULT_KEY_MAP[] = {
	CVeskAnimatorCameraFPS::SCamKeyMap(EKA_MOVE_FORWARD, KEY_UP, KEY_KEY_W),
	CVeskAnimatorCameraFPS::SCamKeyMap(EKA_MOVE_BACKWARD, KEY_DOWN, KEY_KEY_S),
	CVeskAnimatorCameraFPS::SCamKeyMap(EKA_STRAFE_LEFT, KEY_LEFT, KEY_KEY_A),
	CVeskAnimatorCameraFPS::SCamKeyMap(EKA_STRAFE_RIGHT, KEY_RIGHT, KEY_KEY_D),
	CVeskAnimatorCameraFPS::SCamKeyMap(EKA_JUMP_UP, KEY_SPACE, 0)
};

// In the editor, animateNode leaves the camera alone, so keys and mouse do not drive it there.
bool isEditorHost(ISceneManager* sceneManager)
{
	return sceneManager && sceneManager->getParameters()->getAttributeAsBool(IRR_SCENE_MANAGER_IS_EDITOR);
}

} // end anonymous namespace

CVeskAnimatorCameraFPS::CVeskAnimatorCameraFPS(ISceneManager* sceneManager, gui::ICursorControl* cursorControl,
	const SCamKeyMap* keyMap, u32 keyMapSize, bool noVerticalMovement, f32 rotateSpeed, f32 moveSpeed, f32 jumpSpeed)
	: CursorControl(cursorControl), MaxVerticalAngle(88.f), MoveSpeed(moveSpeed), RotateSpeed(rotateSpeed),
	  JumpSpeed(jumpSpeed), LastAnimationTime(0), DisableClippingForChildNodes(true), FirstUpdate(true),
	  NoVerticalMovement(noVerticalMovement), LookOnlyWhenMouseDown(false),
	  JumpArmed(false), InvertMouse(false), MsToSlowDown(0), LastMoveTime(0), SceneManager(sceneManager)
{
	// Grabbed here and dropped in the destructor. A clone grabs the same cursor control again.
	if (CursorControl)
		CursorControl->grab();
	// setCamKeyMap also clears CursorKeys, which the initialiser list leaves unset, so both
	// branches must call it.
	if (keyMap)
		setCamKeyMap(keyMap, keyMapSize);
	else
		setCamKeyMap(DEFAULT_KEY_MAP, sizeof(DEFAULT_KEY_MAP) / sizeof(DEFAULT_KEY_MAP[0]));
}

CVeskAnimatorCameraFPS::~CVeskAnimatorCameraFPS()
{
	if (CursorControl)
		CursorControl->drop();
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorCameraFPS::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_CAMERA_FPS);
}

void CVeskAnimatorCameraFPS::clearKeyStates()
{
	for (u32 i = 0; i < EKA_COUNT; ++i)
		CursorKeys[i] = false;
}

// Keeps only each entry's first key; KeyCode2 has no place in SKeyMap.
void CVeskAnimatorCameraFPS::updateEngineKeyMap()
{
	EngineKeyMap.set_used(0);
	for (u32 i = 0; i < KeyMap.size(); ++i)
		EngineKeyMap.push_back(SKeyMap(EKEY_ACTION(KeyMap[i].Action), EKEY_CODE(KeyMap[i].KeyCode)));
}

// Action indexes CursorKeys, so an entry outside 0 to EKA_COUNT-1 is dropped. Clearing the key
// states stops a key held under the old map from staying pressed.
void CVeskAnimatorCameraFPS::setCamKeyMap(const SCamKeyMap* map, u32 count)
{
	KeyMap.set_used(0);
	for (u32 i = 0; i < count; ++i)
		if (map[i].Action >= 0 && map[i].Action < EKA_COUNT)
			KeyMap.push_back(map[i]);
	updateEngineKeyMap();
	clearKeyStates();
}

// Only actions from forward to jump are kept, each with its single key and KeyCode2 set to 0.
void CVeskAnimatorCameraFPS::setKeyMap(SKeyMap* map, u32 count)
{
	KeyMap.set_used(0);
	for (u32 i = 0; i < count; ++i)
		if (map[i].Action >= EKA_MOVE_FORWARD && map[i].Action <= EKA_JUMP_UP)
			KeyMap.push_back(SCamKeyMap(map[i].Action, map[i].KeyCode, 0));
	updateEngineKeyMap();
	clearKeyStates();
}

void CVeskAnimatorCameraFPS::setKeyMap(const core::array<SKeyMap>& keyMap)
{
	// The cast only fits the pointer overload, which only reads the entries.
	setKeyMap(const_cast<SKeyMap*>(keyMap.const_pointer()), keyMap.size());
}

// With FirstUpdate set, the next frame resets the time base and recentres the cursor rather than
// measuring from time 0.
void CVeskAnimatorCameraFPS::restart()
{
	LastAnimationTime = 0;
	FirstUpdate = true;
	clearKeyStates();
	GlideVelocity.set(0, 0, 0);
	LastMoveTime = 0;
}

bool CVeskAnimatorCameraFPS::OnEvent(const SEvent& event)
{
	if (event.EventType == EET_KEY_INPUT_EVENT)
	{
		// Stops at the first entry whose key matches, so a key bound to two actions drives only
		// the first. The event is never consumed, so other receivers see it too.
		for (u32 i = 0; i < KeyMap.size(); ++i)
			if (KeyMap[i].KeyCode == event.KeyInput.Key || (KeyMap[i].KeyCode2 != 0 && KeyMap[i].KeyCode2 == event.KeyInput.Key))
			{
				CursorKeys[KeyMap[i].Action] = event.KeyInput.PressedDown;
				break;
			}
		return false;
	}
	if (event.EventType != EET_MOUSE_INPUT_EVENT)
		return false;

	bool consumed = false;
	// The helper decides whether it handles the event and whether to consume it; any event it
	// leaves falls to the switch.
	if (Mouse.onMouseEvent(event, CursorControl, LookOnlyWhenMouseDown, consumed))
		return consumed;
	switch (event.MouseInput.Event)
	{
	default:
		return false;
	}
}

// Reads the position back after centring, because the reported position may differ slightly from
// 0.5. With the tracked position equal to it, the next frame sees no travel.
void CVeskAnimatorCameraFPS::recentreCursor()
{
	CursorControl->setPosition(0.5f, 0.5f);
	CenterCursor = CursorControl->getRelativePosition();
	Mouse.CursorPos = CenterCursor;
}

void CVeskAnimatorCameraFPS::takeUpInputAgain()
{
	// Keys and the button may have gone up while the events went elsewhere, and the cursor
	// has moved on without the camera: taken as travel it would turn the view by up to 150°.
	clearKeyStates();
	Mouse.restart(CursorControl);
	if (CursorControl && !LookOnlyWhenMouseDown)
		recentreCursor();
}

// No range check; callers pass EKA values, which setCamKeyMap and setKeyMap keep within
// CursorKeys.
bool CVeskAnimatorCameraFPS::isPressed(s32 action) const
{
	return CursorKeys[action];
}

// Jumps through every collision-response animator on the node that is not falling. The type test
// filters cheaply, and the dynamic_cast confirms the interface.
void CVeskAnimatorCameraFPS::jump(ISceneNode* node)
{
	const ISceneNodeAnimatorList& animators = node->getAnimators();
	for (ISceneNodeAnimatorList::ConstIterator it = animators.begin(); it != animators.end(); ++it)
	{
		if (s32((*it)->getType()) != EVBT_COLLISION_RESPONSE)
			continue;
		ISceneNodeAnimatorCollisionResponse* response = dynamic_cast<ISceneNodeAnimatorCollisionResponse*>(*it);
		if (response && !response->isFalling())
		{
			// Disarmed only when a jump really starts, so holding the key while falling jumps on
			// landing.
			JumpArmed = false;
			response->jump(JumpSpeed);
		}
	}
}

void CVeskAnimatorCameraFPS::animateNode(ISceneNode* node, u32 timeMs)
{
	// Acts only on the program's camera class, and only while it is the active camera.
	CVeskCameraSceneNode* camera = dynamic_cast<CVeskCameraSceneNode*>(node);
	if (!camera || !camera->getSceneManager() || camera->getSceneManager()->getActiveCamera() != camera)
		return;
	if (isEditorHost(SceneManager))
		return;

	// Asked every frame; on the first frame its answer goes unused, since that path already
	// recentres.
	const bool comesBack = Mouse.comesBack(camera->getSceneManager());
	if (FirstUpdate)
	{
		camera->updateAbsolutePosition();
		if (CursorControl && !LookOnlyWhenMouseDown)
			recentreCursor();
		LastAnimationTime = timeMs;
		FirstUpdate = false;
	}
	else if (comesBack)
		takeUpInputAgain();
	// Example: last time 1000 and now 1400 gives 400, which is capped to 150. If the clock goes
	// back, the unsigned difference wraps to a huge value, and that is capped to 150 too.
	const u32 timeDiff = core::min_(timeMs - LastAnimationTime, LONGEST_FRAME_MS);
	LastAnimationTime = timeMs;

	core::vector3df pos = camera->getPosition();
	// Starts from the camera's current look direction, so a target that other code has set is
	// kept.
	core::vector3df rotation = (camera->getTarget() - camera->getAbsolutePosition()).getHorizontalAngle();
	const f32 mouseY = InvertMouse ? -1.f : 1.f;

	if (CursorControl)
	{
		Mouse.CursorPos = CursorControl->getRelativePosition();
		if (!LookOnlyWhenMouseDown)
		{
			if (Mouse.CursorPos != CenterCursor)
			{
				// Example: cursor X at 0.6 with RotateSpeed 300 gives (0.5 - 0.6) * 300 = -30, so
				// yaw grows by 30 degrees.
				rotation.Y -= (0.5f - Mouse.CursorPos.X) * RotateSpeed;
				rotation.X -= (0.5f - Mouse.CursorPos.Y) * RotateSpeed * mouseY;
				// Pitch lies in 0 to 360. With MaxVerticalAngle 88, a value of 200 falls in the
				// upper band and becomes 272, while 100 becomes 88.
				if (rotation.X > MaxVerticalAngle * 2 && rotation.X < 360.f - MaxVerticalAngle)
					rotation.X = 360.f - MaxVerticalAngle;
				else if (rotation.X > MaxVerticalAngle && rotation.X < 360.f - MaxVerticalAngle)
					rotation.X = MaxVerticalAngle;
				recentreCursor();
			}
		}
		else if (Mouse.LeftButtonDown)
		{
			// Turns by the travel since the last frame, then moves the reference point, so each
			// frame counts only new travel.
			rotation.Y -= (Mouse.MouseDownPos.X - Mouse.CursorPos.X) * RotateSpeed;
			rotation.X -= (Mouse.MouseDownPos.Y - Mouse.CursorPos.Y) * RotateSpeed * mouseY;
			Mouse.MouseDownPos = Mouse.CursorPos;
		}
	}

	core::matrix4 turn;
	turn.setRotationDegrees(core::vector3df(rotation.X, rotation.Y, 0));
	// The look vector has length max(1, distance of the position from the origin). Only its
	// direction matters for moving, since moveDir and strafe are normalised.
	core::vector3df target(0, 0, core::max_(1.f, pos.getLength()));
	turn.transformVect(target);

	core::vector3df moveDir = target;
	if (NoVerticalMovement)
	{
		// Builds the move direction from yaw alone, so walking forward while looking down stays
		// level.
		core::matrix4 yawOnly;
		yawOnly.setRotationDegrees(core::vector3df(0, rotation.Y, 0));
		moveDir.set(0, 0, target.getLength());
		yawOnly.transformVect(moveDir);
	}
	moveDir.normalize();

	// Looking along +Z with up +Y gives (-1, 0, 0), which STRAFE_LEFT adds.
	core::vector3df strafe = target.crossProduct(camera->getUpVector());
	if (NoVerticalMovement)
		strafe.Y = 0.f;
	strafe.normalize();

	core::vector3df move(0, 0, 0);
	if (isPressed(EKA_MOVE_FORWARD))
		move += moveDir;
	if (isPressed(EKA_MOVE_BACKWARD))
		move -= moveDir;
	if (isPressed(EKA_STRAFE_LEFT))
		move += strafe;
	if (isPressed(EKA_STRAFE_RIGHT))
		move -= strafe;
	// Diagonal walking is as fast as straight walking.
	move.normalize();
	// Example: MoveSpeed 0.1 and a 20 ms frame move the camera 2 units.
	pos += move * MoveSpeed * f32(timeDiff);

	// The jump is re-armed only while the key is up, so holding it down gives a single jump.
	if (!isPressed(EKA_JUMP_UP))
		JumpArmed = true;
	else if (JumpArmed)
		jump(camera);

	// While moving, GlideVelocity holds the step per millisecond. Once movement stops, a shrinking
	// extra step is added for MsToSlowDown ms. Example: 250 ms, 100 ms elapsed, speed 0.1 and a 20
	// ms frame give 0.6 * 0.1 * 20 * 0.5 = 0.6 units.
	if (MsToSlowDown != 0)
	{
		const core::vector3df delta = pos - camera->getPosition();
		if (delta.getLength() > STILL)
		{
			// A zero-length frame keeps the earlier velocity and avoids dividing by zero.
			if (timeDiff)
				GlideVelocity = delta / f32(timeDiff);
			LastMoveTime = timeMs;
		}
		else if (LastMoveTime != 0 && GlideVelocity.getLength() > STILL)
		{
			const u32 elapsed = timeMs - LastMoveTime;
			// At the end of the glide, or in the same millisecond as the last move, the velocity
			// is cleared.
			if (elapsed == 0 || elapsed >= MsToSlowDown)
				GlideVelocity.set(0, 0, 0);
			else
			{
				const f32 speed = GlideVelocity.getLength();
				core::vector3df direction = GlideVelocity;
				direction.normalize();
				pos += direction * (1.f - f32(elapsed) / f32(MsToSlowDown)) * speed * f32(timeDiff) * 0.5f;
			}
		}
	}

	camera->setPosition(pos);
	LastLookDirection = target;
	camera->setTarget(target + pos);
}

ISceneNodeAnimator* CVeskAnimatorCameraFPS::createClone(ISceneNode* node, ISceneManager* newManager)
{
	// A null newManager keeps this one's manager. Settings are copied, but runtime state (held
	// keys, times, glide) starts fresh.
	CVeskAnimatorCameraFPS* clone = new CVeskAnimatorCameraFPS(newManager ? newManager : SceneManager, CursorControl,
		KeyMap.const_pointer(), KeyMap.size(), NoVerticalMovement, RotateSpeed, MoveSpeed, JumpSpeed);
	clone->MaxVerticalAngle = MaxVerticalAngle;
	clone->DisableClippingForChildNodes = DisableClippingForChildNodes;
	clone->LookOnlyWhenMouseDown = LookOnlyWhenMouseDown;
	clone->InvertMouse = InvertMouse;
	clone->MsToSlowDown = MsToSlowDown;
	return clone;
}

// Write order must match readBinary: four floats, the bool, the flags, and the slow-down time only
// when its flag is set.
void CVeskAnimatorCameraFPS::writeBinary(CVeskSerializer* writer)
{
	writer->writeFloat(MaxVerticalAngle);
	writer->writeFloat(MoveSpeed);
	writer->writeFloat(RotateSpeed);
	writer->writeFloat(JumpSpeed);
	writer->writeBool(NoVerticalMovement);
	s32 flags = 0;
	if (LookOnlyWhenMouseDown)
		flags |= FLAG_LOOK_ONLY_WHEN_MOUSE_DOWN;
	if (MsToSlowDown != 0)
		flags |= FLAG_SMOOTH_MOVING;
	if (DisableClippingForChildNodes)
		flags |= FLAG_DISABLE_CLIPPING_FOR_CHILD_NODES;
	writer->writeInt(flags);
	if (MsToSlowDown != 0)
		writer->writeInt(s32(MsToSlowDown));
}

void CVeskAnimatorCameraFPS::readBinary(CVeskDeserializer* reader)
{
	MaxVerticalAngle = reader->readFloat();
	MoveSpeed = reader->readFloat();
	RotateSpeed = reader->readFloat();
	JumpSpeed = reader->readFloat();
	NoVerticalMovement = reader->readBool();
	const s32 flags = reader->readInt();
	LookOnlyWhenMouseDown = (flags & FLAG_LOOK_ONLY_WHEN_MOUSE_DOWN) != 0;
	DisableClippingForChildNodes = (flags & FLAG_DISABLE_CLIPPING_FOR_CHILD_NODES) != 0;
	// Reset first, so data without the smoothing flag turns gliding off. A negative stored time
	// becomes 0.
	MsToSlowDown = 0;
	if (flags & FLAG_SMOOTH_MOVING)
		MsToSlowDown = u32(core::max_(reader->readInt(), 0));
}

void CVeskAnimatorCameraFPS::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	out->addFloat("MoveSpeed", MoveSpeed);
	out->addFloat("RotateSpeed", RotateSpeed);
	out->addFloat("JumpSpeed", JumpSpeed);
	out->addFloat("MaxVerticalAngle", MaxVerticalAngle);
	// CanFly is the inverse of NoVerticalMovement.
	out->addBool("CanFly", !NoVerticalMovement);
	out->addBool("LookOnlyWhenMouseDown", LookOnlyWhenMouseDown);
	out->addBool("SmoothMoving", MsToSlowDown != 0);
	if (MsToSlowDown != 0)
		out->addInt("MsToSlowDown", s32(MsToSlowDown));
	out->addBool("DisableClippingForChildNodes", DisableClippingForChildNodes);
}

void CVeskAnimatorCameraFPS::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	if (in->existsAttribute("MoveSpeed"))
		MoveSpeed = in->getAttributeAsFloat("MoveSpeed");
	if (in->existsAttribute("RotateSpeed"))
		RotateSpeed = in->getAttributeAsFloat("RotateSpeed");
	if (in->existsAttribute("JumpSpeed"))
		JumpSpeed = in->getAttributeAsFloat("JumpSpeed");
	if (in->existsAttribute("MaxVerticalAngle"))
		MaxVerticalAngle = in->getAttributeAsFloat("MaxVerticalAngle");
	if (in->existsAttribute("CanFly"))
		NoVerticalMovement = !in->getAttributeAsBool("CanFly");
	if (in->existsAttribute("LookOnlyWhenMouseDown"))
		LookOnlyWhenMouseDown = in->getAttributeAsBool("LookOnlyWhenMouseDown");
	// MsToSlowDown is changed only when SmoothMoving is present. SmoothMoving set to true without
	// a time gives 250 ms, and a time given without SmoothMoving is ignored.
	if (in->existsAttribute("SmoothMoving"))
	{
		MsToSlowDown = 0;
		if (in->getAttributeAsBool("SmoothMoving"))
		{
			const s32 ms = in->existsAttribute("MsToSlowDown") ? in->getAttributeAsInt("MsToSlowDown") : s32(DEFAULT_MS_TO_SLOW_DOWN);
			MsToSlowDown = u32(core::max_(ms, 0));
		}
	}
	if (in->existsAttribute("DisableClippingForChildNodes"))
		DisableClippingForChildNodes = in->getAttributeAsBool("DisableClippingForChildNodes");
}

} // end namespace scene
} // end namespace irr
