#ifndef HX_S_GAMEPAD_MAPPING_H
#define HX_S_GAMEPAD_MAPPING_H

#include <ILogger.h>
#include <irrTypes.h>

//! Which of a pad's axes and buttons stand for which of the keys applications understand.
//! The member initialisers fit the common pads on Linux's joystick devices.
struct SGamepadMapping
{
	irr::s32 StickXAxis = 0;
	irr::s32 StickYAxis = 1;
	//! A D-pad that the device reports as two axes rather than a hat; -1 for none. Pads whose
	//! D-pad lies beyond the engine's six axes need a hat or buttons instead.
	irr::s32 DPadXAxis = -1;
	irr::s32 DPadYAxis = -1;
	//! The part of a stick's travel from the middle that presses nothing, 0..MAX_DEAD_ZONE.
	irr::f32 DeadZone = 0.3f;
	irr::s32 SouthButton = 0;
	irr::s32 EastButton = 1;
	irr::s32 StartButton = 7;

	//! Reads "name = value" lines; "#" starts a comment. A line that names nothing known or
	//! carries a value out of range is told to logger (may be null) in one line and leaves the
	//! value as it was.
	void read(const irr::c8* text, irr::ILogger* logger);
};

#endif
