#ifndef HX_C_GAMEPAD_KEYS_H
#define HX_C_GAMEPAD_KEYS_H

#include "player/SGamepadMapping.h"

#include <IEventReceiver.h>

//! Turns the engine's joystick events into the keys applications already understand: the
//! stick and the D-pad as the arrow keys, the south button as Space, the east one as Return,
//! Start as Escape when asked. A key goes down when the first pad holds it and up when the
//! last lets it go, so a stick let go releases every key it held.
class CGamepadKeys
{
public:
	//! receiver (not held) gets the key events; it outlives this object.
	CGamepadKeys(irr::IEventReceiver* receiver, const SGamepadMapping& mapping)
		: Receiver(receiver), Mapping(mapping) {}

	void takeJoystickEvent(const irr::SEvent::SJoystickEvent& joystick, bool startIsEscape);
	//! Lets every held key go, as when the pads are gone.
	void releaseAll();

	enum { MAX_PADS = 32 };

private:
	irr::u32 heldKeys() const;
	void postChanges(irr::u32 before, irr::u32 after);

	irr::IEventReceiver* Receiver;
	SGamepadMapping Mapping;
	//! Per pad, a bit for each key of the key table that it holds.
	irr::u32 HeldByPad[MAX_PADS] = {};
};

#endif
