#ifndef HX_VESK_ACTION_SERVICES_H
#define HX_VESK_ACTION_SERVICES_H

#include <irrTypes.h>

class IHXControlInterface;

//! The player's control interface through the services object, or null when none is registered.
IHXControlInterface* getActionControlInterface();

//! The engine timer's time; false without a device.
bool getActionTime(irr::u32& timeMs);

//! Writes a warning with its hint (a name, a path) into the engine's log; nothing without a device.
void logActionWarning(const irr::c8* text, const irr::c8* hint);

//! A non-negative draw of the engine's random generator.
irr::s32 drawActionRandom();

#endif
