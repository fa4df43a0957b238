#include "physics/physicsValues.h"
#include "physics/IPhysicsSimulation.h"

#include <cmath>

namespace irr
{
namespace physics
{

namespace
{

bool isUsableLength(f32 length)
{
	// Also false for a length that is not a number.
	return length >= MIN_PHYSICS_EXTENT && length <= VESK_MAX_COORDINATE;
}

} // end anonymous namespace

bool isUsablePosition(const core::vector3df& v)
{
	return isUsableVector(v, VESK_MAX_COORDINATE);
}

bool findUsableExtent(s32 shapeType, const core::vector3df& size, core::vector3df& extent)
{
	extent.set(std::fabs(size.X), std::fabs(size.Y), std::fabs(size.Z));
	switch (shapeType)
	{
	case EPST_SPHERE:
		return isUsableLength(extent.X);
	case EPST_CYLINDER:
	case EPST_CAPSULE:
	case EPST_ELLIPSOID:
		return isUsableLength(extent.X) && isUsableLength(extent.Y);
	default:
		return isUsableLength(extent.X) && isUsableLength(extent.Y) && isUsableLength(extent.Z);
	}
}

} // end namespace physics
} // end namespace irr
