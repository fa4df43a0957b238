// The player's script functions for input, the program, variables, flow and game objects,
// run by a real player: every function with a valid call, a wrong argument count, a wrong
// argument type and, where it takes one, a node of another scene.
#include "actions/CHXActionHandler.h"
#include "actions/IHXVariable.h"
#include "behaviours/IVeskGameAICommands.h"
#include "format/veskTypeCodes.h"
#include "physics/CVeskAnimatorRigidPhysicsBody.h"
#include "player/CDebugConsole.h"
#include "player/CPlayer.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"
#include "script/CHXActionExecuteJavaScript.h"
#include "script/IScriptEngine.h"
#include "tests/support/physicsTestSupport.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/scriptFixtures.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{

//! A game character's AI as scripts see it: it notes the commands it gets.
class CNotingGameAI : public scene::ISceneNodeAnimator, public IVeskGameAICommands
{
public:
	void animateNode(scene::ISceneNode* node, u32 timeMs) override {}
	scene::ISceneNodeAnimator* createClone(scene::ISceneNode* node, scene::ISceneManager* newManager) override { return 0; }
	scene::ESCENE_NODE_ANIMATOR_TYPE getType() const override { return scene::ESCENE_NODE_ANIMATOR_TYPE(EVBT_GAME_AI); }
	void cancelCommand() override { Commands += "cancel;"; }
	void commandMoveTo(const core::vector3df& target) override
	{
		Commands += "moveto " + std::to_string(int(target.X)) + "," + std::to_string(int(target.Y)) + ","
			+ std::to_string(int(target.Z)) + ";";
	}
	void commandAttack(scene::ISceneNode* enemy) override { Commands += std::string("attack ") + enemy->getName() + ";"; }
	std::string Commands;
};

//! The hall holds a floor, a crate with a rigid body, and a guard that is a game character.
void furnishHall(CVesk3DScene* scene)
{
	scene::ISceneManager* manager = scene->getSceneManager();
	hxtest::addCarriedCube(manager, 1, core::vector3df(0, -10, 0), 20.f)->setCollision(true);
	CVeskMeshSceneNode* crate = hxtest::addCarriedCube(manager, 2, core::vector3df(0, 10, 0), 2.f);
	crate->setCollision(true);
	crate->setName("crate");
	scene::CVeskAnimatorRigidPhysicsBody* body = new scene::CVeskAnimatorRigidPhysicsBody(manager);
	body->Size.set(2, 2, 2);
	crate->addAnimator(body);
	body->drop();
	hxtest::addCarriedCube(manager, 3, core::vector3df(5, 0, 0), 1.f)->setName("guard");
}

//! Takes the log lines and hands every event on to the player.
class CLoggingForwarder : public hxtest::LogLines
{
public:
	bool OnEvent(const SEvent& event) override
	{
		hxtest::LogLines::OnEvent(event);
		return Player->OnEvent(event);
	}
	CPlayer* Player = 0;
};

//! One function's cases, run by the player in its hall. Valid answers ValidValue, then Effect
//! answers EffectValue (null: nothing to check). WrongCount (null: none) answers undefined and
//! logs WrongLog (empty: nothing); WrongType (null: none) answers TypeValue without a log line.
//! Stranger (null: no node argument) is Valid with a node of the yard in place of N, which
//! answers undefined without a log line and changes nothing that Effect sees. N is the guard,
//! C the crate.
struct SPlayerCase
{
	const c8* Valid;
	const c8* ValidValue;
	const c8* Effect;
	const c8* EffectValue;
	const c8* WrongCount;
	const c8* WrongLog;
	const c8* WrongType;
	const c8* TypeValue;
	const c8* Stranger;
};

