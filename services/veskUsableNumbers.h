#ifndef HX_VESK_USABLE_NUMBERS_H
#define HX_VESK_USABLE_NUMBERS_H

#include <vector3d.h>

//! Numbers that documents, scripts and files hand to the program are checked where they enter:
//! a value that is not a number, infinite or beyond what its use can take never reaches a
//! position, a simulation or an integer. What replaces it is said in one line of the engine's
//! log (through the services object's device; nothing without one), naming what was replaced.

//! Coordinates beyond this are of no use in single precision: neighbouring floats lie 8 units
//! apart there, and the squares of such distances leave the float range.
const irr::f32 VESK_MAX_COORDINATE = 1e8f;

//! A finite number within -limit .. limit.
bool isUsableNumber(irr::f32 value, irr::f32 limit);
//! Every component finite and within -limit .. limit.
bool isUsableVector(const irr::core::vector3df& value, irr::f32 limit);

//! value when it is usable, otherwise fallback after the log line that names what.
irr::f32 usableNumber(irr::f32 value, irr::f32 limit, irr::f32 fallback, const irr::c8* what);
irr::core::vector3df usableVector(const irr::core::vector3df& value, irr::f32 limit,
	const irr::core::vector3df& fallback, const irr::c8* what);

//! The log line for a value of what that was not used.
void logUnusableNumber(const irr::c8* what);

//! value rounded towards zero into the range of s32; 0 for what is not a number. Converting a
//! float outside that range to an integer is undefined.
irr::s32 clampedToInt(irr::f64 value);

#endif
