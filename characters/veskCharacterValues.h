#ifndef HX_VESK_CHARACTER_VALUES_H
#define HX_VESK_CHARACTER_VALUES_H

#include <vector3d.h>

namespace irr
{
class IrrlichtDevice;
}

//! What the collision sweep takes from documents and attributes passes these checks first: the
//! sweep divides by the ellipsoid's radii and cannot place a node at a coordinate that is not a
//! number. Each answers a usable value and, when it had to replace one and a device is given,
//! says so in the log.

//! Radii between 0.01 and 1e6 on every axis; otherwise the default (6, 12, 6).
irr::core::vector3df usableEllipsoidRadius(const irr::core::vector3df& radius, irr::IrrlichtDevice* device = 0);
//! A finite translation within 1e6 on every axis; otherwise (0, 3, 0).
irr::core::vector3df usableEllipsoidTranslation(const irr::core::vector3df& translation, irr::IrrlichtDevice* device = 0);
//! A finite sliding value from 0 to 1e3; otherwise 0.0005.
irr::f32 usableSlidingValue(irr::f32 value, irr::IrrlichtDevice* device = 0);

#endif
