/*
 * Derives a 3D sound's levels: volume falls off with distance, and pan compares the angle of the
 * look direction with that of the sound's direction. getPlaneAngle measures both angles in the
 * plane across up's largest axis.
 */
#include "sound/sound3DLevels.h"

#include <cmath>

using namespace irr;

namespace ondix
{

f32 getAttenuatedVolume(f32 volume, f32 distance, f32 minDistance, f32 maxDistance, bool linearRolloff)
{
	// A negative minimum counts as 0. With minimum 2, distance 8 gives volume × 0.25 under inverse
	// rolloff; with maximum 10 and linear rolloff, distance 6 gives volume × 0.5.
	const f32 nearest = minDistance > 0.0f ? minDistance : 0.0f;
	if (distance <= nearest)
		return volume;
	// Also a maximum not beyond the minimum, and a distance that is not a number.
	if (!(distance <= maxDistance))
		return 0.0f;
	if (linearRolloff)
		return volume * (1.0f - (distance - nearest) / (maxDistance - nearest));
	return volume * nearest / distance;
}

f32 getPlaneAngle(f32 x, f32 y)
{
	if (y == 0.0f)
		return x < 0.0f ? 180.0f : 0.0f;
	if (x == 0.0f)
		return y < 0.0f ? 90.0f : 270.0f;
	const f32 t = y / std::sqrt(x * x + y * y);
	// The clamp stops rounding from handing sqrt a negative number; x = y = 1 gives t ≈ 0.707,
	// alpha 45 and angle 315.
	const f32 across = 1.0f - t * t;
	const f32 alpha = std::atan(std::sqrt(across > 0.0f ? across : 0.0f) / t) * 180.0f / 3.14159265358979f;
	f32 angle;
	if (x > 0.0f)
		angle = y > 0.0f ? 270.0f + alpha : 90.0f + alpha;
	else
		angle = y < 0.0f ? 90.0f - alpha : 270.0f - alpha;
	return std::fmod(angle + 360.0f, 360.0f);
}

f32 getPan(const core::vector3df& lookDirection, const core::vector3df& up, const core::vector3df& listenerToSound)
{
	core::vector3df axis(up);
	axis.normalize();
	const f32 xx = axis.X * axis.X, yy = axis.Y * axis.Y, zz = axis.Z * axis.Z;
	f32 a, b;
	// The plane used is the one across whichever axis dominates the normalized up vector.
	if (yy >= xx && yy >= zz)
	{
		a = getPlaneAngle(lookDirection.X, lookDirection.Z);
		b = getPlaneAngle(listenerToSound.X, listenerToSound.Z);
	}
	else if (xx >= zz)
	{
		a = getPlaneAngle(lookDirection.Y, lookDirection.Z);
		b = getPlaneAngle(listenerToSound.Y, listenerToSound.Z);
	}
	else
	{
		a = getPlaneAngle(lookDirection.X, lookDirection.Y);
		b = getPlaneAngle(listenerToSound.X, listenerToSound.Y);
	}
	// Adding 1260 (3 × 360 + 180) keeps fmod's argument positive and centres the result on 0; a =
	// 0, b = 90 gives -90, so the pan is -0.5.
	const f32 difference = std::fmod(a - b + 1260.0f, 360.0f) - 180.0f;
	return difference / 180.0f;
}

} // end namespace ondix