const SPlayerCase PLAYER_CASES[] = {
	{ "hxpRegisterKeyDownEvent('onKey')", "undefined", "(hxpEmulateKey(65, true), keys)", "down 65", "hxpRegisterKeyDownEvent()",
		"", "hxpRegisterKeyDownEvent(true)", "undefined", 0 },
	{ "hxpRegisterKeyUpEvent('onKey')", "undefined", "(hxpEmulateKey(66, false), keys)", "down 66", "hxpRegisterKeyUpEvent()",
		"", "hxpRegisterKeyUpEvent(3)", "undefined", 0 },
	{ "hxpRegisterMouseDownEvent('onKey')", "undefined", 0, 0, "hxpRegisterMouseDownEvent()", "",
		"hxpRegisterMouseDownEvent(N)", "undefined", 0 },
	{ "hxpRegisterMouseUpEvent('onKey')", "undefined", 0, 0, "hxpRegisterMouseUpEvent()", "",
		"hxpRegisterMouseUpEvent(null)", "undefined", 0 },
	{ "hxpGetMousePosX()", "number", 0, 0, 0, 0, "hxpGetMousePosX('x')", "number", 0 },
	{ "hxpGetMousePosY()", "number", 0, 0, 0, 0, 0, 0, 0 },
	{ "hxpGetScreenWidth()", "800", 0, 0, 0, 0, "hxpGetScreenWidth(N)", "800", 0 },
	{ "hxpGetScreenHeight()", "600", 0, 0, 0, 0, 0, 0, 0 },
	{ "hxpSetMousePos(10, 20)", "undefined", 0, 0, "hxpSetMousePos(10)", "", "hxpSetMousePos('a', N)", "undefined", 0 },
	{ "hxpSetCursorVisible(false)", "undefined", 0, 0, "hxpSetCursorVisible()", "", "hxpSetCursorVisible('x')", "undefined", 0 },
	{ "hxpEmulateKey(67, true)", "undefined", 0, 0, "hxpEmulateKey(67)", "", "hxpEmulateKey('a', 'b')", "undefined", 0 },
	{ "print('hello')", "undefined", 0, 0, 0, 0, "print(N)", "undefined", 0 },
	{ "hxpSetCloseOnEscapePressed(false)", "undefined", 0, 0, "hxpSetCloseOnEscapePressed()", "",
		"hxpSetCloseOnEscapePressed('x')", "undefined", 0 },
	{ "hxpSwitchToFullscreen(0, 0, true)", "undefined", 0, 0, "hxpSwitchToFullscreen(0, 0)", "",
		"hxpSwitchToFullscreen(N, N, N)", "undefined", 0 },
	{ "hxpSetGameTimerSpeed(2)", "undefined", 0, 0, "hxpSetGameTimerSpeed()",
		"Can not set game timer speed, Wrong amount of parameters", "hxpSetGameTimerSpeed(N)", "undefined", 0 },
	{ "hxpSteamSetAchievement('won')", "undefined", 0, 0, 0, 0, 0, 0, 0 },
	{ "hxpSteamResetAchievements()", "undefined", 0, 0, 0, 0, 0, 0, 0 },
	{ "hxpSetHelixpaneVariable('lives', 3)", "undefined", "hxpGetHelixpaneVariable('lives')", "3",
		"hxpSetHelixpaneVariable('lives')", "", "hxpSetHelixpaneVariable(N, N)", "undefined", 0 },
	{ "hxpGetHelixpaneVariable('unknown')", "0", 0, 0, "hxpGetHelixpaneVariable()", "", "hxpGetHelixpaneVariable(N)", "0",
		0 },
	{ "hxpSwitchToScene('Yard')", "undefined", "hxpGetSceneNodeFromName('guard')", "undefined", "hxpSwitchToScene()", "",
		"hxpSwitchToScene(5)", "undefined", 0 },
	{ "hxpSwitchToHXPFile('')", "undefined", 0, 0, "hxpSwitchToHXPFile()", "", "hxpSwitchToHXPFile(N)", "undefined", 0 },
	{ "hxpInvokeAction(LIST, C)", "undefined", "hxpGetSceneNodeProperty(C, 'Name')", "touched", "hxpInvokeAction()", "",
		"hxpInvokeAction('x', 'y')", "undefined", "hxpInvokeAction(LIST, C)" },
	{ "hxpSetPhysicsVelocity(C, 0, 50, 0)", "undefined", 0, 0, "hxpSetPhysicsVelocity(C, 0, 50)", "",
		"hxpSetPhysicsVelocity('C', 0, 50, 0)", "undefined", "hxpSetPhysicsVelocity(N, 0, 50, 0)" },
	{ "hxpUpdatePhysicsGeometry()", "undefined", 0, 0, 0, 0, "hxpUpdatePhysicsGeometry(N)", "undefined", 0 },
	{ "hxpAICommand(N, 'moveto', new vector3d(1, 2, 3))", "undefined", "guardCommands()", "moveto 1,2,3;",
		"hxpAICommand(N)", "", "hxpAICommand(7, 'cancel')", "undefined", "hxpAICommand(N, 'cancel')" },
};

