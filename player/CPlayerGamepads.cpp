/*
 * Reads the gamepad mapping from one of two places at construction and hands it to CGamepadKeys,
 * which turns joystick events into keys for the receiver. Pads are opened through the engine at
 * start. pickUpNewPads is meant to be called over and over; it looks at the device watch at most
 * every LOOK_INTERVAL_MS of real time and then reopens the pads or lets go of the keys.
 */
#include "player/CPlayerGamepads.h"

#include "platform/applicationSupportFolder.h"
#include "platform/wholeFile.h"

#include <ITimer.h>

#include <string>

using namespace irr;

namespace
{

const u32 LOOK_INTERVAL_MS = 500;

} // end anonymous namespace

const c8* const CPlayerGamepads::MAPPING_FILE_NAME = "gamepad.txt";

// Keys is built with the mapping before the body runs. device must not be null, because its logger
// is read here.
CPlayerGamepads::CPlayerGamepads(IrrlichtDevice* device, IEventReceiver* receiver, const c8* executablePath)
	: Device(device), Keys(receiver, readMapping(device->getLogger(), executablePath))
{
	openPads();
}

SGamepadMapping CPlayerGamepads::readMapping(ILogger* logger, const c8* executablePath)
{
	// The user's own mapping wins over the one the application came with.
	std::string places[2];
	const core::stringc dataFolder = hx::platform::getApplicationSupportFolder();
	if (!dataFolder.empty())
		places[0] = std::string(dataFolder.c_str()) + "/helixpane/" + MAPPING_FILE_NAME;
	const std::string executable = executablePath ? executablePath : "";
	const size_t slash = executable.rfind('/');
	if (slash != std::string::npos)
		places[1] = executable.substr(0, slash + 1) + MAPPING_FILE_NAME;
	SGamepadMapping mapping;
	for (const std::string& place : places)
	{
		std::string text;
		// The first file that can be read is used, even if every line in it is then rejected; the
		// second place is not read.
		if (place.empty() || !hx::platform::readWholeFile(place.c_str(), text))
			continue;
		logger->log(("Gamepad mapping read from " + place).c_str(), ELL_INFORMATION);
		mapping.read(text.c_str(), logger);
		break;
	}
	return mapping;
}

void CPlayerGamepads::openPads()
{
	core::array<SJoystickInfo> pads;
	// When the engine cannot open joysticks, nothing is logged.
	if (!Device->activateJoysticks(pads))
		return;
	for (u32 i = 0; i < pads.size(); ++i)
		Device->getLogger()->log(("Gamepad: " + std::string(pads[i].Name.c_str())).c_str(), ELL_INFORMATION);
}

void CPlayerGamepads::pickUpNewPads()
{
	const u32 now = Device->getTimer()->getRealTime();
	// The unsigned subtraction still works when the timer wraps around. A call before 500 ms have
	// passed since start is skipped, because LastLookMs starts at 0.
	if (now - LastLookMs < LOOK_INTERVAL_MS)
		return;
	LastLookMs = now;
	const int changes = DeviceWatch.takeChanges();
	// The engine says nothing of a pad pulled out: what it held would stay down for ever.
	if (changes & hx::platform::CJoystickDeviceWatch::EC_LEFT)
		Keys.releaseAll();
	if (changes & hx::platform::CJoystickDeviceWatch::EC_ARRIVED)
		openPads();
}
