/*
 * Checks values the character behaviours read before use, replacing any outside its range with a
 * fixed default and logging a warning when a device with a logger is given. Translation, speed and
 * angles are checked by isUsableVector or isUsableNumber against MAX_EXTENT; usableFraction alone
 * clamps instead of replacing, and never logs.
 */
#include "characters/veskCharacterValues.h"
#include "services/veskUsableNumbers.h"

#include <ILogger.h>
#include <IrrlichtDevice.h>

#include <cmath>

using namespace irr;

namespace
{

const f32 MIN_RADIUS = 0.01f;
const f32 MAX_EXTENT = 1e6f;
const f32 MAX_SLIDING_VALUE = 1e3f;

bool isWithin(f32 value, f32 low, f32 high)
{
	// Also false for a value that is not a number.
	return value >= low && value <= high;
}

void logReplaced(IrrlichtDevice* device, const c8* what)
{
	if (device && device->getLogger())
		device->getLogger()->log("Character behaviour: unusable value replaced by the default", what, ELL_WARNING);
}

} // end anonymous namespace

core::vector3df usableEllipsoidRadius(const core::vector3df& radius, IrrlichtDevice* device)
{
	// All three axes must pass: (6, 0, 6) fails on Y and the whole vector becomes (6, 12, 6).
	if (isWithin(radius.X, MIN_RADIUS, MAX_EXTENT) && isWithin(radius.Y, MIN_RADIUS, MAX_EXTENT)
		&& isWithin(radius.Z, MIN_RADIUS, MAX_EXTENT))
		return radius;
	logReplaced(device, "ellipsoid radius");
	return core::vector3df(6, 12, 6);
}

core::vector3df usableEllipsoidTranslation(const core::vector3df& translation, IrrlichtDevice* device)
{
	if (isUsableVector(translation, MAX_EXTENT))
		return translation;
	logReplaced(device, "ellipsoid translation");
	return core::vector3df(0, 3, 0);
}

f32 usableSlidingValue(f32 value, IrrlichtDevice* device)
{
	// Both bounds are inclusive, so 0 is kept.
	if (isWithin(value, 0.f, MAX_SLIDING_VALUE))
		return value;
	logReplaced(device, "sliding value");
	return 0.0005f;
}

f32 usableCharacterSpeed(f32 speed, f32 fallback, IrrlichtDevice* device)
{
	// The replacement is the caller's fallback, so each caller chooses its own default speed.
	if (isUsableNumber(speed, MAX_EXTENT))
		return speed;
	logReplaced(device, "speed");
	return fallback;
}

f32 usableFraction(f32 value)
{
	// Example: 1.5 gives 1, -0.2 gives 0.
	return isWithin(value, 0.f, 1.f) ? value : (value > 1.f ? 1.f : 0.f);
}

core::vector3df usableDegrees(const core::vector3df& degrees, IrrlichtDevice* device)
{
	if (isUsableVector(degrees, MAX_EXTENT))
		return degrees;
	logReplaced(device, "rotation");
	return core::vector3df(0, 0, 0);
}