class PlayerScriptApi : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Path = hxtest::publishTwoScenes(Folder, furnishHall, hxtest::enablePhysics);
		Player = hxtest::startPlayer(Path, true);
		ASSERT_NE(Player->getDevice(), nullptr);
		Forwarder.Player = Player;
		Player->getDevice()->setEventReceiver(&Forwarder);
		Player->getDevice()->getLogger()->setLogLevel(ELL_INFORMATION);
		Engine = Player->getScriptEngine();
		Engine->registerFunction(&captureResult, "hxpTestCaptureResult");
		Engine->registerFunction(&guardCommands, "guardCommands");
		Guard = Player->getCurrentSceneManager()->getSceneNodeFromName("guard");
		AI = new CNotingGameAI();
		Guard->addAnimator(AI);
		Engine->executeCode("var keys = ''; function onKey(key) { keys = 'down ' + key; }");
		CHXActionHandler* empty = new CHXActionHandler();
		Player->registerActionList(empty);
		empty->drop();
		Forwarder.Lines.clear();
	}
	void TearDown() override
	{
		if (Player && Player->getDevice())
			Player->getDevice()->setEventReceiver(Player);
		if (AI)
			AI->drop();
		delete Player;
	}

	//! Runs code, then answers what the script sees as String(expression).
	std::string evaluate(const std::string& code, const std::string& expression)
	{
		Engine->executeCode(code.c_str());
		Result = "(not run)";
		Engine->executeCode(("hxpTestCaptureResult(String(" + expression + "));").c_str());
		return Result;
	}

	//! The globals N (the guard), C (the crate) and LIST (a handle of an action list that renames
	//! its node "touched"; handle 0 is an empty list).
	std::string globals()
	{
		return "var N = hxpGetSceneNodeFromName('guard'); var C = hxpGetSceneNodeFromName('crate'); var LIST = "
			+ std::to_string(registerHidingList()) + ";";
	}

	s32 registerHidingList()
	{
		CHXActionHandler* list = new CHXActionHandler();
		CHXActionExecuteJavaScript* hide = new CHXActionExecuteJavaScript();
		hide->Script = "hxpSetSceneNodeProperty(hxpGetCurrentNode(), 'Name', 'touched');";
		list->addAction(hide);
		hide->drop();
		const s32 handle = Player->registerActionList(list);
		list->drop();
		return handle;
	}

	static s32 captureResult(IScriptEngine* engine)
	{
		io::IAttributes* arguments = engine->getParameters();
		Result = arguments->getAttributeAsString(0).c_str();
		arguments->drop();
		return 0;
	}
	static s32 guardCommands(IScriptEngine* engine)
	{
		engine->setReturnValue(CurrentAI ? CurrentAI->Commands.c_str() : "");
		return 0;
	}

	hxtest::TempFolder Folder;
	std::string Path;
	CPlayer* Player = nullptr;
	IScriptEngine* Engine = nullptr;
	scene::ISceneNode* Guard = nullptr;
	CNotingGameAI* AI = nullptr;
	CLoggingForwarder Forwarder;
	inline static std::string Result;
	inline static CNotingGameAI* CurrentAI = nullptr;
};

} // end anonymous namespace

