#ifndef ONDIX_SOUND_3D_LEVELS_H
#define ONDIX_SOUND_3D_LEVELS_H

#include <vector3d.h>

namespace ondix
{

//! The volume of a sound at a distance from the listener: unchanged up to the minimum distance,
//! then falling by the inverse (minimum / distance) or the linear rolloff (to 0 at the maximum
//! distance), never above volume, and silent beyond the maximum distance.
irr::f32 getAttenuatedVolume(irr::f32 volume, irr::f32 distance, irr::f32 minDistance, irr::f32 maxDistance,
	bool linearRolloff);

//! The pan (-1 left .. 1 right) of a sound seen from a listener looking along lookDirection
//! with the given up vector, in the plane across the up vector's main axis.
irr::f32 getPan(const irr::core::vector3df& lookDirection, const irr::core::vector3df& up,
	const irr::core::vector3df& listenerToSound);

//! Degrees 0..360 of a vector in the plane, turning clockwise from the positive first axis.
irr::f32 getPlaneAngle(irr::f32 x, irr::f32 y);

} // end namespace ondix

#endif
