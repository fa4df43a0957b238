/*
 * Parses mapping text line by line. Each name is looked up in SETTINGS, whose member pointers lead
 * to either a whole-number field or a fraction field, together with its allowed range. The value
 * is checked against that range before it is stored. Any rejected line goes through complain.
 */
#include "player/SGamepadMapping.h"

#include <IEventReceiver.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace irr;

namespace
{

const f32 MAX_DEAD_ZONE = 0.95f;
// Button numbers may be 0 to 31.
const s32 BUTTON_COUNT = 32;

// Each entry has either whole or fraction set, never both. minimum and limit are inclusive bounds.
struct SSetting
{
	const c8* name;
	s32 SGamepadMapping::*whole;
	f32 SGamepadMapping::*fraction;
	f64 minimum, limit;
};

// Only the D-pad axes allow -1, which means none; the stick axes must be real axis numbers.
const SSetting SETTINGS[] = {
	{ "stick x axis", &SGamepadMapping::StickXAxis, 0, 0, SEvent::SJoystickEvent::NUMBER_OF_AXES - 1 },
	{ "stick y axis", &SGamepadMapping::StickYAxis, 0, 0, SEvent::SJoystickEvent::NUMBER_OF_AXES - 1 },
	{ "dpad x axis", &SGamepadMapping::DPadXAxis, 0, -1, SEvent::SJoystickEvent::NUMBER_OF_AXES - 1 },
	{ "dpad y axis", &SGamepadMapping::DPadYAxis, 0, -1, SEvent::SJoystickEvent::NUMBER_OF_AXES - 1 },
	{ "dead zone", 0, &SGamepadMapping::DeadZone, 0, MAX_DEAD_ZONE },
	{ "south button", &SGamepadMapping::SouthButton, 0, 0, BUTTON_COUNT - 1 },
	{ "east button", &SGamepadMapping::EastButton, 0, 0, BUTTON_COUNT - 1 },
	{ "start button", &SGamepadMapping::StartButton, 0, 0, BUTTON_COUNT - 1 },
};

std::string trimmed(const std::string& text)
{
	const size_t first = text.find_first_not_of(" \t\r");
	if (first == std::string::npos)
		return std::string();
	// Also trims carriage returns, so files with CRLF line ends parse the same.
	return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

void complain(ILogger* logger, const std::string& line, const c8* why)
{
	if (logger)
		logger->log(("Gamepad mapping line ignored (" + std::string(why) + "): " + line).c_str(), ELL_WARNING);
}

} // end anonymous namespace

void SGamepadMapping::read(const c8* text, ILogger* logger)
{
	const c8* start = text ? text : "";
	while (*start)
	{
		const c8* end = std::strchr(start, '\n');
		const size_t length = end ? size_t(end - start) : std::strlen(start);
		const std::string raw(start, length);
		// Steps past the newline. The last line may have none.
		start += length + (end ? 1 : 0);
		// A "#" anywhere cuts off the rest of the line: "dead zone = 0.2 # soft" leaves "dead zone
		// = 0.2".
		const std::string line = trimmed(raw.substr(0, raw.find('#')));
		if (line.empty())
			continue;
		const size_t equals = line.find('=');
		if (equals == std::string::npos)
		{
			complain(logger, line, "no \"=\"");
			continue;
		}
		// Only the ends are trimmed, so names must match exactly, inner spaces and case included.
		const std::string name = trimmed(line.substr(0, equals));
		const std::string value = trimmed(line.substr(equals + 1));
		const SSetting* setting = 0;
		for (const SSetting& candidate : SETTINGS)
			if (name == candidate.name)
				setting = &candidate;
		if (!setting)
		{
			complain(logger, line, "unknown name");
			continue;
		}
		char* valueEnd = 0;
		// errno is cleared so that an overflow reported by strtod can be seen.
		errno = 0;
		const f64 number = std::strtod(value.c_str(), &valueEnd);
		const bool whole = setting->whole != 0;
		// For example, "start button = 7.5" fails the whole-number test, "dead zone = 1" exceeds
		// 0.95, "stick x axis = 2abc" leaves text after the number, and "dpad x axis = -1" is
		// accepted.
		if (value.empty() || *valueEnd || errno || !std::isfinite(number) || number < setting->minimum || number > setting->limit
			|| (whole && number != std::floor(number)))
		{
			complain(logger, line, "value out of range");
			continue;
		}
		// When a name appears twice, the later valid line wins.
		if (whole)
			this->*setting->whole = s32(number);
		else
			this->*setting->fraction = f32(number);
	}
}
