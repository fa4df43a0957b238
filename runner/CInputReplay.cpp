#include "runner/CInputReplay.h"

#include <ICursorControl.h>

using namespace irr;

namespace
{

const u32 BUTTON_MASKS[] = { EMBSM_LEFT, EMBSM_RIGHT, EMBSM_MIDDLE };
const EMOUSE_INPUT_EVENT PRESS_EVENTS[] = { EMIE_LMOUSE_PRESSED_DOWN, EMIE_RMOUSE_PRESSED_DOWN, EMIE_MMOUSE_PRESSED_DOWN };
const EMOUSE_INPUT_EVENT RELEASE_EVENTS[] = { EMIE_LMOUSE_LEFT_UP, EMIE_RMOUSE_LEFT_UP, EMIE_MMOUSE_LEFT_UP };

} // end anonymous namespace

void CInputReplay::replayBefore(u32 frame)
{
	for (; Next < Steps.size() && Steps[Next].Frame <= frame; ++Next)
	{
		const SInputStep& step = Steps[Next];
		if (step.Frame < frame)
			continue;
		if (step.HasPosition)
			movePointer(step.X, step.Y);
		switch (step.Kind)
		{
		case SInputStep::EIK_KEY_DOWN:
		case SInputStep::EIK_KEY_UP:
			postKey(step.Key, characterOfKey(step.Key, ShiftDown), step.Kind == SInputStep::EIK_KEY_DOWN);
			break;
		case SInputStep::EIK_KEY_PRESS:
			postKey(step.Key, characterOfKey(step.Key, ShiftDown), true);
			postKey(step.Key, characterOfKey(step.Key, ShiftDown), false);
			break;
		case SInputStep::EIK_BUTTON_DOWN:
		case SInputStep::EIK_BUTTON_UP:
			postButton(step.Button, step.Kind == SInputStep::EIK_BUTTON_DOWN);
			break;
		case SInputStep::EIK_CLICK:
			postButton(step.Button, true);
			postButton(step.Button, false);
			break;
		case SInputStep::EIK_TEXT:
			for (u32 i = 0; i < step.Text.size(); ++i)
			{
				bool shifted = false;
				const EKEY_CODE key = keyOfCharacter(step.Text[i], shifted);
				const bool wasShifted = ShiftDown;
				ShiftDown = shifted;
				postKey(key, step.Text[i], true);
				postKey(key, step.Text[i], false);
				ShiftDown = wasShifted;
			}
			break;
		case SInputStep::EIK_MOVE:
		case SInputStep::EIK_EXPECT_SCENE:
			break;
		}
	}
}

void CInputReplay::postKey(EKEY_CODE key, wchar_t character, bool pressed)
{
	if (key == KEY_SHIFT)
		ShiftDown = pressed;
	if (key == KEY_CONTROL)
		ControlDown = pressed;
	SEvent event;
	event.EventType = EET_KEY_INPUT_EVENT;
	event.KeyInput.Key = key;
	event.KeyInput.Char = character;
	event.KeyInput.PressedDown = pressed;
	event.KeyInput.Shift = ShiftDown;
	event.KeyInput.Control = ControlDown;
	Device->postEventFromUser(event);
}

void CInputReplay::postButton(SInputStep::E_BUTTON button, bool pressed)
{
	if (pressed)
		ButtonsDown |= BUTTON_MASKS[button];
	else
		ButtonsDown &= ~BUTTON_MASKS[button];
	postMouse(pressed ? PRESS_EVENTS[button] : RELEASE_EVENTS[button], Device->getCursorControl()->getPosition());
}

void CInputReplay::postMouse(EMOUSE_INPUT_EVENT kind, const core::position2di& at)
{
	SEvent event;
	event.EventType = EET_MOUSE_INPUT_EVENT;
	event.MouseInput.Event = kind;
	event.MouseInput.X = at.X;
	event.MouseInput.Y = at.Y;
	event.MouseInput.Wheel = 0.f;
	event.MouseInput.Shift = ShiftDown;
	event.MouseInput.Control = ControlDown;
	event.MouseInput.ButtonStates = ButtonsDown;
	Device->postEventFromUser(event);
}

void CInputReplay::movePointer(s32 x, s32 y)
{
	// The display reports the move to the window as a user's would be; asking where the
	// pointer is waits for the display, so that report is in when the next frame's events are read.
	gui::ICursorControl* cursor = Device->getCursorControl();
	cursor->setPosition(x, y);
	// The device reads that report only at the next frame, after the buttons this step posts. A
	// user's pointer always arrives before the press, and a camera that follows the pointer
	// would take a press away from where it last saw the pointer for a drag: so the move is
	// posted here, ahead of them. The display's report then repeats the same place.
	postMouse(EMIE_MOUSE_MOVED, cursor->getPosition());
}

EKEY_CODE CInputReplay::keyOfCharacter(wchar_t character, bool& shifted)
{
	shifted = false;
	if (character >= L'a' && character <= L'z')
		return EKEY_CODE(KEY_KEY_A + (character - L'a'));
	if (character >= L'A' && character <= L'Z')
	{
		shifted = true;
		return EKEY_CODE(KEY_KEY_A + (character - L'A'));
	}
	if (character >= L'0' && character <= L'9')
		return EKEY_CODE(KEY_KEY_0 + (character - L'0'));
	switch (character)
	{
	case L' ':
		return KEY_SPACE;
	case L'\n':
		return KEY_RETURN;
	case L'\t':
		return KEY_TAB;
	case L',':
		return KEY_COMMA;
	case L'.':
		return KEY_PERIOD;
	case L'-':
		return KEY_MINUS;
	case L'+':
		return KEY_PLUS;
	default:
		// Characters without a key of their own come as the device gives them: by character only.
		return EKEY_CODE(0);
	}
}

wchar_t CInputReplay::characterOfKey(EKEY_CODE key, bool shifted)
{
	if (key >= KEY_KEY_A && key <= KEY_KEY_Z)
		return wchar_t((shifted ? L'A' : L'a') + (key - KEY_KEY_A));
	if (key >= KEY_KEY_0 && key <= KEY_KEY_9)
		return wchar_t(L'0' + (key - KEY_KEY_0));
	if (key == KEY_SPACE)
		return L' ';
	if (key == KEY_RETURN)
		return L'\r';
	return 0;
}
