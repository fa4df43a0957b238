#ifndef HX_PHYSICS_VALUES_H
#define HX_PHYSICS_VALUES_H

#include "services/veskUsableNumbers.h"

namespace irr
{
namespace physics
{

//! What the physics world takes from nodes, scripts and documents passes these checks first:
//! Bullet has no answer to a value that is not a number, loses itself in coordinates far
//! beyond what a float resolves, and takes a body whose box outgrows a million units out of
//! the world for good.

//! A shape with less extent than this on an axis it uses is not simulated: flat or empty, it
//! would fall through the ground.
const f32 MIN_PHYSICS_EXTENT = 0.01f;
//! Units per second of world time. A step sweeps a body's box over a substep's way; at this
//! speed that is some 17,000 units, far from the size at which Bullet gives the body up.
const f32 MAX_PHYSICS_SPEED = 1e6f;

//! Finite, and within VESK_MAX_COORDINATE on every axis.
bool isUsablePosition(const core::vector3df& v);
//! Sets extent to the absolute value of each component of size. False when a component that
//! the shape of that type uses (a sphere only X; cylinders, capsules and ellipsoids X and Y)
//! is not a number or lies outside MIN_PHYSICS_EXTENT .. VESK_MAX_COORDINATE.
bool findUsableExtent(s32 shapeType, const core::vector3df& size, core::vector3df& extent);

} // end namespace physics
} // end namespace irr

#endif
