// A pad's joystick events as the keys applications understand: stick and hat with their dead
// zone, the buttons, several pads holding the same key, and the mapping file's lines.
#include "player/CGamepadKeys.h"
#include "player/SGamepadMapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace irr;

namespace
{

// Records each key event as "+code" for a press or "-code" for a release, joined by single spaces,
// so a press and release of key 39 reads "+39 -39". OnEvent answers true to every event, including
// the ones it does not record.
class CKeyRecorder : public IEventReceiver
{
public:
	bool OnEvent(const SEvent& event) override
	{
		// Only key input is recorded; any other event type leaves Keys unchanged.
		if (event.EventType == EET_KEY_INPUT_EVENT)
			Keys += (Keys.empty() ? "" : " ") + std::string(event.KeyInput.PressedDown ? "+" : "-")
				+ std::to_string(int(event.KeyInput.Key));
		return true;
	}
	std::string Keys;
};

// The state of one pad in a single event: its number, the first two axes, the POV hat and the bit
// set of held buttons.
struct SPadState
{
	u8 pad;
	s16 x, y;
	u16 hat;
	u32 buttons;
};

// The event starts zeroed, so every axis other than 0 and 1 reads 0 unless a test sets it
// afterwards.
SEvent::SJoystickEvent joystickEvent(const SPadState& state)
{
	SEvent::SJoystickEvent joystick = {};
	joystick.Joystick = state.pad;
	joystick.Axis[0] = state.x;
	joystick.Axis[1] = state.y;
	joystick.POV = state.hat;
	joystick.ButtonStates = state.buttons;
	return joystick;
}

// The POV value the tests use for a hat at rest. The other hat values are in hundredths of a
// degree: 18000 is down, 13500 is down-right and 27000 is left.
const u16 CENTRED = 65535;
// Button bits under the default mapping: SOUTH posts 32 (space), EAST posts 13 (return), and START
// posts 27 (escape) only when startIsEscape is true.
const u32 SOUTH = 1u << 0, EAST = 1u << 1, START = 1u << 7;

} // end anonymous namespace

TEST(GamepadKeys, JoystickEventsPostTheKeysTheyHoldAndLettingGoReleasesEveryKey)
{
	// Keys: 37 left, 38 up, 39 right, 40 down, 32 space, 13 return, 27 escape.
	struct Case
	{
		const char* label;
		std::vector<SPadState> states;
		bool startIsEscape;
		const char* keys;
	};
	// With the default dead zone, 9000 on both axes stays silent while 20000 posts a key, so the
	// threshold lies between them. When the stick is swept from left to right, left is released
	// before right is pressed. When the stick and the hat both hold left, one press is posted, and
	// centring the stick releases nothing while the hat still holds left.
	const Case cases[] = {
		{ "stick inside the dead zone", { { 0, 9000, -9000, CENTRED, 0 } }, false, "" },
		{ "stick right then let go", { { 0, 20000, 0, CENTRED, 0 }, { 0, 0, 0, CENTRED, 0 } }, false, "+39 -39" },
		{ "stick up-left then let go", { { 0, -30000, -30000, CENTRED, 0 }, { 0, 100, 200, CENTRED, 0 } }, false,
			"+37 +38 -37 -38" },
		{ "stick swept from left to right", { { 0, -32768, 0, CENTRED, 0 }, { 0, 32767, 0, CENTRED, 0 } }, false,
			"+37 -37 +39" },
		{ "stick moving inside a held direction", { { 0, 0, 20000, CENTRED, 0 }, { 0, 0, 32767, CENTRED, 0 } }, false,
			"+40" },
		{ "hat down then centred", { { 0, 0, 0, 18000, 0 }, { 0, 0, 0, CENTRED, 0 } }, false, "+40 -40" },
		{ "hat down-right", { { 0, 0, 0, 13500, 0 } }, false, "+39 +40" },
		{ "hat left with the stick left: one key", { { 0, -32768, 0, 27000, 0 }, { 0, 0, 0, 27000, 0 } }, false, "+37" },
		{ "hat out of range", { { 0, 0, 0, 40000, 0 } }, false, "" },
		{ "south and east buttons", { { 0, 0, 0, CENTRED, SOUTH | EAST }, { 0, 0, 0, CENTRED, EAST } }, false,
			"+32 +13 -32" },
		{ "start closes only when Escape does", { { 0, 0, 0, CENTRED, START } }, false, "" },
		{ "start as Escape", { { 0, 0, 0, CENTRED, START }, { 0, 0, 0, CENTRED, 0 } }, true, "+27 -27" },
		{ "two pads hold one key until the last lets go",
			{ { 0, 32767, 0, CENTRED, 0 }, { 1, 32767, 0, CENTRED, 0 }, { 0, 0, 0, CENTRED, 0 }, { 1, 0, 0, CENTRED, 0 } },
			false, "+39 -39" },
		{ "a pad number beyond the pads taken", { { 40, 32767, 0, CENTRED, SOUTH } }, false, "" },
	};
	// Each case gets a fresh recorder and a default mapping, so no held key carries over from an
	// earlier case.
	for (const Case& c : cases)
	{
		CKeyRecorder recorder;
		CGamepadKeys keys(&recorder, SGamepadMapping());
		for (const SPadState& state : c.states)
			keys.takeJoystickEvent(joystickEvent(state), c.startIsEscape);
		EXPECT_EQ(recorder.Keys, c.keys) << c.label;
	}
}

