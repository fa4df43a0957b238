#ifndef HX_C_VESK_ANIMATOR_RIGID_PHYSICS_BODY_H
#define HX_C_VESK_ANIMATOR_RIGID_PHYSICS_BODY_H

#include "format/IVeskSerializationSupport.h"
#include "scene/IVeskAnimationDrawerSupport.h"
#include "scene/IVeskAnimatorAdditions.h"

#include <ISceneNodeAnimator.h>
#include <matrix4.h>

class IHXActionHandler;

namespace irr
{
namespace physics
{
class IBody;
class IPhysicsSimulation;
}
namespace scene
{

//! Makes its node a dynamic rigid body of its scene's physics world: from the first animation
//! on, the node follows the body. Impacts harder than the minimal force run the action list, at
//! most once per interval. The body leaves the world with the behaviour.
class CVeskAnimatorRigidPhysicsBody : public ISceneNodeAnimator, public IVeskSerializationSupport,
	public IVeskAnimationDrawerSupport, public IVeskAnimatorAdditions
{
public:
	explicit CVeskAnimatorRigidPhysicsBody(ISceneManager* sceneManager);
	~CVeskAnimatorRigidPhysicsBody() override;

	void animateNode(ISceneNode* node, u32 timeMs) override;
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0) override;

	IHXAction* getActionOfType(s32 actionType) override;
	void replaceSceneNodeId(s32 oldId, s32 newId) override;
	//! Takes the body out of its world.
	void releaseEditorData() override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	void setActions(IHXActionHandler* actions);
	IHXActionHandler* getActions() const { return Actions; }
	//! The simulated body, or null before the first animation or without a physics world.
	physics::IBody* getBody() const { return Body; }
	//! Gives the body that velocity; nothing without a body.
	void setPhysicsVelocity(const core::vector3df& velocity);

	//! A shape type of the physics world: 0 sphere, 1 box, 2 cylinder, 3 capsule.
	s32 BodyType;
	//! The body's mass.
	f32 Density;
	core::vector3df AdditionalRotation;
	core::vector3df AdditionalPosition;
	//! Extent before the node's scale: X is the diameter of round shapes, Y their height.
	core::vector3df Size;
	bool DoActionOnImpact;
	//! 0: no limit.
	s32 TriggerEveryMs;
	//! At most 1e-6: any impact.
	f32 MinimalForceToTrigger;

private:
	void createBody(ISceneNode* node);
	void removeBody();
	void followBody(ISceneNode* node);
	void checkImpact(ISceneNode* node, u32 timeMs);

	ISceneManager* SceneManager;
	IHXActionHandler* Actions;
	bool CreationAttempted;
	//! The world the body lives in, held so that the body can leave it whichever scene is current.
	physics::IPhysicsSimulation* Simulation;
	physics::IBody* Body;
	core::matrix4 InverseAdditionalTransform;
	bool HasTriggered;
	u32 LastTriggerTime;
};

} // end namespace scene
} // end namespace irr

#endif
