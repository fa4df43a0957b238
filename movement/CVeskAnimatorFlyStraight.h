#ifndef HX_C_VESK_ANIMATOR_FLY_STRAIGHT_H
#define HX_C_VESK_ANIMATOR_FLY_STRAIGHT_H

#include "format/IVeskSerializationSupport.h"
#include "scene/IVeskAnimationDrawerSupport.h"
#include "scene/IVeskAnimatorAdditions.h"

#include <ISceneNodeAnimator.h>

class IHXActionHandler;

namespace irr
{
namespace scene
{

//! Moves its node (or a camera's target) along a segment in a given time, once or in a loop.
//! At the end it can record the impact position in the scene's parameters, run impact actions,
//! delete its node and remove itself. A bullet also ends when it touches a living game actor,
//! which takes its damage.
class CVeskAnimatorFlyStraight : public ISceneNodeAnimator, public IVeskSerializationSupport,
	public IVeskAnimationDrawerSupport, public IVeskAnimatorAdditions
{
public:
	//! sceneManager may be null: the end then neither records the impact nor deletes the node.
	CVeskAnimatorFlyStraight(ISceneManager* sceneManager, const core::vector3df& start, const core::vector3df& end,
		u32 timeForWay, bool loop, u32 startTime, bool removeWhenDone = false, bool cameraTargetMode = false,
		bool deleteNodeWhenDone = false);
	~CVeskAnimatorFlyStraight() override;

	//! Adds to node a flight from from to to in timeMs, starting now by the engine timer, that
	//! removes itself at its end: the moves over time of the actions.
	static void addOneWayFlight(ISceneNode* node, const core::vector3df& from, const core::vector3df& to, u32 timeMs,
		bool cameraTargetMode);

	void animateNode(ISceneNode* node, u32 timeMs) override;
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0) override;

	IHXAction* getActionOfType(s32 actionType) override;
	void replaceSceneNodeId(s32 oldId, s32 newId) override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;
	//! The segment as a line.
	void drawAnimation(video::IVideoDriver* driver, ISceneNode* node, video::SColor colour) override;

	//! Makes this a bullet of shooter (held until the bullet goes; excluded from its hits) that
	//! hands damage to the first living actor it touches.
	void setBulletTest(ISceneNode* shooter, s32 damage);
	//! The actions run at the end (grabbed; may be null), only when the end came within maxTime
	//! ms of the start (maxTime below 1: always).
	void setImpactActions(IHXActionHandler* actions, s32 maxTime);

	const core::vector3df& getStart() const { return Start; }
	const core::vector3df& getEnd() const { return End; }
	u32 getTimeForWay() const { return TimeForWay; }
	bool getLoop() const { return Loop; }

private:
	void recalculate();
	//! The node's place at timeMs; done tells whether the way is over.
	core::vector3df positionAt(u32 timeMs, bool& done) const;
	void place(ISceneNode* node, const core::vector3df& position) const;
	//! Damages the first living actor (other than the shooter) whose box touches node's.
	bool hitsActor(ISceneNode* node) const;
	//! The end steps: impact position, impact actions, deletion, removal.
	void finish(ISceneNode* node, u32 elapsed);

	core::vector3df Start;
	core::vector3df End;
	core::vector3df Direction;
	f32 WayLength;
	f32 TimeFactor;
	u32 StartTime;
	u32 TimeForWay;
	bool Loop;
	bool RemoveWhenDone;
	bool CameraTargetMode;
	bool DeleteNodeWhenDone;
	ISceneManager* SceneManager;
	IHXActionHandler* ImpactActions;
	s32 ImpactActionsMaxTime;
	bool IsBullet;
	ISceneNode* Shooter;
	s32 Damage;
};

} // end namespace scene
} // end namespace irr

#endif
