/*
 * Animates a node's rotation in one of two modes. Continuously, animateNode adds Rotation scaled
 * by the milliseconds since the last call divided by 10, then moves StartTime up to the current
 * time, so each call adds only the new interval. After setRotateTo, it interpolates through
 * quaternions from StartRotation to Rotation between StartTime and EndTime, then sets the target
 * exactly and removes itself from the node. addRotationTo builds such an animator from the action
 * clock and attaches it.
 */
#include "movement/CVeskAnimatorRotation.h"
#include "actions/veskActionServices.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"

#include <IAttributes.h>
#include <ISceneNode.h>
#include <quaternion.h>

namespace irr
{
namespace scene
{

namespace
{

//! The engine's degree and radian factors as the stored rotations were made with.
const f32 DEGREES_TO_RADIANS = 0.017453292f;
const f32 RADIANS_TO_DEGREES = 57.295776f;

} // end anonymous namespace

CVeskAnimatorRotation::CVeskAnimatorRotation(u32 startTime, const core::vector3df& rotation)
	: Rotation(rotation), StartTime(startTime), RotateTo(false), EndTime(0)
{
}

void CVeskAnimatorRotation::addRotationTo(ISceneNode* node, const core::vector3df& target, u32 timeMs)
{
	// Start and end both come from the action clock, so EndTime lies timeMs after the time read
	// here.
	u32 now = 0;
	getActionTime(now);
	CVeskAnimatorRotation* rotation = new CVeskAnimatorRotation(now, target);
	rotation->setRotateTo(target, node->getRotation(), now + timeMs);
	node->addAnimator(rotation);
	// Drops the reference taken by new once the node has the animator.
	rotation->drop();
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorRotation::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_ROTATION);
}

void CVeskAnimatorRotation::setRotateTo(const core::vector3df& target, const core::vector3df& start, u32 endTime)
{
	RotateTo = true;
	Rotation = target;
	StartRotation = start;
	EndTime = endTime;
}

void CVeskAnimatorRotation::animateNode(ISceneNode* node, u32 timeMs)
{
	if (!node)
		return;
	if (RotateTo)
	{
		turnTowardsTarget(node, timeMs);
		return;
	}
	if (timeMs == StartTime)
		return;
	// Example: Rotation (0.3, 0, 0) and 50 ms since the last call add 0.3 * 50 / 10 = 1.5 degrees
	// about X.
	node->setRotation(node->getRotation() + Rotation * (f32(timeMs - StartTime) / 10.f));
	StartTime = timeMs;
}

void CVeskAnimatorRotation::turnTowardsTarget(ISceneNode* node, u32 timeMs)
{
	// Equal times would divide by zero below, so such an animator never moves the node.
	if (EndTime == StartTime)
		return;
	// u is the elapsed fraction of the turn: start 1000, end 3000 and now 2000 give u = 0.5.
	const f32 u = f32(timeMs - StartTime) / f32(EndTime - StartTime);
	if (u > 1.f)
	{
		node->setRotation(Rotation);
		// The node may hold the last reference: nothing may touch this object afterwards.
		node->removeAnimator(this);
		return;
	}
	// The node keeps degrees while the quaternions take radians, so the angles are converted on
	// the way in and back on the way out.
	const core::quaternion from(StartRotation * DEGREES_TO_RADIANS);
	const core::quaternion to(Rotation * DEGREES_TO_RADIANS);
	core::quaternion between;
	between.slerp(from, to, u);
	core::vector3df euler;
	between.toEuler(euler);
	node->setRotation(euler * RADIANS_TO_DEGREES);
}

ISceneNodeAnimator* CVeskAnimatorRotation::createClone(ISceneNode* node, ISceneManager* newManager)
{
	return new CVeskAnimatorRotation(StartTime, Rotation);
}

void CVeskAnimatorRotation::writeBinary(CVeskSerializer* writer)
{
	writer->writeVector(Rotation);
}

void CVeskAnimatorRotation::readBinary(CVeskDeserializer* reader)
{
	Rotation = reader->readVector();
}

void CVeskAnimatorRotation::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out)
		out->addVector3d("Rotation", Rotation);
}

void CVeskAnimatorRotation::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (in && in->existsAttribute("Rotation"))
		Rotation = in->getAttributeAsVector3d("Rotation");
}

} // end namespace scene
} // end namespace irr
