#ifndef HX_C_VESK_ANIMATOR_3RD_PERSON_CAMERA_H
#define HX_C_VESK_ANIMATOR_3RD_PERSON_CAMERA_H

#include "format/IVeskSerializationSupport.h"
#include "scene/IVeskAnimationDrawerSupport.h"
#include "scene/IVeskAnimatorAdditions.h"
#include "scene/IVeskWorldSelectorUser.h"

#include <ISceneNodeAnimator.h>

class CVeskFollowerWatch;

namespace irr
{
namespace gui
{
class ICursorControl;
}
namespace scene
{

//! Keeps the program's camera aimed at a followed node and, by its mode, carries it behind that
//! node with smoothing, in front of the walls of the world between them.
class CVeskAnimator3rdPersonCamera : public ISceneNodeAnimator, public IVeskSerializationSupport,
	public IVeskAnimationDrawerSupport, public IVeskAnimatorAdditions, public IVeskWorldSelectorUser
{
public:
	enum EFollowMode
	{
		EFM_FIXED = 0,
		EFM_FOLLOW_FROM_BEHIND,
		EFM_FOLLOW_FROM_BEHIND_FIXED_ROTATION
	};

	//! The cursor control is held.
	CVeskAnimator3rdPersonCamera(ISceneManager* sceneManager, gui::ICursorControl* cursorControl);
	~CVeskAnimator3rdPersonCamera() override;

	void animateNode(ISceneNode* node, u32 timeMs) override;
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0) override;

	void replaceSceneNodeId(s32 oldId, s32 newId) override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;
	//! Held; the camera keeps out of its walls.
	void setWorldSelector(ITriangleSelector* selector) override;
	void setCollideWithWorld(bool collide) { CollideWithWorld = collide; }

	//! Followed from the next frame on; -1 follows nothing.
	void setFollowedNodeId(s32 id);
	s32 getFollowedNodeId() const { return FollowedNodeId; }
	//! The node followed, or null before the first frame found it.
	ISceneNode* getFollowedNode() const { return FollowedNode; }
	//! Follows nothing from now on; what the scene's follower watch calls.
	void letGoOfFollowedNode() { setFollowedNode(0); }
	void letGoOfFollowedNodeOutOfScene();
	void setFollowMode(EFollowMode mode) { FollowMode = mode; }
	//! How fast the camera closes in on its place; 0 puts it there at once.
	void setFollowSmoothingSpeed(f32 speed);
	void setTargetHeight(f32 height);
	void setAdditionalRotationForLooking(const core::vector3df& degrees);

private:
	void setFollowedNode(ISceneNode* node);
	void resolveFollowedNode();
	//! Whether node, which is held, hangs below the scene's root.
	bool isInScene(ISceneNode* node) const;
	//! Where the camera goes this frame, before walls.
	core::vector3df placeBehind(ISceneNode* camera, ISceneNode* followed, u32 dt) const;
	//! Pulls place towards start, in front of the first wall facing the camera's target.
	core::vector3df keepOutOfWalls(const core::vector3df& start, const core::vector3df& place) const;

	gui::ICursorControl* CursorControl;
	s32 FollowedNodeId;
	f32 FollowSmoothingSpeed;
	core::vector3df AdditionalRotationForLooking;
	s32 FollowMode;
	f32 TargetHeight;
	ITriangleSelector* World;
	bool CollideWithWorld;
	ISceneManager* SceneManager;
	u32 LastTime;
	//! Followed node minus camera, in the followed node's frame (or the world's in the fixed
	//! rotation mode); zero until taken on the first active frame.
	core::vector3df Offset;
	core::vector3df TargetOffset;
	//! Held while followed, and meanwhile this animator is in the scene's follower watch, held.
	ISceneNode* FollowedNode;
	CVeskFollowerWatch* Watch;
	bool FollowedResolved;
	bool FollowedChanged;
};

} // end namespace scene
} // end namespace irr

#endif