TEST(PlayerScriptApiCases, EveryFunctionChecksItsArgumentsAndItsNodes)
{
	for (const SPlayerCase& c : PLAYER_CASES)
	{
		SCOPED_TRACE(c.Valid);
		// A fresh player for each function: the calls switch scenes and end programs.
		struct CRun : public PlayerScriptApi
		{
			void TestBody() override {}
			void run(const SPlayerCase& c)
			{
				SetUp();
				CurrentAI = AI;
				if (c.WrongCount)
				{
					Forwarder.Lines.clear();
					EXPECT_EQ(evaluate(globals() + "var r = " + c.WrongCount + ";", "r"), "undefined");
					EXPECT_EQ(Forwarder.Lines.size(), *c.WrongLog ? 1u : 0u) << ::testing::PrintToString(Forwarder.Lines);
					if (*c.WrongLog)
						EXPECT_EQ(Forwarder.countContaining(c.WrongLog), 1);
				}
				if (c.WrongType)
				{
					Forwarder.Lines.clear();
					const std::string value = evaluate(globals() + "var r = " + c.WrongType + ";", "typeof r == 'number' && '" + std::string(c.TypeValue) + "' == 'number' ? 'number' : r");
					EXPECT_EQ(value, c.TypeValue);
					EXPECT_TRUE(Forwarder.Lines.empty()) << ::testing::PrintToString(Forwarder.Lines);
				}
				if (c.Stranger)
				{
					// Handles of the hall's nodes, used while the yard is current.
					Engine->executeCode((globals()).c_str());
					Player->switchToScene("Yard");
					Forwarder.Lines.clear();
					EXPECT_EQ(evaluate(std::string("var r = ") + c.Stranger + ";", "r"), "undefined");
					EXPECT_TRUE(Forwarder.Lines.empty()) << ::testing::PrintToString(Forwarder.Lines);
					Player->switchToScene("Hall");
					if (c.Effect)
						EXPECT_NE(evaluate(globals(), c.Effect), c.EffectValue);
				}
				Forwarder.Lines.clear();
				const std::string value = evaluate(globals() + "var r = " + c.Valid + ";",
					std::string("typeof r == 'number' && '") + c.ValidValue + "' == 'number' ? 'number' : r");
				EXPECT_EQ(value, c.ValidValue);
				if (c.Effect)
					EXPECT_EQ(evaluate("", c.Effect), c.EffectValue);
				EXPECT_TRUE(Forwarder.Lines.empty()) << ::testing::PrintToString(Forwarder.Lines);
				CurrentAI = nullptr;
				TearDown();
			}
		} run;
		run.run(c);
	}
}

TEST_F(PlayerScriptApi, KeyAndMouseFunctionsFollowTheirRegistration)
{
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
	key.KeyInput = SEvent::SKeyInput();
	key.KeyInput.Key = KEY_KEY_W;
	key.KeyInput.PressedDown = true;
	device->postEventFromUser(key);
	key.KeyInput.PressedDown = false;
	device->postEventFromUser(key);
	SEvent mouse;
	mouse.EventType = EET_MOUSE_INPUT_EVENT;
	mouse.MouseInput = SEvent::SMouseInput();
	for (EMOUSE_INPUT_EVENT e : { EMIE_LMOUSE_PRESSED_DOWN, EMIE_RMOUSE_PRESSED_DOWN, EMIE_MMOUSE_PRESSED_DOWN,
			 EMIE_LMOUSE_LEFT_UP, EMIE_RMOUSE_LEFT_UP, EMIE_MMOUSE_LEFT_UP, EMIE_MOUSE_MOVED })
	{
		mouse.MouseInput.Event = e;
		device->postEventFromUser(mouse);
	}
	EXPECT_EQ(evaluate("", "seen"), "down 87,up 87,press 0,press 1,press 2,release 0,release 1,release 2");

	// The empty name turns a call off.
	evaluate("seen = []; hxpRegisterKeyDownEvent(''); hxpEmulateKey(65, true); hxpEmulateKey(65, false);", "0");
	EXPECT_EQ(evaluate("", "seen"), "up 65");
	EXPECT_TRUE(Forwarder.Lines.empty()) << ::testing::PrintToString(Forwarder.Lines);
}

