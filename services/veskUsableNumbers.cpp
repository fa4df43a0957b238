/*
 * Checks floats against a limit on both sides and returns a fallback in their place, with a
 * warning logged through the services object's device. clampedToInt saturates doubles into the s32
 * range.
 */
#include "services/veskUsableNumbers.h"
#include "services/EdrixServices.h"

#include <ILogger.h>

#include <cmath>

using namespace irr;

// With a finite limit, both infinities fail as well; for example, a limit of 1e8 rejects them.
bool isUsableNumber(f32 value, f32 limit)
{
	// Also false for a value that is not a number.
	return value >= -limit && value <= limit;
}

bool isUsableVector(const core::vector3df& value, f32 limit)
{
	return isUsableNumber(value.X, limit) && isUsableNumber(value.Y, limit) && isUsableNumber(value.Z, limit);
}

f32 usableNumber(f32 value, f32 limit, f32 fallback, const c8* what)
{
	if (isUsableNumber(value, limit))
		return value;
	logUnusableNumber(what);
	return fallback;
}

core::vector3df usableVector(const core::vector3df& value, f32 limit, const core::vector3df& fallback, const c8* what)
{
	if (isUsableVector(value, limit))
		return value;
	logUnusableNumber(what);
	return fallback;
}

void logUnusableNumber(const c8* what)
{
	edrix::EdrixServices* services = getEdrixServices();
	IrrlichtDevice* device = services ? services->getDevice() : 0;
	if (device && device->getLogger())
		device->getLogger()->log("Ignoring a value that is not a usable number", what, ELL_WARNING);
}

s32 clampedToInt(f64 value)
{
	if (std::isnan(value))
		return 0;
	// -2147483648 is exact in a double and is the s32 minimum. It is written as -2147483647 - 1
	// because 2147483648 on its own does not fit an int.
	if (value <= -2147483648.0)
		return -2147483647 - 1;
	if (value >= 2147483647.0)
		return 2147483647;
	return s32(value);
}
