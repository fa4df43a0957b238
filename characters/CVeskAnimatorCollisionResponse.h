#ifndef HX_C_VESK_ANIMATOR_COLLISION_RESPONSE_H
#define HX_C_VESK_ANIMATOR_COLLISION_RESPONSE_H

#include "format/IVeskSerializationSupport.h"
#include "scene/IVeskAnimationDrawerSupport.h"
#include "scene/IVeskAnimatorAdditions.h"

#include <ISceneNodeAnimatorCollisionResponse.h>
#include <triangle3d.h>

namespace irr
{
namespace physics
{
class IBody;
class IPhysicsSimulation;
}
namespace scene
{

//! Keeps its node out of the scene's collision geometry. It does not move the node itself: each
//! frame it takes the distance the node was moved since the last frame (by keys, scripts, other
//! behaviours), adds gravity and a pending jump, sweeps an ellipsoid around the node through the
//! world from where the node was, and leaves the node where the ellipsoid comes to rest, sliding
//! along walls and floors. In a scene with a physics world the node instead follows an ellipsoid
//! body of its own, whose velocity the node's movement sets.
//!
//! The node is not held: it owns the behaviour. The behaviour reaches it only inside
//! animateNode, where the caller hands it in alive, and drawAnimation.
class CVeskAnimatorCollisionResponse : public ISceneNodeAnimatorCollisionResponse, public IVeskSerializationSupport,
	public IVeskAnimationDrawerSupport, public IVeskAnimatorAdditions
{
public:
	//! world and node may be null; the world is held.
	CVeskAnimatorCollisionResponse(ISceneManager* sceneManager, ITriangleSelector* world = 0, ISceneNode* node = 0,
		const core::vector3df& ellipsoidRadius = core::vector3df(6, 12, 6),
		const core::vector3df& ellipsoidTranslation = core::vector3df(0, 3, 0), f32 slidingValue = 0.0005f);
	~CVeskAnimatorCollisionResponse() override;

	void animateNode(ISceneNode* node, u32 timeMs) override;
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0) override;

	bool isFalling() const override { return Falling; }
	void setEllipsoidRadius(const core::vector3df& radius) override;
	core::vector3df getEllipsoidRadius() const override { return EllipsoidRadius; }
	//! Only whether the vector pulls down or up counts: the pull is the scene's gravity.
	void setGravity(const core::vector3df& gravity) override;
	//! (0, -scene gravity / 10, 0) while gravity acts, else zero.
	core::vector3df getGravity() const override;
	void setAffectedByGravity(bool affected) { AffectedByGravity = affected; }
	bool isAffectedByGravity() const { return AffectedByGravity; }
	//! Arms a jump of jumpSpeed; nothing while an earlier one is still rising.
	void jump(f32 jumpSpeed) override;
	//! Whether a camera node's target moves along with it (on by default).
	void setAnimateTarget(bool enable) override { AnimateTarget = enable; }
	bool getAnimateTarget() const override { return AnimateTarget; }
	void setEllipsoidTranslation(const core::vector3df& translation) override;
	core::vector3df getEllipsoidTranslation() const override { return EllipsoidTranslation; }
	//! Ends a fall; the clock starts again with the next frame.
	void setWorld(ITriangleSelector* newWorld) override;
	ITriangleSelector* getWorld() const override { return World; }
	//! Binds node afresh: its position then is not swept as a movement.
	void setTargetNode(ISceneNode* node) override;
	//! The bound node; valid while it carries the behaviour.
	ISceneNode* getTargetNode() const override { return Node; }
	bool collisionOccurred() const override { return CollisionOccurred; }
	const core::vector3df& getCollisionPoint() const override { return CollisionPoint; }
	const core::triangle3df& getCollisionTriangle() const override { return CollisionTriangle; }
	const core::vector3df& getCollisionResultPosition() const override { return CollisionResultPosition; }
	//! The world node touched last; valid while it is in the scene.
	ISceneNode* getCollisionNode() const override { return CollisionNode; }
	void setCollisionCallback(ICollisionCallback* callback) override;

	//! Forgets the bound node, so that a node placed anew is not swept from its old place.
	void restart() override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;
	void drawAnimation(video::IVideoDriver* driver, ISceneNode* node, video::SColor colour) override;

	//! How close the sweep lets the ellipsoid come to a triangle; follows the ellipsoid's size
	//! until it is locked.
	void setSlidingValue(f32 value);
	f32 getSlidingValue() const { return SlidingValue; }
	void lockSlidingValue() { SlidingValueLocked = true; }
	void setInclinationEnabled(bool enabled) { EnableInclination = enabled; }
	bool isInclinationEnabled() const { return EnableInclination; }
	//! The physics body the node follows, or null.
	physics::IBody* getBody() const { return Body; }
	//! Gives the body that velocity; nothing without a body.
	void setPhysicsVelocity(const core::vector3df& velocity);

private:
	void bind(ISceneNode* node);
	void createBody(ISceneNode* node);
	//! Answers whether the camera target is to follow the node.
	bool takeCollisionStep(ISceneNode* node, core::vector3df movement, u32 timeMs, u32 dt, f32 gravity);
	void takePhysicsStep(ISceneNode* node, const core::vector3df& movement, u32 dt);
	//! The radii of the physics body's ellipsoid.
	core::vector3df getBodyRadius() const;
	//! How far the body's ellipsoid at centre rises as movement carries it along the ground.
	f32 findStepUp(ISceneNode* node, const core::vector3df& centre, const core::vector3df& movement);
	void tiltToGround(ISceneNode* node, const core::triangle3df& ground);
	f32 getSceneGravity() const;

	core::vector3df EllipsoidRadius;
	core::vector3df EllipsoidTranslation;
	bool AffectedByGravity;
	core::vector3df LastPosition;
	ITriangleSelector* World;
	ISceneNode* Node;
	ISceneManager* SceneManager;
	u32 LastTime;
	//! The clock starts again with the next frame (after setWorld).
	bool ClockPending;
	f32 SlidingValue;
	bool Falling;
	bool NodeIsCamera;
	bool AnimateTarget;
	bool EnableInclination;
	bool SlidingValueLocked;
	u32 FallStartTime;
	//! Pending jump, in hundredths of the jump speed.
	f32 JumpRemaining;
	bool PhysicsTried;
	//! The world the body lives in, held so that the body can leave it with the behaviour.
	physics::IPhysicsSimulation* Simulation;
	physics::IBody* Body;

	bool CollisionOccurred;
	core::vector3df CollisionPoint;
	core::triangle3df CollisionTriangle;
	core::vector3df CollisionResultPosition;
	ISceneNode* CollisionNode;
	ICollisionCallback* CollisionCallback;
};

} // end namespace scene
} // end namespace irr

#endif
