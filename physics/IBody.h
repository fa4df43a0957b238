#ifndef HX_I_BODY_H
#define HX_I_BODY_H

#include <IReferenceCounted.h>
#include <matrix4.h>
#include <vector3d.h>

namespace irr
{
namespace physics
{

//! One dynamic body of a physics simulation. The simulation holds it in its body list; whoever
//! else keeps it holds a reference of its own.
class IBody : public virtual IReferenceCounted
{
public:
	virtual core::vector3df getPosition() const = 0;
	//! Euler angles in degrees.
	virtual core::vector3df getRotation() const = 0;
	virtual core::matrix4 getTransformation() const = 0;
	virtual s32 getShapeType() const = 0;
	//! Puts the body at position at once, keeping its rotation and velocity, and wakes it. A
	//! position that is not a usable number is refused with a warning.
	virtual void setPosition(const core::vector3df& position) = 0;

	//! Wakes a sleeping body when v is not (almost) zero. A velocity that is not a number or
	//! faster than the world can take is refused with a warning; the body keeps its own.
	virtual void setLinearVelocity(const core::vector3df& v) = 0;
	virtual core::vector3df getLinearVelocity() const = 0;

	//! Simulation time (ms) of the last contact recorded for the body; 0 for none.
	virtual u32 getLastImpactTime() const = 0;
	virtual void setLastImpactTime(u32 timeMs) = 0;
	//! The impulse of the last recorded contact, with its sign.
	virtual void setImpactForce(f32 force) = 0;
	virtual f32 getImpactForce() const = 0;
};

} // end namespace physics
} // end namespace irr

#endif