TEST_F(PlayerScriptApi, KeyFunctionsThatEmulateTheirOwnKeyEndAfterAFewRounds)
{
	evaluate("var rounds = 0;\n"
			 "function echo(key) { ++rounds; hxpEmulateKey(key, true); }\n"
			 "hxpRegisterKeyDownEvent('echo'); hxpEmulateKey(70, true);",
		"0");
	EXPECT_EQ(evaluate("", "rounds"), "8");
	EXPECT_EQ(Forwarder.countContaining("Could not emulate key, keys emulated while emulated keys are handled nest too deep."), 1);
	EXPECT_EQ(Forwarder.Lines.size(), 1u) << ::testing::PrintToString(Forwarder.Lines);
	// Emulating keys works again once the chain has ended.
	evaluate("hxpRegisterKeyDownEvent('onKey'); hxpEmulateKey(71, true);", "0");
	EXPECT_EQ(evaluate("", "keys"), "down 71");
}

TEST_F(PlayerScriptApi, AnEmulatedEscapeEndsTheProgramWhenEscapeCloses)
{
	evaluate("hxpSetCloseOnEscapePressed(false); hxpEmulateKey(0x1B, true);", "0");
	EXPECT_TRUE(Player->getDevice()->run());
	EXPECT_EQ(std::wstring(Player->getLastCaption().c_str()).find(L"ESCAPE"), std::wstring::npos);
	evaluate("hxpSetCloseOnEscapePressed(true);", "0");
	EXPECT_NE(std::wstring(Player->getLastCaption().c_str()).find(L"Press ESCAPE to close"), std::wstring::npos);
	evaluate("hxpEmulateKey(0x1B, true);", "0");
	EXPECT_FALSE(Player->getDevice()->run());
}

TEST_F(PlayerScriptApi, TheProgramEndsAndItsTimerChangesSpeedOnRequest)
{
	evaluate("hxpSetGameTimerSpeed(2.5);", "0");
	EXPECT_FLOAT_EQ(Player->getDevice()->getTimer()->getSpeed(), 2.5f);
	evaluate("hxpSetGameTimerSpeed(0 / 0);", "0");
	EXPECT_FLOAT_EQ(Player->getDevice()->getTimer()->getSpeed(), 2.5f);
	EXPECT_EQ(Forwarder.countContaining("Can not set game timer speed, the speed is not a number"), 1);
	EXPECT_TRUE(Player->getDevice()->run());
	evaluate("hxpEndProgram();", "0");
	EXPECT_FALSE(Player->getDevice()->run());
}

TEST_F(PlayerScriptApi, PrintedLinesReachTheConsoleRepeatsIncluded)
{
	gui::IGUIListBox* console = Player->getDebugConsole()->getListBox();
	const u32 before = console->getItemCount();
	evaluate("print('same'); print('same'); print();", "0");
	ASSERT_EQ(console->getItemCount(), before + 3);
	EXPECT_EQ(std::wstring(console->getListItem(before + 1)), L"same");
	EXPECT_EQ(std::wstring(console->getListItem(before + 2)), L"");
}

