/*
 * Each joystick event becomes a bit set of the keys that its pad holds, stored per pad. The union
 * over all pads, taken before and after the change, is compared, and each key whose state changed
 * is posted to the receiver as a key event. releaseAll empties every pad's set in the same way.
 */
#include "player/CGamepadKeys.h"

#include <cmath>

using namespace irr;

namespace
{

// The order gives each key's bit number and its index into KEY_CODES, so both must stay in step.
enum EPadKey
{
	EPK_LEFT,
	EPK_RIGHT,
	EPK_UP,
	EPK_DOWN,
	EPK_SPACE,
	EPK_RETURN,
	EPK_ESCAPE,
	EPK_COUNT
};

const EKEY_CODE KEY_CODES[EPK_COUNT] = { KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_SPACE, KEY_RETURN, KEY_ESCAPE };

const f32 AXIS_RANGE = 32767.f;
const u16 HAT_CENTRED = 65535;
const f32 HUNDREDTHS_OF_DEGREES_TO_RADIANS = 3.14159265f / 18000.f;
//! A hat at 45° presses both of its neighbouring directions; sin 22.5° lies below this.
const f32 HAT_DIRECTION_SHARE = 0.5f;

u32 bit(EPadKey key)
{
	return 1u << key;
}

bool buttonDown(const SEvent::SJoystickEvent& joystick, s32 button)
{
	// Button numbers outside 0 to 31, such as -1, read as released.
	return button >= 0 && button < 32 && joystick.IsButtonPressed(u32(button));
}

f32 axis(const SEvent::SJoystickEvent& joystick, s32 index)
{
	if (index < 0 || index >= SEvent::SJoystickEvent::NUMBER_OF_AXES)
		return 0.f;
	// An axis index the event lacks reads 0, which holds no key; a full deflection of 32767 reads
	// 1.
	return f32(joystick.Axis[index]) / AXIS_RANGE;
}

//! The arrow keys a stick or an axis D-pad at (x, y) holds.
u32 arrowKeys(f32 x, f32 y, f32 deadZone)
{
	u32 keys = 0;
	if (x < -deadZone)
		keys |= bit(EPK_LEFT);
	if (x > deadZone)
		keys |= bit(EPK_RIGHT);
	// Joystick devices count downwards as positive.
	if (y < -deadZone)
		keys |= bit(EPK_UP);
	if (y > deadZone)
		keys |= bit(EPK_DOWN);
	return keys;
}

} // end anonymous namespace

void CGamepadKeys::takeJoystickEvent(const SEvent::SJoystickEvent& joystick, bool startIsEscape)
{
	// Events from pad 32 on are dropped, as HeldByPad has 32 slots.
	if (joystick.Joystick >= MAX_PADS)
		return;
	u32 wanted = 0;
	wanted |= arrowKeys(axis(joystick, Mapping.StickXAxis), axis(joystick, Mapping.StickYAxis), Mapping.DeadZone);
	wanted |= arrowKeys(axis(joystick, Mapping.DPadXAxis), axis(joystick, Mapping.DPadYAxis), Mapping.DeadZone);
	// A hat at 4500 (45°) gives sin = cos ≈ 0.71, both above 0.5, so Right and Up; at 2250, sin ≈
	// 0.38 leaves only Up.
	if (joystick.POV != HAT_CENTRED && joystick.POV < 36000)
	{
		const f32 angle = f32(joystick.POV) * HUNDREDTHS_OF_DEGREES_TO_RADIANS;
		const f32 right = std::sin(angle), up = std::cos(angle);
		if (right > HAT_DIRECTION_SHARE)
			wanted |= bit(EPK_RIGHT);
		if (right < -HAT_DIRECTION_SHARE)
			wanted |= bit(EPK_LEFT);
		if (up > HAT_DIRECTION_SHARE)
			wanted |= bit(EPK_UP);
		if (up < -HAT_DIRECTION_SHARE)
			wanted |= bit(EPK_DOWN);
	}
	if (buttonDown(joystick, Mapping.SouthButton))
		wanted |= bit(EPK_SPACE);
	if (buttonDown(joystick, Mapping.EastButton))
		wanted |= bit(EPK_RETURN);
	if (startIsEscape && buttonDown(joystick, Mapping.StartButton))
		wanted |= bit(EPK_ESCAPE);
	// Keys are compared over all pads: if pads 0 and 1 both hold Left and pad 0 lets go, Left
	// stays down.
	const u32 before = heldKeys();
	HeldByPad[joystick.Joystick] = wanted;
	postChanges(before, heldKeys());
}

void CGamepadKeys::releaseAll()
{
	const u32 before = heldKeys();
	for (u32& held : HeldByPad)
		held = 0;
	postChanges(before, 0);
}

u32 CGamepadKeys::heldKeys() const
{
	u32 held = 0;
	for (const u32 pad : HeldByPad)
		held |= pad;
	return held;
}

void CGamepadKeys::postChanges(u32 before, u32 after)
{
	for (u32 key = 0; key < EPK_COUNT; ++key)
	{
		const bool down = (after >> key) & 1;
		if (down == bool((before >> key) & 1))
			continue;
		SEvent event;
		event.EventType = EET_KEY_INPUT_EVENT;
		event.KeyInput.Key = KEY_CODES[key];
		event.KeyInput.Char = 0;
		event.KeyInput.PressedDown = down;
		event.KeyInput.Shift = false;
		event.KeyInput.Control = false;
		Receiver->OnEvent(event);
	}
}