// Pad 0 holds left (-32768 on x), down (32767 on y) and south; pad 3 holds east. releaseAll posts
// one release for each held key in that order. The second call posts nothing because no key is
// still held.
TEST(GamepadKeys, ReleasingAllLetsGoOfEveryHeldKeyOnce)
{
	CKeyRecorder recorder;
	CGamepadKeys keys(&recorder, SGamepadMapping());
	keys.takeJoystickEvent(joystickEvent({ 0, -32768, 32767, CENTRED, SOUTH }), false);
	keys.takeJoystickEvent(joystickEvent({ 3, 0, 0, CENTRED, EAST }), false);
	// Clearing here drops the presses, so only the releases are compared.
	recorder.Keys.clear();
	keys.releaseAll();
	keys.releaseAll();
	EXPECT_EQ(recorder.Keys, "-37 -40 -32 -13");
}

// Once the mapping is read, axes 0 and 1 and button bit 0 mean nothing, so the first event posts
// no key. Then axis 3 at 15000 falls inside a dead zone of half the travel, axis 4 at -20000
// passes it and posts up (38), and bit 2 posts space (32).
TEST(GamepadKeys, TheMappingDecidesTheAxesButtonsAndDeadZone)
{
	SGamepadMapping mapping;
	mapping.read("stick x axis = 3\nstick y axis=4\n  dead zone = 0.5 # half the travel\nsouth button = 2\n", 0);
	CKeyRecorder recorder;
	CGamepadKeys keys(&recorder, mapping);
	SEvent::SJoystickEvent joystick = joystickEvent({ 0, 32767, 32767, CENTRED, SOUTH });
	keys.takeJoystickEvent(joystick, false);
	EXPECT_EQ(recorder.Keys, "");
	joystick.Axis[3] = 15000;
	joystick.Axis[4] = -20000;
	joystick.ButtonStates = 1u << 2;
	keys.takeJoystickEvent(joystick, false);
	EXPECT_EQ(recorder.Keys, "+38 +32");

	// A D-pad on two axes: its keys and the stick's together.
	mapping.read("dpad x axis = 0\ndpad y axis = 5\n", 0);
	// The second read adds to the first, so the stick still reads axis 4 at -20000 and posts up
	// (38). The D-pad posts left (37) from axis 0 and down (40) from axis 5.
	CGamepadKeys dpad(&recorder, mapping);
	recorder.Keys.clear();
	joystick.Axis[0] = -32768;
	joystick.Axis[5] = 32767;
	joystick.ButtonStates = 0;
	dpad.takeJoystickEvent(joystick, false);
	EXPECT_EQ(recorder.Keys, "+37 +38 +40");
}

namespace
{

// Keeps every logged line whatever its level, storing wide text as "wide", so the test can count
// how many lines a mapping read reports.
class CLineCounter : public ILogger
{
public:
	ELOG_LEVEL getLogLevel() const override { return ELL_INFORMATION; }
	void setLogLevel(ELOG_LEVEL) override {}
	void log(const c8* text, ELOG_LEVEL level) override { Lines.push_back(text); }
	void log(const c8* text, const c8* hint, ELOG_LEVEL level) override { Lines.push_back(text); }
	void log(const c8* text, const wchar_t* hint, ELOG_LEVEL level) override { Lines.push_back(text); }
	void log(const wchar_t* text, const wchar_t* hint, ELOG_LEVEL level) override { Lines.push_back("wide"); }
	void log(const wchar_t* text, ELOG_LEVEL level) override { Lines.push_back("wide"); }
	std::vector<std::string> Lines;
};

} // end anonymous namespace

TEST(GamepadKeys, MappingLinesThatCannotBeUsedAreToldOnceAndKeepTheDefault)
{
	const char* const badLines[] = {
		"south button", "south button =", "south button = -1", "south button = 32", "south button = 1.5",
		"south button = nan", "south button = inf", "south button = 1e99", "south button = 3x", "stick x axis = 6", "stick x axis = -1", "dpad x axis = -2",
		"dead zone = 0.96", "dead zone = -0.1", "dead zone = nan", "north button = 3", "= 2",
	};
	for (const char* line : badLines)
	{
		CLineCounter logger;
		SGamepadMapping mapping;
		mapping.read((std::string(line) + "\nstart button = 9\n").c_str(), &logger);
		const SGamepadMapping defaults;
		EXPECT_EQ(logger.Lines.size(), 1u) << line;
		EXPECT_EQ(mapping.SouthButton, defaults.SouthButton) << line;
		EXPECT_EQ(mapping.StickXAxis, defaults.StickXAxis) << line;
		EXPECT_EQ(mapping.DeadZone, defaults.DeadZone) << line;
		// The lines after a bad one still count.
		EXPECT_EQ(mapping.StartButton, 9) << line;
	}
	CLineCounter logger;
	SGamepadMapping mapping;
	// Comment lines, CRLF endings, empty lines and blank lines are all read without a log line,
	// and the edge values 31 and 0 are accepted.
	mapping.read("# only a comment\r\n\r\n   \neast button = 31\r\ndead zone = 0\n", &logger);
	EXPECT_TRUE(logger.Lines.empty());
	EXPECT_EQ(mapping.EastButton, 31);
	EXPECT_EQ(mapping.DeadZone, 0.f);
}
