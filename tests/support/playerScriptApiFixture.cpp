/*
 * Runs tables of script-function cases against a player of a published two-scene document. SetUp
 * publishes and starts the player, registers the capture functions and puts a noting AI on the
 * guard. runCase checks each call through evaluate, which runs code and reads String(expression)
 * back into Result. Log lines gather in Forwarder, which is cleared before every checked call.
 * runPlayerScriptCases gives each case its own SetUp and TearDown.
 */
#include "tests/support/playerScriptApiFixture.h"

#include "actions/CHXActionHandler.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"
#include "script/CHXActionExecuteJavaScript.h"
#include "tests/support/physicsTestSupport.h"
#include "tests/support/playerTestSupport.h"

using namespace irr;

namespace hxtest
{

namespace
{

// Written only by captureResult; evaluate resets it before each read.
std::string Result;

//! The hall holds a floor, a crate with a rigid body, and a guard that is a game character.
void furnishHall(CVesk3DScene* scene)
{
	furnishWithCrate(scene);
	addCarriedCube(scene->getSceneManager(), 3, core::vector3df(5, 0, 0), 1.f)->setName("guard");
}

s32 captureResult(IScriptEngine* engine)
{
	io::IAttributes* arguments = engine->getParameters();
	Result = arguments->getAttributeAsString(0).c_str();
	arguments->drop();
	return 0;
}

//! Answers what the case's value matches: any number for "number".
std::string describe(const std::string& expected)
{
	// Builds a script expression: with expected 'number' and r = 3.5 it yields 'number', so any
	// number matches; otherwise it yields r itself.
	return "typeof r == 'number' && '" + expected + "' == 'number' ? 'number' : r";
}

void expectLog(const LogLines& log, const c8* line)
{
	// An empty line expects no log lines at all; otherwise there must be exactly one line, and it
	// must contain line.
	EXPECT_EQ(log.Lines.size(), *line ? 1u : 0u) << ::testing::PrintToString(log.Lines);
	if (*line)
		EXPECT_EQ(log.countContaining(line), 1) << line;
}

} // end anonymous namespace

void CNotingGameAI::commandMoveTo(const core::vector3df& target)
{
	// Coordinates are truncated toward zero, so (5.7, 0, -1.2) is noted as "moveto 5,0,-1;".
	Commands += "moveto " + std::to_string(int(target.X)) + "," + std::to_string(int(target.Y)) + ","
		+ std::to_string(int(target.Z)) + ";";
}

void PlayerScriptApi::SetUp()
{
	Path = publishTwoScenes(Folder, furnishHall, enablePhysics);
	Player = startPlayer(Path, true);
	ASSERT_NE(Player->getDevice(), nullptr);
	Forwarder.Player = Player;
	Player->getDevice()->setEventReceiver(&Forwarder);
	Player->getDevice()->getLogger()->setLogLevel(ELL_INFORMATION);
	Engine = Player->getScriptEngine();
	// Scripts call hxpTestCaptureResult to hand a value back into Result; guardCommands answers
	// CurrentAI's notes, or an empty string when no case is running.
	Engine->registerFunction(&captureResult, "hxpTestCaptureResult");
	Engine->registerFunction(
		[](IScriptEngine* engine) -> s32 {
			engine->setReturnValue(CurrentAI ? CurrentAI->Commands.c_str() : "");
			return 0;
		},
		"guardCommands");
	video::IVideoDriver* driver = Player->getDevice()->getVideoDriver();
	video::IImage* picture = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(4, 2));
	picture->fill(video::SColor(0xFF00FF00));
	driver->writeImageToFile(picture, Folder.file("picture.png").c_str());
	picture->drop();
	// The fixture keeps its own reference to the AI beside the guard node's, and drops it in
	// TearDown.
	AI = new CNotingGameAI();
	Player->getCurrentSceneManager()->getSceneNodeFromName("guard")->addAnimator(AI);
	Engine->executeCode("var keys = ''; function onKey(key) { keys = 'down ' + key; }");
	// Registered before any other list, as the empty list the cases know as handle 0.
	CHXActionHandler* empty = new CHXActionHandler();
	Player->registerActionList(empty);
	empty->drop();
	// Messages logged during setup are not counted against the first case.
	Forwarder.Lines.clear();
}

