#ifndef HX_C_VESK_ANIMATOR_KEYBOARD_CONTROLLED_H
#define HX_C_VESK_ANIMATOR_KEYBOARD_CONTROLLED_H

#include "behaviours/CVeskAnimatorCameraFPS.h"
#include "format/IVeskSerializationSupport.h"
#include "scene/IVeskAnimationDrawerSupport.h"
#include "scene/IVeskAnimatorAdditions.h"

#include <ISceneNodeAnimator.h>
#include <SKeyMap.h>
#include <irrArray.h>
#include <irrString.h>

namespace irr
{
namespace gui
{
class ICursorControl;
}
namespace scene
{
class ISceneNodeAnimatorCollisionResponse;

//! Walks a character with the keys: two turn it, two move it along its facing (optionally
//! speeding up and slowing down), Shift runs, and a jump key jumps through the collision
//! response on the same node. The character's named skeletal animations follow: stand, walk,
//! run and jump.
class CVeskAnimatorKeyboardControlled : public ISceneNodeAnimator, public IVeskSerializationSupport,
	public IVeskAnimationDrawerSupport, public IVeskAnimatorAdditions
{
public:
	typedef CVeskAnimatorCameraFPS::SCamKeyMap SCamKeyMap;
	enum EKeyAction
	{
		EKA_FORWARD = 0,
		EKA_BACKWARD,
		EKA_TURN_LEFT,
		EKA_TURN_RIGHT,
		EKA_JUMP,
		EKA_ACTION_COUNT
	};
	enum EAnimation
	{
		EA_STAND = 0,
		EA_WALK,
		EA_JUMP,
		EA_RUN
	};

	//! The cursor control is held; keyMap null gives the arrow keys and W, S, A, D, with space
	//! to jump. The run speed is twice the move speed.
	CVeskAnimatorKeyboardControlled(ISceneManager* sceneManager, gui::ICursorControl* cursorControl,
		const SCamKeyMap* keyMap = 0, u32 keyMapSize = 0, f32 rotateSpeed = 300.f, f32 moveSpeed = 0.1f,
		f32 jumpSpeed = 0.2f);
	~CVeskAnimatorKeyboardControlled() override;

	void animateNode(ISceneNode* node, u32 timeMs) override;
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	bool isEventReceiverEnabled() const override { return true; }
	//! Records key states; never consumes the event.
	bool OnEvent(const SEvent& event) override;
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0) override;

	//! Lets go of every key.
	void restart() override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	//! Units per millisecond.
	virtual f32 getMoveSpeed() const { return MoveSpeed; }
	//! Leaves the run speed as it is.
	virtual void setMoveSpeed(f32 speed);
	virtual void setJumpSpeed(f32 speed);
	//! Degrees per second.
	virtual f32 getRotateSpeed() const { return RotateSpeed; }
	virtual void setRotateSpeed(f32 speed);
	//! Replaces the key map with one key per entry of the actions forward to jump.
	virtual void setKeyMap(SKeyMap* map, u32 count);

	void setRunSpeed(f32 speed);
	f32 getRunSpeed() const { return RunSpeed; }
	f32 getJumpSpeed() const { return JumpSpeed; }
	//! Acceleration and deceleration are fractions of the full speed per second, 0 to 1; a
	//! deceleration of 0 stops at once.
	void setAcceleration(bool on, f32 accelerationSpeed, f32 decelerationSpeed);
	bool getUseAcceleration() const { return UseAcceleration; }
	void setPauseAfterJump(bool on) { PauseAfterJump = on; }
	void setDisableWithoutActiveCamera(bool on) { DisableWithoutActiveCamera = on; }
	//! Degrees turning the model's forward axis onto +Z.
	void setAdditionalRotationForLooking(const core::vector3df& rotation) { AdditionalRotationForLooking = rotation; }
	//! Names of the skinned mesh's named animations; empty plays none.
	void setAnimationNames(const c8* stand, const c8* walk, const c8* run, const c8* jump);
	const core::stringc& getAnimationName(EAnimation which) const;

	//! Plays (or, checking, answers whether node already plays) the named animation which on an
	//! animated skinned mesh node; false for other nodes.
	bool setAnimation(ISceneNode* node, EAnimation which, bool reverse, bool checkOnly);

private:
	void attach(ISceneNode* node);
	bool isFollowedByActiveCamera(ISceneNode* node) const;
	//! The distance to move this frame along the facing (may be negative), or 0 without a move.
	f32 takeStep(u32 dt);
	void playMovementAnimation(ISceneNode* node, ISceneNodeAnimatorCollisionResponse* response);
	void jumpIfAsked(ISceneNode* node, ISceneNodeAnimatorCollisionResponse* response, u32 timeMs);

	gui::ICursorControl* CursorControl;
	bool DisableWithoutActiveCamera;
	bool UseAcceleration;
	bool PauseAfterJump;
	f32 MoveSpeed;
	f32 RunSpeed;
	f32 RotateSpeed;
	f32 JumpSpeed;
	f32 AccelerationSpeed;
	f32 DecelerationSpeed;
	core::vector3df AdditionalRotationForLooking;
	core::stringc AnimationNames[4];
	core::array<SCamKeyMap> KeyMap;
	bool KeyDown[EKA_ACTION_COUNT];
	ISceneManager* SceneManager;
	u32 LastTime;
	u32 LastJumpTime;
	bool FirstUpdate;
	//! The node last animated: only compared, and reached only while it is in the scene.
	ISceneNode* Node;
	bool Registered;
	bool ShiftDown;
	f32 CurrentSpeed;
	bool LastDirectionForward;
};

} // end namespace scene
} // end namespace irr

#endif
