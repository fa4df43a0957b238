#ifndef HX_C_INPUT_REPLAY_H
#define HX_C_INPUT_REPLAY_H

#include "runner/SInputStep.h"

#include <IrrlichtDevice.h>

#include <vector>

//! Hands a run's input steps to the device as a user's input: keys and buttons as the events
//! the device posts for them, the pointer moved on the display itself, since behaviours ask
//! the cursor where it is.
class CInputReplay
{
public:
	//! device is not grabbed: it outlives the replay.
	CInputReplay(irr::IrrlichtDevice* device, const std::vector<SInputStep>& steps) : Device(device), Steps(steps) {}

	//! Posts the input steps of frame (expectations are left out).
	void replayBefore(irr::u32 frame);

private:
	void postKey(irr::EKEY_CODE key, wchar_t character, bool pressed);
	void postButton(SInputStep::E_BUTTON button, bool pressed);
	void movePointer(irr::s32 x, irr::s32 y);
	//! Posts a mouse event of kind at the pixel at, with the keys and buttons held now.
	void postMouse(irr::EMOUSE_INPUT_EVENT kind, const irr::core::position2di& at);
	//! What typing a character takes: its key, and whether Shift is down.
	static irr::EKEY_CODE keyOfCharacter(wchar_t character, bool& shifted);
	static wchar_t characterOfKey(irr::EKEY_CODE key, bool shifted);

	irr::IrrlichtDevice* Device;
	std::vector<SInputStep> Steps;
	size_t Next = 0;
	bool ShiftDown = false;
	bool ControlDown = false;
	irr::u32 ButtonsDown = 0;
};

#endif