void PlayerScriptApi::TearDown()
{
	if (Player && Player->getDevice())
		Player->getDevice()->setEventReceiver(Player);
	if (AI)
		AI->drop();
	AI = nullptr;
	delete Player;
	Player = nullptr;
}

std::string PlayerScriptApi::evaluate(const std::string& code, const std::string& expression)
{
	Engine->executeCode(code.c_str());
	// If the capture call does not run, the answer is "(not run)" rather than an earlier value.
	Result = "(not run)";
	Engine->executeCode(("hxpTestCaptureResult(String(" + expression + "));").c_str());
	return Result;
}

std::string PlayerScriptApi::globals()
{
	// Each call registers a further renaming list, so LIST is a new handle every time.
	return "var N = hxpGetSceneNodeFromName('guard'); var C = hxpGetSceneNodeFromName('crate'); var LIST = "
		+ std::to_string(registerRenamingList()) + "; var P = '" + Folder.file("picture.png")
		+ "'; var CAM = hxpGetActiveCamera();";
}

s32 PlayerScriptApi::registerRenamingList()
{
	CHXActionHandler* list = new CHXActionHandler();
	CHXActionExecuteJavaScript* rename = new CHXActionExecuteJavaScript();
	rename->Script = "hxpSetSceneNodeProperty(hxpGetCurrentNode(), 'Name', 'touched');";
	list->addAction(rename);
	rename->drop();
	const s32 handle = Player->registerActionList(list);
	list->drop();
	return handle;
}

void PlayerScriptApi::runCase(const SPlayerCase& c)
{
	// Points guardCommands at this run's AI until the case ends.
	CurrentAI = AI;
	if (c.WrongCount)
	{
		Forwarder.Lines.clear();
		EXPECT_EQ(evaluate(globals() + "var r = " + c.WrongCount + ";", describe(c.WrongValue)), c.WrongValue);
		expectLog(Forwarder, c.WrongLog);
	}
	if (c.WrongType)
	{
		Forwarder.Lines.clear();
		EXPECT_EQ(evaluate(globals() + "var r = " + c.WrongType + ";", describe(c.TypeValue)), c.TypeValue);
		expectLog(Forwarder, c.TypeLog);
	}
	if (c.Stranger)
	{
		// The globals are defined while the hall is current, so N, C and LIST still hold the
		// hall's handles once the yard is switched in.
		Engine->executeCode(globals().c_str());
		Player->switchToScene("Yard");
		Forwarder.Lines.clear();
		EXPECT_EQ(evaluate(std::string("var r = ") + c.Stranger + ";", describe(c.StrangerValue)), c.StrangerValue);
		expectLog(Forwarder, c.StrangerLog);
		Player->switchToScene("Hall");
		if (c.Effect)
			EXPECT_NE(evaluate(globals(), c.Effect), c.EffectValue);
	}
	Forwarder.Lines.clear();
	EXPECT_EQ(evaluate(globals() + "var r = " + c.Valid + ";", describe(c.ValidValue)), c.ValidValue);
	if (c.Effect)
		EXPECT_EQ(evaluate("", c.Effect), c.EffectValue);
	EXPECT_TRUE(Forwarder.Lines.empty()) << ::testing::PrintToString(Forwarder.Lines);
	CurrentAI = nullptr;
}

void runPlayerScriptCases(const SPlayerCase* cases, size_t count)
{
	struct CCaseRun : public PlayerScriptApi
	{
		// Test is abstract, so an empty body lets the fixture be made by hand here.
		void TestBody() override {}
		void run(const SPlayerCase& c)
		{
			SetUp();
			// A failed ASSERT in SetUp returns early, leaving no player or device to run on.
			if (Player && Player->getDevice())
				runCase(c);
			TearDown();
		}
	};
	for (size_t i = 0; i < count; ++i)
	{
		SCOPED_TRACE(cases[i].Valid);
		// A fresh player for each function: the calls switch scenes and end programs.
		CCaseRun run;
		run.run(cases[i]);
	}
}

} // end namespace hxtest
