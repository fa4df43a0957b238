/*
 * Holds where the listener stands, faces and moves, and which way is up; it faces (1, 1, 0) by
 * default.
 */
#ifndef ONDIX_S_LISTENER_H
#define ONDIX_S_LISTENER_H

#include <vector3d.h>

namespace ondix
{

struct SListener
{
	irr::core::vector3df Position = irr::core::vector3df(0, 0, 0);
	irr::core::vector3df LookDirection = irr::core::vector3df(1, 1, 0);
	irr::core::vector3df Velocity = irr::core::vector3df(0, 0, 0);
	irr::core::vector3df Up = irr::core::vector3df(0, 1, 0);
};

} // end namespace ondix

#endif
