#include "physics/physicsValues.h"

#include <cmath>

namespace irr
{
namespace physics
{

namespace
{

f32 usableLength(f32 length)
{
	length = std::fabs(length);
	if (!std::isfinite(length) || length > MAX_PHYSICS_COORDINATE || length < MIN_PHYSICS_EXTENT)
		return MIN_PHYSICS_EXTENT;
	return length;
}

} // end anonymous namespace

bool isFiniteVector(const core::vector3df& v)
{
	return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

bool isUsablePosition(const core::vector3df& v)
{
	return isFiniteVector(v) && std::fabs(v.X) <= MAX_PHYSICS_COORDINATE && std::fabs(v.Y) <= MAX_PHYSICS_COORDINATE
		&& std::fabs(v.Z) <= MAX_PHYSICS_COORDINATE;
}

core::vector3df usableExtent(const core::vector3df& size)
{
	return core::vector3df(usableLength(size.X), usableLength(size.Y), usableLength(size.Z));
}

} // end namespace physics
} // end namespace irr
