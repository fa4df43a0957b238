// The player's script functions for input, the program, variables, flow and game objects,
// run by a real player: every function with a valid call, a wrong argument count, a wrong
// argument type and, where it takes one, a node of another scene.
#include "actions/IHXVariable.h"
#include "characters/CVeskAnimatorCollisionResponse.h"
#include "player/CDebugConsole.h"
#include "player/CPlayer.h"
#include "player/IPlayerPrintListener.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskWorldSelector.h"
#include "tests/support/playerScriptApiFixture.h"
#include "tests/support/playerTestSupport.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{

// Each row is one function: its valid call and the result that call gives, a follow-up expression
// with its result, then a call with the wrong argument count, one with a wrong argument type and
// one with a node of another scene, each with its result and the log text it must give. A row
// holds 0 where a function has no such call. The hxpSwitchToScene(5) row, for example, expects
// "The scene does not exist: 5" from its wrong-type call.
const hxtest::SPlayerCase PLAYER_CASES[] = {
	{ "hxpRegisterKeyDownEvent('onKey')", "undefined", "(hxpEmulateKey(65, true), keys)", "down 65", "hxpRegisterKeyDownEvent()", "undefined", "", "hxpRegisterKeyDownEvent(true)", "undefined", "", 0, 0, 0 },
	{ "hxpRegisterKeyUpEvent('onKey')", "undefined", "(hxpEmulateKey(66, false), keys)", "down 66", "hxpRegisterKeyUpEvent()", "undefined", "", "hxpRegisterKeyUpEvent(3)", "undefined", "", 0, 0, 0 },
	{ "hxpRegisterMouseDownEvent('onKey')", "undefined", 0, 0, "hxpRegisterMouseDownEvent()", "undefined", "", "hxpRegisterMouseDownEvent(N)", "undefined", "", 0, 0, 0 },
	{ "hxpRegisterMouseUpEvent('onKey')", "undefined", 0, 0, "hxpRegisterMouseUpEvent()", "undefined", "", "hxpRegisterMouseUpEvent(null)", "undefined", "", 0, 0, 0 },
	{ "hxpGetMousePosX()", "number", 0, 0, 0, 0, 0, "hxpGetMousePosX('x')", "number", "", 0, 0, 0 },
	{ "hxpGetMousePosY()", "number", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
	{ "hxpGetScreenWidth()", "800", 0, 0, 0, 0, 0, "hxpGetScreenWidth(N)", "800", "", 0, 0, 0 },
	{ "hxpGetScreenHeight()", "600", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
	{ "hxpSetMousePos(10, 20)", "undefined", 0, 0, "hxpSetMousePos(10)", "undefined", "", "hxpSetMousePos('a', N)", "undefined", "", 0, 0, 0 },
	{ "hxpSetCursorVisible(false)", "undefined", 0, 0, "hxpSetCursorVisible()", "undefined", "", "hxpSetCursorVisible('x')", "undefined", "", 0, 0, 0 },
	{ "hxpEmulateKey(67, true)", "undefined", 0, 0, "hxpEmulateKey(67)", "undefined", "", "hxpEmulateKey('a', 'b')", "undefined", "", 0, 0, 0 },
	{ "print('hello')", "undefined", 0, 0, 0, 0, 0, "print(N)", "undefined", "", 0, 0, 0 },
	{ "hxpSetCloseOnEscapePressed(false)", "undefined", 0, 0, "hxpSetCloseOnEscapePressed()", "undefined", "", "hxpSetCloseOnEscapePressed('x')", "undefined", "", 0, 0, 0 },
	{ "hxpSwitchToFullscreen(0, 0, false)", "undefined", 0, 0, "hxpSwitchToFullscreen(0, 0)", "undefined", "", "hxpSwitchToFullscreen(N, N, N)", "undefined", "", 0, 0, 0 },
	{ "hxpSetGameTimerSpeed(2)", "undefined", 0, 0, "hxpSetGameTimerSpeed()", "undefined", "Can not set game timer speed, Wrong amount of parameters", "hxpSetGameTimerSpeed(N)", "undefined", "", 0, 0, 0 },
	{ "hxpSteamSetAchievement('won')", "undefined", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
	{ "hxpSteamResetAchievements()", "undefined", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
	{ "hxpSetHelixpaneVariable('lives', 3)", "undefined", "hxpGetHelixpaneVariable('lives')", "3", "hxpSetHelixpaneVariable('lives')", "undefined", "", "hxpSetHelixpaneVariable(N, N)", "undefined", "", 0, 0, 0 },
	{ "hxpGetHelixpaneVariable('unknown')", "0", 0, 0, "hxpGetHelixpaneVariable()", "undefined", "", "hxpGetHelixpaneVariable(N)", "0", "", 0, 0, 0 },
	{ "hxpSwitchToScene('Yard')", "undefined", "hxpGetSceneNodeFromName('guard')", "undefined", "hxpSwitchToScene()", "undefined", "", "hxpSwitchToScene(5)", "undefined", "The scene does not exist: 5", 0, 0, 0 },
	{ "hxpSwitchToHXPFile('')", "undefined", 0, 0, "hxpSwitchToHXPFile()", "undefined", "", "hxpSwitchToHXPFile(N)", "undefined", "The document file could not be opened: ", 0, 0, 0 },
	{ "hxpInvokeAction(LIST, C)", "undefined", "hxpGetSceneNodeProperty(C, 'Name')", "touched", "hxpInvokeAction()", "undefined", "", "hxpInvokeAction('x', 'y')", "undefined", "", "hxpInvokeAction(LIST, C)", "undefined", "" },
	{ "hxpSetPhysicsVelocity(C, 0, 50, 0)", "undefined", 0, 0, "hxpSetPhysicsVelocity(C, 0, 50)", "undefined", "", "hxpSetPhysicsVelocity('C', 0, 50, 0)", "undefined", "", "hxpSetPhysicsVelocity(N, 0, 50, 0)", "undefined", "" },
	{ "hxpUpdatePhysicsGeometry()", "undefined", 0, 0, 0, 0, 0, "hxpUpdatePhysicsGeometry(N)", "undefined", "", 0, 0, 0 },
	{ "hxpAICommand(N, 'moveto', new vector3d(1, 2, 3))", "undefined", "guardCommands()", "moveto 1,2,3;", "hxpAICommand(N)", "undefined", "", "hxpAICommand(7, 'cancel')", "undefined", "", "hxpAICommand(N, 'cancel')", "undefined", "" },
};

// Adds clock control on top of the shared player fixture, so that frames, bodies and walking
// characters advance by known steps of time.
class PlayerScriptApi : public hxtest::PlayerScriptApi
{
protected:
	//! Draws count frames, the engine clock 10 ms further for each.
	void drawFrames(int count)
	{
		// The clock is stopped by stopClock before the callers here use this, so time moves only
		// through the setTime below: after stopClock, drawFrames(2) leaves the clock at 1020.
		ITimer* timer = Player->getDevice()->getTimer();
		for (int frame = 0; frame < count; ++frame)
		{
			// The time moves before each frame, so every frame sees exactly 10 ms pass.
			timer->setTime(timer->getTime() + 10);
			Player->drawFrame();
		}
	}

	void stopClock()
	{
		ITimer* timer = Player->getDevice()->getTimer();
		// Stopped, the engine clock stands still between frames, and physics steps depend only on
		// the setTime calls made by the test.
		timer->stop();
		timer->setTime(1000);
	}

	//! Stops the clock and draws a frame, in which the crate's behaviour makes its body.
	void makeCrateBody()
	{
		stopClock();
		// One frame with time standing still is enough for the behaviour to make the body without
		// moving the crate.
		Player->drawFrame();
	}

	//! Stops the clock and makes the hall's guard walk on the floor with physics: it answers
	//! the guard's collision response, whose body is made by then.
	scene::CVeskAnimatorCollisionResponse* makeGuardWalk()
	{
		stopClock();
		scene::ISceneManager* hall = Player->getCurrentSceneManager();
		// The selector holds only the node with id 1, so the guard collides with that node alone.
		CVeskWorldSelector* world = new CVeskWorldSelector(hall);
		world->addNode(hall->getSceneNodeFromId(1));
		// Feet on the floor: the ellipsoid's centre is its height above them.
		scene::CVeskAnimatorCollisionResponse* response = new scene::CVeskAnimatorCollisionResponse(hall, world, 0,
			core::vector3df(0.5f, 1.f, 0.5f), core::vector3df(0, -1.f, 0));
		// The test keeps no reference of its own to the selector once it has been handed to the
		// response.
		world->drop();
		hall->getSceneNodeFromName("guard")->addAnimator(response);
		// The guard now holds the animator, so the pointer returned below stays usable as long as
		// the guard keeps it.
		response->drop();
		// The first frame binds the node, the next makes its body.
		drawFrames(2);
		// Callers check getBody() on this to know the body was made in the two frames just drawn.
		return response;
	}
};

} // end anonymous namespace

TEST(PlayerScriptApiCases, EveryFunctionChecksItsArgumentsAndItsNodes)
{
	// Runs every row of the table above in a player of its own.
	hxtest::runPlayerScriptCases(PLAYER_CASES);
}

TEST_F(PlayerScriptApi, KeyAndMouseFunctionsFollowTheirRegistration)
{
	// The second key-down registration replaces 'onKey', so only 'down' should see key presses.
	Engine->executeCode("var seen = [];\n"
						"function down(key) { seen.push('down ' + key); }\n"
						"function up(key) { seen.push('up ' + key); }\n"
						"function press(button) { seen.push('press ' + button); }\n"
						"function release(button) { seen.push('release ' + button); }\n"
						"hxpRegisterKeyDownEvent('onKey'); hxpRegisterKeyDownEvent('down'); hxpRegisterKeyUpEvent('up');\n"
						"hxpRegisterMouseDownEvent('press'); hxpRegisterMouseUpEvent('release');");
	IrrlichtDevice* device = Player->getDevice();
	SEvent key;
	key.EventType = EET_KEY_INPUT_EVENT;
	// The event is a union, so the key part is reset before its fields are set.
	key.KeyInput = SEvent::SKeyInput();
	key.KeyInput.Key = KEY_KEY_W;
	key.KeyInput.PressedDown = true;
	device->postEventFromUser(key);
	key.KeyInput.PressedDown = false;
	device->postEventFromUser(key);
	SEvent mouse;
	mouse.EventType = EET_MOUSE_INPUT_EVENT;
	mouse.MouseInput = SEvent::SMouseInput();
	// The three presses, the three releases and a move: the move must reach neither registered
	// function.
	for (EMOUSE_INPUT_EVENT e : { EMIE_LMOUSE_PRESSED_DOWN, EMIE_RMOUSE_PRESSED_DOWN, EMIE_MMOUSE_PRESSED_DOWN,
			 EMIE_LMOUSE_LEFT_UP, EMIE_RMOUSE_LEFT_UP, EMIE_MMOUSE_LEFT_UP, EMIE_MOUSE_MOVED })
	{
		mouse.MouseInput.Event = e;
		device->postEventFromUser(mouse);
	}
	// W arrives as key code 87, and the left, right and middle buttons as 0, 1 and 2, in the order
	// they were posted.
	EXPECT_EQ(evaluate("", "seen"), "down 87,up 87,press 0,press 1,press 2,release 0,release 1,release 2");

	// The empty name turns a call off.
	evaluate("seen = []; hxpRegisterKeyDownEvent(''); hxpEmulateKey(65, true); hxpEmulateKey(65, false);", "0");
	// Key-down was turned off by the empty name, so only the up function saw key 65.
	EXPECT_EQ(evaluate("", "seen"), "up 65");
	// Registration and dispatch must write no log line at all.
	EXPECT_TRUE(Forwarder.Lines.empty()) << ::testing::PrintToString(Forwarder.Lines);
}

TEST_F(PlayerScriptApi, KeyFunctionsThatEmulateTheirOwnKeyEndAfterAFewRounds)
{
	// Each echo call emulates a key from inside the key handler, so the calls nest until the
	// player refuses to go deeper.
	evaluate("var rounds = 0;\n"
			 "function echo(key) { ++rounds; hxpEmulateKey(key, true); }\n"
			 "hxpRegisterKeyDownEvent('echo'); hxpEmulateKey(70, true);",
		"0");
	// The player refuses the nesting once echo has run eight times.
	EXPECT_EQ(evaluate("", "rounds"), "8");
	// The refusal is logged once for the whole chain, not once for each level.
	EXPECT_EQ(Forwarder.countContaining("Could not emulate key, keys emulated while emulated keys are handled nest too deep."), 1);
	EXPECT_EQ(Forwarder.Lines.size(), 1u) << ::testing::PrintToString(Forwarder.Lines);
	// Emulating keys works again once the chain has ended.
	evaluate("hxpRegisterKeyDownEvent('onKey'); hxpEmulateKey(71, true);", "0");
	// onKey is the fixture's handler that records into keys, so this shows emulation working again
	// after the refusal.
	EXPECT_EQ(evaluate("", "keys"), "down 71");
}

TEST_F(PlayerScriptApi, NumbersAFunctionCannotUseAreRefusedWithALogLine)
{
	// One kind of unusable number: the calls it refuses, the log text and how many lines it gives,
	// a call that is accepted, and an expression whose value shows the effect after the refused
	// calls and after the accepted one.
	struct SCase
	{
		const c8* Refused;
		const c8* Log;
		int Lines;
		const c8* Accepted;
		const c8* Effect;
		const c8* EffectWhenRefused;
		const c8* EffectWhenAccepted;
	};
	const SCase cases[] = {
		{ "hxpRegisterKeyDownEvent('onKey'); hxpEmulateKey(100000, true); hxpEmulateKey(-1, true);"
		  "hxpEmulateKey(1e20, true); hxpEmulateKey(0 / 0, true); hxpEmulateKey(256, true);",
			"Could not emulate key, the key code is not one of the engine's.", 5, "hxpEmulateKey(255, true);", "keys", "",
			"down 255" },
		{ "hxpAICommand(N, 'moveto', new vector3d(0 / 0, 1, 2)); hxpAICommand(N, 'moveto', new vector3d(1, 1e30, 2));",
			"Could not command the game character, the place to move to is not a usable number.", 2,
			"hxpAICommand(N, 'moveto', new vector3d(1, 2, 3));", "guardCommands()", "", "moveto 1,2,3;" },
		{ "hxpSetSceneNodeProperty(ROOT, 'Gravity', 1e30); hxpSetSceneNodeProperty(ROOT, 'Gravity', -1e30);",
			"Ignoring a value that is not a usable number: scene gravity", 2,
			"hxpSetSceneNodeProperty(ROOT, 'Gravity', 25);", "hxpGetSceneNodeProperty(ROOT, 'Gravity')", "10", "25" },
	};
	CurrentAI = AI;
	// globals() brings in the fixture's names, such as N and C, used by the calls in the cases.
	evaluate(globals() + "var ROOT = hxpGetRootSceneNode();", "0");
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.Accepted);
		// Cleared per case, so each count of lines belongs to that case alone.
		Forwarder.Lines.clear();
		evaluate(c.Refused, "0");
		EXPECT_EQ(evaluate("", c.Effect), c.EffectWhenRefused);
		EXPECT_EQ(Forwarder.countContaining(c.Log), c.Lines) << ::testing::PrintToString(Forwarder.Lines);
		evaluate(c.Accepted, "0");
		EXPECT_EQ(evaluate("", c.Effect), c.EffectWhenAccepted);
	}
	CurrentAI = nullptr;
}
TEST_F(PlayerScriptApi, AnEmulatedEscapeEndsTheProgramWhenEscapeCloses)
{
	// With closing on escape turned off, an emulated escape (0x1B) neither ends the program nor
	// mentions ESCAPE in the caption.
	evaluate("hxpSetCloseOnEscapePressed(false); hxpEmulateKey(0x1B, true);", "0");
	EXPECT_TRUE(Player->getDevice()->run());
	EXPECT_EQ(std::wstring(Player->getLastCaption().c_str()).find(L"ESCAPE"), std::wstring::npos);
	evaluate("hxpSetCloseOnEscapePressed(true);", "0");
	// Turning the setting on at once changes the caption to tell the user how to close.
	EXPECT_NE(std::wstring(Player->getLastCaption().c_str()).find(L"Press ESCAPE to close"), std::wstring::npos);
	evaluate("hxpEmulateKey(0x1B, true);", "0");
	EXPECT_FALSE(Player->getDevice()->run());
}

TEST_F(PlayerScriptApi, APadsButtonsReachTheScriptAsKeysAndStartClosesWhenEscapeDoes)
{
	evaluate("var seen = [];\n"
			 "function down(key) { seen.push('down ' + key); }\n"
			 "function up(key) { seen.push('up ' + key); }\n"
			 "hxpRegisterKeyDownEvent('down'); hxpRegisterKeyUpEvent('up'); hxpSetCloseOnEscapePressed(false);",
		"0");
	IrrlichtDevice* device = Player->getDevice();
	SEvent pad;
	pad.EventType = EET_JOYSTICK_INPUT_EVENT;
	pad.JoystickEvent = SEvent::SJoystickEvent();
	// 65535 is the pad's centred hat position in Irrlicht, so the hat adds no key of its own.
	pad.JoystickEvent.POV = 65535;
	// Press and release button 0, then press and release button 7, each as a separate state of the
	// pad.
	for (u32 buttons : { 1u, 0u, 1u << 7, 0u })
	{
		pad.JoystickEvent.ButtonStates = buttons;
		device->postEventFromUser(pad);
	}
	// Button 0 reaches the script as key 32; button 7 adds nothing to seen and, with closing off,
	// leaves the program running.
	EXPECT_EQ(evaluate("", "seen"), "down 32,up 32");
	EXPECT_TRUE(device->run());
	evaluate("hxpSetCloseOnEscapePressed(true);", "0");
	pad.JoystickEvent.ButtonStates = 1u << 7;
	device->postEventFromUser(pad);
	// Once closing on escape is on, button 7 ends the program like escape.
	EXPECT_FALSE(device->run());
}

TEST_F(PlayerScriptApi, TheProgramEndsAndItsTimerChangesSpeedOnRequest)
{
	evaluate("hxpSetGameTimerSpeed(2.5);", "0");
	EXPECT_FLOAT_EQ(Player->getDevice()->getTimer()->getSpeed(), 2.5f);
	evaluate("hxpSetGameTimerSpeed(0 / 0);", "0");
	// NaN is refused and the previous speed of 2.5 is kept, with the single log line checked next.
	EXPECT_FLOAT_EQ(Player->getDevice()->getTimer()->getSpeed(), 2.5f);
	EXPECT_EQ(Forwarder.countContaining("Can not set game timer speed, the speed is not a number"), 1);
	EXPECT_TRUE(Player->getDevice()->run());
	evaluate("hxpEndProgram();", "0");
	EXPECT_FALSE(Player->getDevice()->run());
}

namespace
{

class CPrintedTexts : public IPlayerPrintListener
{
public:
	// Keeps each printed text as given, so the test can compare the exact strings.
	void onScriptPrint(const c8* text) override { Texts.push_back(text); }
	std::vector<std::string> Texts;
};

} // end anonymous namespace

TEST_F(PlayerScriptApi, PrintedLinesReachTheConsoleRepeatsIncludedAndTheListener)
{
	CPrintedTexts printed;
	setPlayerPrintListener(&printed);
	gui::IGUIListBox* console = Player->getDebugConsole()->getListBox();
	const u32 before = console->getItemCount();
	evaluate("print('same'); print('same'); print(); print('two\\nlines');", "0");
	setPlayerPrintListener(0);
	// Four prints make four console items: a repeated text is not merged, print() adds an empty
	// item and a text with a line break stays one item.
	ASSERT_EQ(console->getItemCount(), before + 4);
	EXPECT_EQ(std::wstring(console->getListItem(before + 1)), L"same");
	EXPECT_EQ(std::wstring(console->getListItem(before + 2)), L"");
	// The listener receives the same four texts, with the line break kept in the last one.
	EXPECT_EQ(printed.Texts, (std::vector<std::string>{ "same", "same", "", "two\nlines" }));
	// Printing is no log line: the engine's log stays for what the engine and the player report.
	EXPECT_EQ(Forwarder.countContaining("same"), 0);
}

TEST_F(PlayerScriptApi, ThePlayersWarningsGoThroughTheEnginesLogToTheConsole)
{
	const struct
	{
		const c8* Code;
		const c8* Warning;
	} cases[] = {
		{ "hxpSwitchToScene('Nowhere');", "The scene does not exist: Nowhere" },
		{ "hxpSwitchToHXPFile('/nonexistent/other.vesk');", "The document file could not be opened: /nonexistent/other.vesk" },
	};
	gui::IGUIListBox* console = Player->getDebugConsole()->getListBox();
	for (const auto& c : cases)
	{
		Forwarder.Lines.clear();
		const u32 before = console->getItemCount();
		evaluate(c.Code, "0");
		// Each warning goes through the engine's log exactly once and also ends up as the newest
		// console item.
		EXPECT_EQ(Forwarder.Lines, std::vector<std::string>{ c.Warning });
		ASSERT_EQ(console->getItemCount(), before + 1) << c.Warning;
		EXPECT_EQ(core::stringc(console->getListItem(before)), c.Warning);
	}
}

TEST_F(PlayerScriptApi, VariablesKeepTheTypeOfTheValueStored)
{
	const std::pair<const c8*, const c8*> values[] = {
		{ "5", "number 5" }, { "0.5", "number 0.5" }, { "3000000000", "number 3000000000" },
		{ "-2147483648", "number -2147483648" }, { "'text'", "string text" }, { "true", "string true" },
	};
	for (const auto& value : values)
	{
		SCOPED_TRACE(value.first);
		// Whole numbers past the 32-bit range and the lowest 32-bit value come back unchanged as
		// numbers, while true comes back as the string "true".
		EXPECT_EQ(evaluate(std::string("hxpSetHelixpaneVariable('v', ") + value.first + ");",
					  "typeof hxpGetHelixpaneVariable('v') + ' ' + hxpGetHelixpaneVariable('v')"),
			value.second);
	}
	// The last value stored in v was true, so the stored variable holds a string.
	IHXVariable* stored = Player->getVariable("v", false);
	ASSERT_NE(stored, nullptr);
	EXPECT_TRUE(stored->isString());
	// getVariable hands the caller a reference, which must be dropped.
	stored->drop();
	evaluate("hxpSetHelixpaneVariable('i', 5); hxpSetHelixpaneVariable('f', 0.5);", "0");
	// 5 is stored as an int and 0.5 as a float, never both.
	for (const auto& typed : { std::make_pair("i", true), std::make_pair("f", false) })
	{
		IHXVariable* variable = Player->getVariable(typed.first, false);
		ASSERT_NE(variable, nullptr);
		EXPECT_EQ(variable->isInt(), typed.second);
		EXPECT_EQ(variable->isFloat(), !typed.second);
		variable->drop();
	}
	EXPECT_EQ(evaluate("", "hxpGetHelixpaneVariable('never set')"), "0");
	// Reading a name never set gives 0 to the script and does not create the variable.
	EXPECT_EQ(Player->getVariable("never set", false), nullptr);
}

TEST_F(PlayerScriptApi, TheMouseStaysOnTheScreen)
{
	evaluate("hxpSetMousePos(5000, 10);", "0");
	// X past the 800-pixel width is clamped to 800, while Y of 10 is kept.
	EXPECT_EQ(Player->getDevice()->getCursorControl()->getPosition(), core::position2di(800, 10));
	evaluate("hxpSetMousePos(-5, 9000);", "0");
	// Y past the height is clamped to 600, but the negative X of -5 is kept.
	EXPECT_EQ(Player->getDevice()->getCursorControl()->getPosition(), core::position2di(-5, 600));
	EXPECT_EQ(evaluate("", "hxpGetMousePosX() + ',' + hxpGetMousePosY()"), "-5,600");
}

TEST_F(PlayerScriptApi, AVelocitySetByScriptMovesTheCratesBody)
{
	makeCrateBody();
	evaluate(globals() + "hxpSetPhysicsVelocity(C, 0, 30, 0);", "0");
	drawFrames(10);
	// At 30 units per second upward, ten frames of 10 ms lift the crate above 11.
	EXPECT_GT(Player->getCurrentSceneManager()->getSceneNodeFromName("crate")->getPosition().Y, 11.f);
}

TEST_F(PlayerScriptApi, AVelocityTooFastForTheWorldIsRefusedAndTheCrateStillLands)
{
	makeCrateBody();
	// So fast that one step would sweep the body's box past the size at which the world gives
	// the body up for good.
	evaluate(globals() + "hxpSetPhysicsVelocity(C, 0, 1e9, 0);", "0");
	drawFrames(60);
	EXPECT_NEAR(Player->getCurrentSceneManager()->getSceneNodeFromName("crate")->getPosition().Y, 1.f, 0.02f);
	// The refusal is logged once.
	EXPECT_EQ(Forwarder.countContaining("Warning: Ignoring a physics velocity that is not a number or too fast"), 1);
}

TEST_F(PlayerScriptApi, AVelocitySetByScriptLiftsAWalkingCharacterWithoutARigidBody)
{
	const scene::CVeskAnimatorCollisionResponse* response = makeGuardWalk();
	ASSERT_NE(response->getBody(), nullptr);
	scene::ISceneNode* guard = Player->getCurrentSceneManager()->getSceneNodeFromName("guard");
	const f32 standing = guard->getPosition().Y;
	// The guard walks by its collision response rather than by a rigid body, and the velocity
	// still lifts it more than one unit in ten frames.
	evaluate(globals() + "hxpSetPhysicsVelocity(N, 0, 30, 0);", "0");
	drawFrames(10);
	EXPECT_GT(guard->getPosition().Y, standing + 1.f);
}

TEST_F(PlayerScriptApi, AWalkingCharacterMovedWithoutCollisionStaysWhereTheScriptPutsIt)
{
	const scene::CVeskAnimatorCollisionResponse* response = makeGuardWalk();
	ASSERT_NE(response->getBody(), nullptr);
	scene::ISceneNode* guard = Player->getCurrentSceneManager()->getSceneNodeFromName("guard");
	const f32 standing = guard->getPosition().Y;
	// The script keeps the guard's height and moves it sideways to x 3 and z -2; ten frames later
	// collision has not pulled it back.
	evaluate(globals() + "hxpSetSceneNodePositionWithoutCollision(N, 3, " + std::to_string(standing) + ", -2);", "0");
	drawFrames(10);
	EXPECT_NEAR(guard->getPosition().X, 3.f, 0.05f);
	EXPECT_NEAR(guard->getPosition().Z, -2.f, 0.05f);
}

TEST_F(PlayerScriptApi, GameCharactersTakeTheCommandsTheyKnow)
{
	// Commands are matched case-sensitively, 'moveto' without a place moves to the origin,
	// 'attack' needs a node target, and the crate takes no command.
	evaluate(globals() + "hxpAICommand(N, 'cancel'); hxpAICommand(N, 'Cancel'); hxpAICommand(N, 'moveto');"
						 "hxpAICommand(N, 'attack', C); hxpAICommand(N, 'attack'); hxpAICommand(N, 'attack', 5);"
						 "hxpAICommand(C, 'cancel');",
		"0");
	// Only the three known commands reach the guard's AI, the others are silently ignored, as the
	// empty log checked next shows.
	EXPECT_EQ(AI->Commands, "cancel;moveto 0,0,0;attack crate;");
	EXPECT_TRUE(Forwarder.Lines.empty()) << ::testing::PrintToString(Forwarder.Lines);
}

TEST_F(PlayerScriptApi, ScenesAndDocumentsSwitchedFromScriptsLetTheScriptGoOn)
{
	hxtest::TempFolder otherFolder;
	// The other document's hall also holds a cube named statue, which the current document has no
	// node for.
	const std::string other = hxtest::extractDocument(hxtest::publishTwoScenes(otherFolder, [](CVesk3DScene* hall) {
		hxtest::addCarriedCube(hall->getSceneManager(), 4, core::vector3df(0, 0, 0), 1.f)->setName("statue");
	}), otherFolder.file("other.vesk"));
	// From a key function: the player holds the scene it walks the event through.
	evaluate(globals() + "function leave() { hxpSwitchToScene('Yard'); after = [hxpGetSceneNodeFromName('crate'),"
						 " hxpGetSceneNodeProperty(C, 'Name')]; }\n"
						 "var after; hxpRegisterKeyDownEvent('leave'); hxpEmulateKey(65, true);",
		"0");
	// The hall's handles are refused in the yard.
	EXPECT_EQ(evaluate("", "after"), ",false");
	// Another document, from a frame function: the script goes on in the new document.
	evaluate("function away() { hxpUnregisterOnFrameEvent(away); hxpSwitchToHXPFile('" + other
			+ "'); found = hxpGetSceneNodeProperty(hxpGetSceneNodeFromName('statue'), 'Name'); }\n"
			  "var found; hxpRegisterOnFrameEvent(away);",
		"0");
	// The frame function runs in this frame, unregisters itself so it runs only once, switches
	// documents and looks up the statue in the new one.
	Player->drawFrame();
	EXPECT_EQ(evaluate("", "found"), "statue");
	Player->drawFrame();
	// By the next frame the player's current scene is the new document's hall.
	EXPECT_NE(Player->getCurrentSceneManager()->getSceneNodeFromName("statue"), nullptr);
}
