#ifndef HX_VESK_CHARACTER_VALUES_H
#define HX_VESK_CHARACTER_VALUES_H

#include <vector3d.h>

namespace irr
{
class IrrlichtDevice;
}

//! What the character behaviours take from documents and attributes passes these checks first:
//! the collision sweep divides by the ellipsoid's radii, and no node can be placed at a
//! coordinate that is not a number. Each answers a usable value and, when it had to replace one and a device is given,
//! says so in the log.

//! Radii between 0.01 and 1e6 on every axis; otherwise the default (6, 12, 6).
irr::core::vector3df usableEllipsoidRadius(const irr::core::vector3df& radius, irr::IrrlichtDevice* device = 0);
//! A finite translation within 1e6 on every axis; otherwise (0, 3, 0).
irr::core::vector3df usableEllipsoidTranslation(const irr::core::vector3df& translation, irr::IrrlichtDevice* device = 0);
//! A finite sliding value from 0 to 1e3; otherwise 0.0005.
irr::f32 usableSlidingValue(irr::f32 value, irr::IrrlichtDevice* device = 0);

//! A finite speed within 1e6 either way; otherwise fallback.
irr::f32 usableCharacterSpeed(irr::f32 speed, irr::f32 fallback, irr::IrrlichtDevice* device = 0);
//! Clamped to 0 .. 1; 0 for what is not a number.
irr::f32 usableFraction(irr::f32 value);
//! Finite angles within 1e6 degrees; otherwise none.
irr::core::vector3df usableDegrees(const irr::core::vector3df& degrees, irr::IrrlichtDevice* device = 0);

#endif
