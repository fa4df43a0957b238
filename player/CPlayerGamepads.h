#ifndef HX_C_PLAYER_GAMEPADS_H
#define HX_C_PLAYER_GAMEPADS_H

#include "platform/CJoystickDeviceWatch.h"
#include "player/CGamepadKeys.h"

#include <IrrlichtDevice.h>

//! The pads the player reads: opened at start and again when a joystick device appears, their
//! events turned into keys through the mapping file beside the executable or in the user's
//! data folder.
class CPlayerGamepads
{
public:
	//! device and receiver are not held; both outlive this object. executablePath may be empty.
	CPlayerGamepads(irr::IrrlichtDevice* device, irr::IEventReceiver* receiver, const irr::c8* executablePath);

	void takeJoystickEvent(const irr::SEvent::SJoystickEvent& joystick, bool startIsEscape)
	{
		Keys.takeJoystickEvent(joystick, startIsEscape);
	}
	//! Opens pads plugged in since the last look and lets go of the keys when one was pulled
	//! out; looks at most twice a second.
	void pickUpNewPads();

	//! The mapping file's name in either place.
	static const irr::c8* const MAPPING_FILE_NAME;

private:
	static SGamepadMapping readMapping(irr::ILogger* logger, const irr::c8* executablePath);
	void openPads();

	irr::IrrlichtDevice* Device;
	CGamepadKeys Keys;
	hx::platform::CJoystickDeviceWatch DeviceWatch;
	irr::u32 LastLookMs = 0;
};

#endif
