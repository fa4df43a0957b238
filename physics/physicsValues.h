#ifndef HX_PHYSICS_VALUES_H
#define HX_PHYSICS_VALUES_H

#include <vector3d.h>

namespace irr
{
namespace physics
{

//! What the physics world takes from nodes, scripts and documents passes these checks first:
//! Bullet has no answer to a value that is not a number, and loses itself in coordinates far
//! beyond what a float resolves.

//! Coordinates beyond this give no useful collisions in single precision.
const f32 MAX_PHYSICS_COORDINATE = 1e8f;
//! Shapes get at least this extent on every axis.
const f32 MIN_PHYSICS_EXTENT = 0.01f;

bool isFiniteVector(const core::vector3df& v);
//! Finite, and within MAX_PHYSICS_COORDINATE on every axis.
bool isUsablePosition(const core::vector3df& v);
//! The absolute value of each component, at least MIN_PHYSICS_EXTENT; what is not a number or
//! too large becomes MIN_PHYSICS_EXTENT.
core::vector3df usableExtent(const core::vector3df& size);

} // end namespace physics
} // end namespace irr

#endif
