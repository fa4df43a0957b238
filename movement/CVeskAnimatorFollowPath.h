#ifndef HX_C_VESK_ANIMATOR_FOLLOW_PATH_H
#define HX_C_VESK_ANIMATOR_FOLLOW_PATH_H

#include "format/IVeskSerializationSupport.h"
#include "scene/IVeskAnimationDrawerSupport.h"
#include "scene/IVeskAnimatorAdditions.h"

#include <ISceneNodeAnimator.h>
#include <irrString.h>

class CVeskPathSceneNode;
class IHXActionHandler;

namespace irr
{
namespace scene
{

//! Moves its node along a path node, named in the document, in a given time; optionally it
//! faces along the path (a camera looks along it). At the end of an open path it starts
//! again, stops, switches to a camera, or runs actions. A camera may move only while active.
class CVeskAnimatorFollowPath : public ISceneNodeAnimator, public IVeskSerializationSupport,
	public IVeskAnimationDrawerSupport, public IVeskAnimatorAdditions
{
public:
	enum E_WHEN_END_REACHED
	{
		EWER_START_AGAIN = 0,
		EWER_STOP = 1,
		EWER_SWITCH_TO_CAMERA = 2,
		EWER_START_AGAIN_AND_DO_ACTION = 3,
		EWER_STOP_AND_DO_ACTION = 4
	};

	explicit CVeskAnimatorFollowPath(ISceneManager* sceneManager);
	~CVeskAnimatorFollowPath() override;

	void animateNode(ISceneNode* node, u32 timeMs) override;
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0) override;

	IHXAction* getActionOfType(s32 actionType) override;
	void replaceSceneNodeId(s32 oldId, s32 newId) override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	//! Follows path (held; null for none), from its start: the name becomes the path's name.
	void setPath(CVeskPathSceneNode* path);
	CVeskPathSceneNode* getPath() const { return getLivePath(); }
	//! The actions of the two end modes that run actions (grabbed; may be null).
	void setActions(IHXActionHandler* actions);

	s32 TimeNeeded;
	bool LookIntoMovementDirection;
	bool OnlyMoveWhenCameraActive;
	core::stringc PathName;
	s32 TimeDisplacement;
	//! Degrees, applied after facing along the path.
	core::vector3df AdditionalRotation;
	s32 WhenEndReached;
	core::stringc CameraName;

private:
	//! The path named PathName, looked up until a name fails; null for none.
	CVeskPathSceneNode* findPath();
	//! Forgets the path, dropping it when it is held.
	void releasePath();
	//! Holds the path unless it is node or one of node's parents (see PathHeld).
	void settlePathHold(ISceneNode* node);
	//! Whether the path is node or one of node's parents.
	bool isPathAbove(const ISceneNode* node) const;
	//! The path, when it is known to be alive.
	CVeskPathSceneNode* getLivePath() const;
	//! The path parameter of an open path's end, after the end mode did its part.
	f32 handleEnd(ISceneNode* node, f32 f);
	void face(ISceneNode* node, f32 f, const core::vector3df& position);

	ISceneManager* SceneManager;
	IHXActionHandler* Actions;
	u32 StartTime;
	bool PathLookupFailed;
	//! The node animated last, only compared.
	ISceneNode* Node;
	bool NodeIsCamera;
	CVeskPathSceneNode* Path;
	//! Whether Path is grabbed. A path that is the follower itself or one of its parents holds
	//! the follower, and holding it back would keep both alive for ever; such a path is only
	//! pointed at, and used only while it is still above the follower.
	bool PathHeld;
	bool CameraWasInactive;
	bool EndHandled;
	bool EndActionsDone;
	f32 LastLoopActionTime;
};

} // end namespace scene
} // end namespace irr

#endif
