/*
 * Moves a node round a circle in the plane across a normalised axis, with its angle growing
 * linearly with time, and draws that circle. initialise turns the axis into two unit vectors, VecU
 * and VecV, that span the plane. pointAt mixes them by cosine and sine, and animateNode feeds it
 * the elapsed milliseconds times Speed. Every change of the values ends in initialise, so the two
 * vectors always match Direction.
 */
#include "movement/CVeskAnimatorFlyCircle.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskOptionalAttributes.h"
#include "format/veskTypeCodes.h"
#include "render/veskMaterialRenderers.h"
#include "services/veskUsableNumbers.h"

#include <IAttributes.h>
#include <ISceneNode.h>
#include <IVideoDriver.h>

#include <cmath>

namespace irr
{
namespace scene
{

namespace
{

const u32 CIRCLE_SEGMENTS = 16;
//! Radians per millisecond: far past any turn that could be seen, and times any time of the
//! clock still a finite angle.
const f32 MAX_SPEED = 1e6f;

} // end anonymous namespace

CVeskAnimatorFlyCircle::CVeskAnimatorFlyCircle(u32 startTime, const core::vector3df& center, f32 radius, f32 speed,
	const core::vector3df& direction)
	: Center(center), Direction(direction), Radius(radius), Speed(speed), StartTime(startTime)
{
	initialise();
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorFlyCircle::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_FLY_CIRCLE);
}

void CVeskAnimatorFlyCircle::initialise()
{
	// normalize leaves a zero vector as it is, so an axis of no length is caught below and becomes
	// up.
	Direction.normalize();
	if (Direction.getLengthSQ() == 0.f)
		Direction.set(0, 1, 0);
	// The reference axis is never parallel to Direction. For Direction (0,1,0): VecV =
	// (50,0,0)×(0,1,0) = (0,0,1) after normalising, and VecU = (0,0,1)×(0,1,0) = (-1,0,0), so
	// angle 0 lies Radius along minus X from Center.
	if (Direction.Y != 0)
		VecV = core::vector3df(50, 0, 0).crossProduct(Direction).normalize();
	else
		VecV = core::vector3df(0, 50, 0).crossProduct(Direction).normalize();
	VecU = VecV.crossProduct(Direction).normalize();
}

void CVeskAnimatorFlyCircle::takeValues(const core::vector3df& center, const core::vector3df& direction, f32 radius,
	f32 speed)
{
	Center = usableVector(center, VESK_MAX_COORDINATE, Center, "fly circle centre");
	Direction = usableVector(direction, VESK_MAX_COORDINATE, Direction, "fly circle direction");
	Radius = usableNumber(radius, VESK_MAX_COORDINATE, Radius, "fly circle radius");
	Speed = usableNumber(speed, MAX_SPEED, Speed, "fly circle speed");
	initialise();
}

core::vector3df CVeskAnimatorFlyCircle::pointAt(f32 angle) const
{
	return Center + (VecU * cosf(angle) + VecV * sinf(angle)) * Radius;
}

void CVeskAnimatorFlyCircle::animateNode(ISceneNode* node, u32 timeMs)
{
	// At Speed 0.002, 1500 ms after StartTime the node is 3 radians round.
	if (node)
		node->setPosition(pointAt(f32(timeMs - StartTime) * Speed));
}

ISceneNodeAnimator* CVeskAnimatorFlyCircle::createClone(ISceneNode* node, ISceneManager* newManager)
{
	return new CVeskAnimatorFlyCircle(StartTime, Center, Radius, Speed, Direction);
}

void CVeskAnimatorFlyCircle::writeBinary(CVeskSerializer* writer)
{
	// The field order is the binary format that readBinary reads back; StartTime is not stored.
	writer->writeVector(Center);
	writer->writeVector(Direction);
	writer->writeFloat(Radius);
	writer->writeFloat(Speed);
}

void CVeskAnimatorFlyCircle::readBinary(CVeskDeserializer* reader)
{
	const core::vector3df center = reader->readVector();
	const core::vector3df direction = reader->readVector();
	const f32 radius = reader->readFloat();
	const f32 speed = reader->readFloat();
	// Because the values go through takeValues, one read out of range keeps the current value.
	takeValues(center, direction, radius, speed);
}

void CVeskAnimatorFlyCircle::drawAnimation(video::IVideoDriver* driver, ISceneNode* node, video::SColor colour)
{
	if (!driver)
		return;
	driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
	video::SMaterial material;
	material.Lighting = false;
	setVeskMaterial(driver, material);
	core::vector3df previous = pointAt(0.f);
	// The spoke marks the point at angle 0, where the node stands at StartTime.
	driver->draw3DLine(Center, previous, colour);
	for (u32 k = 1; k < CIRCLE_SEGMENTS; ++k)
	{
		// Each chord joins points a sixteenth of a turn apart; as k stops at 15, the loop draws 15
		// chords.
		const core::vector3df next = pointAt(f32(k) * 2.f * core::PI / f32(CIRCLE_SEGMENTS));
		driver->draw3DLine(previous, next, colour);
		previous = next;
	}
}

void CVeskAnimatorFlyCircle::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	out->addVector3d("Center", Center);
	out->addFloat("Radius", Radius);
	out->addFloat("Speed", Speed);
	out->addVector3d("Direction", Direction);
}

void CVeskAnimatorFlyCircle::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	core::vector3df center = Center, direction = Direction;
	f32 radius = Radius, speed = Speed;
	readOptionalAttribute(in, "Center", center);
	readOptionalAttribute(in, "Radius", radius);
	readOptionalAttribute(in, "Speed", speed);
	readOptionalAttribute(in, "Direction", direction);
	takeValues(center, direction, radius, speed);
	// After an edit the angle counts from clock time 0, so the node's place depends on the
	// absolute time alone.
	StartTime = 0;
}

} // end namespace scene
} // end namespace irr