TEST_F(PlayerScriptApi, VariablesKeepTheTypeOfTheValueStored)
{
	const std::pair<const c8*, const c8*> values[] = {
		{ "5", "number 5" }, { "0.5", "number 0.5" }, { "'text'", "string text" }, { "true", "string true" },
	};
	for (const auto& value : values)
	{
		SCOPED_TRACE(value.first);
		EXPECT_EQ(evaluate(std::string("hxpSetHelixpaneVariable('v', ") + value.first + ");",
					  "typeof hxpGetHelixpaneVariable('v') + ' ' + hxpGetHelixpaneVariable('v')"),
			value.second);
	}
	IHXVariable* stored = Player->getVariable("v", false);
	ASSERT_NE(stored, nullptr);
	EXPECT_TRUE(stored->isString());
	stored->drop();
	evaluate("hxpSetHelixpaneVariable('i', 5); hxpSetHelixpaneVariable('f', 0.5);", "0");
	for (const auto& typed : { std::make_pair("i", true), std::make_pair("f", false) })
	{
		IHXVariable* variable = Player->getVariable(typed.first, false);
		ASSERT_NE(variable, nullptr);
		EXPECT_EQ(variable->isInt(), typed.second);
		EXPECT_EQ(variable->isFloat(), !typed.second);
		variable->drop();
	}
	EXPECT_EQ(evaluate("", "hxpGetHelixpaneVariable('never set')"), "0");
	EXPECT_EQ(Player->getVariable("never set", false), nullptr);
}

TEST_F(PlayerScriptApi, TheMouseStaysOnTheScreen)
{
	evaluate("hxpSetMousePos(5000, 10);", "0");
	EXPECT_EQ(Player->getDevice()->getCursorControl()->getPosition(), core::position2di(800, 10));
	evaluate("hxpSetMousePos(-5, 9000);", "0");
	EXPECT_EQ(Player->getDevice()->getCursorControl()->getPosition(), core::position2di(-5, 600));
	EXPECT_EQ(evaluate("", "hxpGetMousePosX() + ',' + hxpGetMousePosY()"), "-5,600");
}

TEST_F(PlayerScriptApi, AVelocitySetByScriptMovesTheCratesBody)
{
	ITimer* timer = Player->getDevice()->getTimer();
	timer->stop();
	timer->setTime(1000);
	// The body is made when its behaviour first runs.
	Player->drawFrame();
	evaluate(globals() + "hxpSetPhysicsVelocity(C, 0, 30, 0);", "0");
	for (int frame = 0; frame < 10; ++frame)
	{
		timer->setTime(timer->getTime() + 10);
		Player->drawFrame();
	}
	EXPECT_GT(Player->getCurrentSceneManager()->getSceneNodeFromName("crate")->getPosition().Y, 11.f);
}

TEST_F(PlayerScriptApi, GameCharactersTakeTheCommandsTheyKnow)
{
	CurrentAI = AI;
	evaluate(globals() + "hxpAICommand(N, 'cancel'); hxpAICommand(N, 'Cancel'); hxpAICommand(N, 'moveto');"
						 "hxpAICommand(N, 'attack', C); hxpAICommand(N, 'attack'); hxpAICommand(N, 'attack', 5);"
						 "hxpAICommand(C, 'cancel');",
		"0");
	EXPECT_EQ(AI->Commands, "cancel;moveto 0,0,0;attack crate;");
	EXPECT_TRUE(Forwarder.Lines.empty()) << ::testing::PrintToString(Forwarder.Lines);
	CurrentAI = nullptr;
}

TEST_F(PlayerScriptApi, ScenesAndDocumentsSwitchedFromScriptsLetTheScriptGoOn)
{
	hxtest::TempFolder otherFolder;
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
	Player->drawFrame();
	EXPECT_EQ(evaluate("", "found"), "statue");
	Player->drawFrame();
	EXPECT_NE(Player->getCurrentSceneManager()->getSceneNodeFromName("statue"), nullptr);
}
