// The script engine: the calling convention, the preludes, error reports and hostile scripts.
#include "scene/CVeskDummyTransformationSceneNode.h"
#include "script/CScriptArguments.h"
#include "script/scriptRunTimeLimit.h"
#include "tests/support/scriptFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

using namespace irr;

namespace
{

//! What the last call of hxpTestRecord received.
struct SRecordedArguments
{
	// Argument types in index order, as recordArguments read them from the engine's parameters.
	std::vector<io::E_ATTRIBUTE_TYPE> Types;
	std::vector<std::string> Texts;
	std::vector<void*> Pointers;
};

// Shared by every test: each hxpTestRecord call overwrites it, and tests read it after executeCode
// has returned.
SRecordedArguments Recorded;

// Native behind hxpTestRecord. It resets Recorded, then copies each argument's attribute type,
// string form and user pointer in index order, so index i of all three vectors describes script
// argument i.
s32 recordArguments(IScriptEngine* engine)
{
	io::IAttributes* arguments = engine->getParameters();
	// Reset before copying, so a call with fewer arguments keeps no entries from the previous
	// call.
	Recorded = SRecordedArguments();
	for (u32 i = 0; i < arguments->getAttributeCount(); ++i)
	{
		Recorded.Types.push_back(arguments->getAttributeType(s32(i)));
		Recorded.Texts.push_back(arguments->getAttributeAsString(s32(i)).c_str());
		Recorded.Pointers.push_back(arguments->getAttributeAsUserPointer(s32(i)));
	}
	// Dropped only after the loop, because every read above goes through it.
	arguments->drop();
	return 0;
}

// Fixture that adds hxpTestRecord to the engine that the base fixture makes, plus a helper for
// named scene nodes.
class ScriptEngine : public hxtest::ScriptEngineFixture
{
protected:
	void SetUp() override
	{
		// The base SetUp runs first because Engine must exist before registerFunction is called on
		// it.
		hxtest::ScriptEngineFixture::SetUp();
		Engine->registerFunction(&recordArguments, "hxpTestRecord");
	}

	//! A named node below the scene manager's root.
	scene::ISceneNode* addNode(const c8* name)
	{
		scene::ISceneManager* sceneManager = Device->getSceneManager();
		scene::ISceneNode* node = sceneManager->addEmptySceneNode();
		node->setName(name);
		return node;
	}
};

} // end anonymous namespace

TEST_F(ScriptEngine, ArgumentsArriveAsTheAttributeOfTheirScriptType)
{
	struct SCase
	{
		const char* Argument;
		io::E_ATTRIBUTE_TYPE Type;
		const char* Text;
	};
	// Whole numbers that fit an s32 arrive as EAT_INT: "3.0" gives 3, and 2147483647 and
	// -2147483648 are the ends of the range. One past the end, 2147483648, and fractions arrive as
	// EAT_FLOAT. Objects with x, y and z become EAT_VECTOR3D, where '4' is converted and undefined
	// becomes 0. An object without z, null, undefined and functions all arrive as EAT_INT 0.
	const SCase cases[] = {
		{ "3.0", io::EAT_INT, "3" },
		{ "-3.0", io::EAT_INT, "-3" },
		{ "3.05", io::EAT_FLOAT, "3.050000" },
		{ "2.5", io::EAT_FLOAT, "2.500000" },
		{ "1e10", io::EAT_FLOAT, "10000000000.000000" },
		{ "2147483647", io::EAT_INT, "2147483647" },
		{ "-2147483648", io::EAT_INT, "-2147483648" },
		{ "2147483648", io::EAT_FLOAT, "2147483648.000000" },
		{ "3000000000", io::EAT_FLOAT, "3000000000.000000" },
		{ "NaN", io::EAT_FLOAT, "nan" },
		{ "'text'", io::EAT_STRING, "text" },
		{ "'gr\\u00fcn'", io::EAT_STRING, "gr\xc3\xbcn" },
		{ "true", io::EAT_BOOL, "true" },
		{ "new vector3d(1, 2.5, -3)", io::EAT_VECTOR3D, "1.000000, 2.500000, -3.000000" },
		{ "{ x: '4', y: undefined, z: 1 }", io::EAT_VECTOR3D, "4.000000, 0.000000, 1.000000" },
		{ "{ x: 1, y: 2 }", io::EAT_INT, "0" },
		{ "null", io::EAT_INT, "0" },
		{ "undefined", io::EAT_INT, "0" },
		{ "function() { return 1; }", io::EAT_INT, "0" },
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.Argument);
		// Each case builds a one-line call such as "hxpTestRecord(3.0);", which must run without a
		// script error.
		ASSERT_TRUE(Engine->executeCode((std::string("hxpTestRecord(") + c.Argument + ");").c_str()));
		ASSERT_EQ(Recorded.Types.size(), 1u);
		EXPECT_EQ(Recorded.Types[0], c.Type);
		EXPECT_EQ(Recorded.Texts[0], c.Text);
	}
}

TEST_F(ScriptEngine, ColourArgumentsAreTheLowThirtyTwoBitsOfTheExactNumber)
{
	Engine->registerFunction([](IScriptEngine* engine) -> s32 {
		const CScriptArguments arguments(engine);
		// The colour goes back as decimal text, so it can be compared with std::to_string of the
		// expected u32.
		engine->setReturnValue(core::stringc(arguments.getColor(0).color).c_str());
		return 0;
	}, "hxpTestColor");
	// The exact number is taken modulo 2^32: 0x100000005 gives 5, -1 gives 0xFFFFFFFF, and
	// -0x100000005 gives 2^32 - 5 = 0xFFFFFFFB. Fractions are cut toward zero (255.75 gives 255).
	// NaN and infinities give 0, and the string '255' is converted as a number.
	const std::pair<const c8*, u32> cases[] = {
		{ "0x12345678", 0x12345678u },
		// A float of 32 bits would round this one to 0xFF123400.
		{ "0xFF123456", 0xFF123456u },
		{ "0xFFFFFFFF", 0xFFFFFFFFu },
		{ "-1", 0xFFFFFFFFu },
		{ "0x100000005", 5u },
		{ "-0x100000005", 0xFFFFFFFBu },
		{ "255.75", 255u },
		{ "NaN", 0u },
		{ "-Infinity", 0u },
		{ "'255'", 255u },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.first);
		EXPECT_EQ(evaluate("", std::string("hxpTestColor(") + c.first + ")"), std::to_string(c.second));
	}
}

TEST_F(ScriptEngine, NodeArgumentsArriveAsTheNodeTheyWrap)
{
	scene::ISceneNode* node = addNode("box");
	// The wrapper that hxpGetSceneNodeFromName returns must arrive as a user pointer equal to the
	// C++ node, and the 7 after it still arrives as an int.
	ASSERT_TRUE(Engine->executeCode("hxpTestRecord(hxpGetSceneNodeFromName('box'), 7);"));
	ASSERT_EQ(Recorded.Types.size(), 2u);
	EXPECT_EQ(Recorded.Types[0], io::EAT_USER_POINTER);
	EXPECT_EQ(Recorded.Pointers[0], node);
	EXPECT_EQ(Recorded.Types[1], io::EAT_INT);
}

TEST_F(ScriptEngine, VectorPreludeComputesAsWritten)
{
	struct SCase
	{
		const char* Code;
		const char* Expression;
		const char* Result;
	};
	// vector3d(null) fills zeros, while no arguments leave every component undefined. Normalising
	// the zero vector leaves it unchanged. (3, 0, 4) has length 5 and normalises with double
	// rounding to 0.6000000000000001 and 0.8. Results print as "(x, y, z)".
	const SCase cases[] = {
		{ "var v = new vector3d(null);", "v", "(0, 0, 0)" },
		{ "var v = new vector3d();", "v", "(undefined, undefined, undefined)" },
		{ "var v = new vector3d(0, 0, 0); v.normalize();", "v", "(0, 0, 0)" },
		{ "var v = new vector3d(3, 0, 4); v.normalize();", "v", "(0.6000000000000001, 0, 0.8)" },
		{ "var v = new vector3d(3, 0, 4);", "v.getLength()", "5" },
		{ "var v = new vector3d(1, 2, 3).add(new vector3d(1, 1, 1));", "v", "(2, 3, 4)" },
		{ "var v = new vector3d(1, 2, 3).substract(new vector3d(1, 1, 1));", "v", "(0, 1, 2)" },
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.Code);
		EXPECT_EQ(evaluate(c.Code, c.Expression), c.Result);
	}
}

TEST_F(ScriptEngine, TwoWrappersOfOneNodeDifferAndBothWork)
{
	addNode("box")->setPosition(core::vector3df(1, 2, 3));
	const std::string code = "var a = hxpGetSceneNodeFromName('box'); var b = hxpGetSceneNodeFromName('box');"
		"hxpSetSceneNodeProperty(b, 'Position', 4, 5, 6);";
	// a == b is false because each lookup makes a new wrapper, yet a reads the position set
	// through b: both wrappers reach the same node.
	EXPECT_EQ(evaluate(code, "[a == b, hxpGetSceneNodeProperty(a, 'Position'), hxpGetSceneNodeProperty(b, 'Name')]"),
		"false,(4, 5, 6),box");
}

TEST_F(ScriptEngine, ReturnedVectorsCarrySixDecimals)
{
	// At six decimals 0.1234567 rounds to 0.123457 and 1e-7 to 0, and trailing zeros are dropped,
	// so -2 prints as "-2".
	addNode("box")->setPosition(core::vector3df(0.1234567f, -2.f, 1e-7f));
	EXPECT_EQ(evaluate("", "hxpGetSceneNodeProperty(hxpGetSceneNodeFromName('box'), 'Position')"),
		"(0.123457, -2, 0)");
}

TEST_F(ScriptEngine, AThrowingScriptLogsOneLineAndTheNextStillRuns)
{
	// The report is "name:line:message". The default name is "script", and the line is 2 because
	// the throw is on the second line.
	EXPECT_FALSE(Engine->executeCode("var a = 1;\nthrow new Error('boom');"));
	ASSERT_EQ(Log.Lines.size(), 1u);
	EXPECT_EQ(Log.Lines[0], "script:2:Error: boom");

	// The second argument replaces "script" as the source name in the report.
	EXPECT_FALSE(Engine->executeCode("var broken = ;", "level.js"));
	ASSERT_EQ(Log.Lines.size(), 2u);
	EXPECT_EQ(Log.Lines[1].rfind("level.js:1:SyntaxError", 0), 0u) << Log.Lines[1];

	// Earlier failures leave the engine usable, and their global state stays in place.
	EXPECT_TRUE(Engine->executeCode("var later = 'ran';"));
	EXPECT_EQ(evaluate("", "later"), "ran");
	// Calling a function that does not exist fails and logs exactly one line that names it.
	EXPECT_FALSE(Engine->callFunction("noSuchFunction"));
	EXPECT_EQ(Log.countContaining("noSuchFunction"), 1) << ::testing::PrintToString(Log.Lines);
}

TEST_F(ScriptEngine, AReportTooLongForItsBufferIsCut)
{
	// The message alone is 5000 characters, so the report cannot fit whole.
	EXPECT_FALSE(Engine->executeCode("throw new Error('x'.repeat(5000));"));
	ASSERT_EQ(Log.Lines.size(), 1u);
	// The line is cut to 2047 characters, one under 2048.
	EXPECT_EQ(Log.Lines[0].size(), 2047u);
}

TEST_F(ScriptEngine, FrameFunctions)
{
	struct SCase
	{
		const char* Setup;
		const char* Calls;
	};
	// Each case registers functions that append to calls; one frame is called.
	const SCase cases[] = {
		// Registered twice, unregistered once: one entry stays.
		{ "function f() { calls += 'f'; } hxpRegisterOnFrameEvent(f); hxpRegisterOnFrameEvent(f);"
		  "hxpUnregisterOnFrameEvent(f);",
			"f" },
		// A function that unregisters itself does not make the next one miss the frame.
		{ "function a() { calls += 'a'; hxpUnregisterOnFrameEvent(a); } function b() { calls += 'b'; }"
		  "hxpRegisterOnFrameEvent(a); hxpRegisterOnFrameEvent(b);",
			"ab" },
		// One unregistered by an earlier function in the frame is not called any more.
		{ "function a() { calls += 'a'; hxpUnregisterOnFrameEvent(b); } function b() { calls += 'b'; }"
		  "hxpRegisterOnFrameEvent(a); hxpRegisterOnFrameEvent(b);",
			"a" },
		// One registered during the frame starts with the next.
		{ "function a() { calls += 'a'; hxpRegisterOnFrameEvent(b); } function b() { calls += 'b'; }"
		  "hxpRegisterOnFrameEvent(a);",
			"a" },
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.Setup);
		// Emptying hxpRegisteredFunctionArray stops registrations from carrying over between
		// cases, and calls collects one letter per function that runs.
		ASSERT_TRUE(Engine->executeCode((std::string("hxpRegisteredFunctionArray = []; var calls = '';") + c.Setup).c_str()));
		// Runs exactly one frame's worth of registered functions.
		EXPECT_TRUE(Engine->callFunction("hxpInternalCallFrameEventFunctions"));
		EXPECT_EQ(evaluate("", "calls"), c.Calls);
	}
}

TEST_F(ScriptEngine, NextIdCountsFromZero)
{
	// Ids start at 0 on a fresh engine and grow by one with each call.
	EXPECT_EQ(Engine->getNextId(), 0);
	EXPECT_EQ(Engine->getNextId(), 1);
}

TEST_F(ScriptEngine, CallsWithArgumentsReachTheFunction)
{
	ASSERT_TRUE(Engine->executeCode("var got = ''; function take(a, b) { got = typeof a + ':' + a + ':' + b; }"));
	// An int reaches the script as a number, and the parameter it does not fill stays undefined.
	EXPECT_TRUE(Engine->callFunction("take", 27));
	EXPECT_EQ(evaluate("", "got"), "number:27:undefined");
	EXPECT_TRUE(Engine->callFunction("take", "word"));
	EXPECT_EQ(evaluate("", "got"), "string:word:undefined");
	// A null string pointer is refused with false.
	EXPECT_FALSE(Engine->callFunction("take", static_cast<const c8*>(0)));
	// The int after the string limits its length: 4 passes "abcd" from "abcdef".
	EXPECT_TRUE(Engine->callFunction("take", 3, "abcdef", 4));
	EXPECT_EQ(evaluate("", "got"), "number:3:abcd");
	// A 0 in place of the string pointer is also refused.
	EXPECT_FALSE(Engine->callFunction("take", 3, 0, 4));
}

TEST_F(ScriptEngine, FilesRunUnderTheirName)
{
	hxtest::TempFolder folder;
	const std::string path = folder.file("game.js");
	std::ofstream(path) << "var fromFile = 'yes';\nthrow 'bad';\n";
	EXPECT_FALSE(Engine->executeFile(io::path(path.c_str())));
	// The statement before the throw still took effect.
	EXPECT_EQ(evaluate("", "fromFile"), "yes");
	EXPECT_EQ(Log.countContaining(path + ":2:uncaught exception: bad"), 1) << ::testing::PrintToString(Log.Lines);
	// A file that does not exist returns false.
	EXPECT_FALSE(Engine->executeFile(io::path(folder.file("missing.js").c_str())));
}

namespace
{

//! A native that runs script code, whose own natives set results meanwhile, and then sets its
//! own result.
s32 callBackIntoScript(IScriptEngine* engine)
{
	// Its result is ignored. Natives that inner calls may set return values while it runs, and
	// inner may throw.
	engine->callFunction("inner");
	// Set after inner has returned, so this value is the one the script receives.
	engine->setReturnValue("outer");
	return 0;
}

} // end anonymous namespace

TEST_F(ScriptEngine, ANativeThatRunsScriptKeepsItsOwnResult)
{
	Engine->registerFunction(&callBackIntoScript, "hxpTestCallBack");
	ASSERT_TRUE(Engine->executeCode("var innerResult; function inner() { innerResult = hxpGetRootSceneNode(); throw 'inner fails'; }"));
	// r is "outer" even though inner's hxpGetRootSceneNode set a result meanwhile. innerResult
	// being an object shows inner ran up to its throw.
	EXPECT_EQ(evaluate("var r = hxpTestCallBack();", "[r, typeof innerResult]"), "outer,object");
	// Inner's throw is logged once and does not stop the outer native.
	EXPECT_EQ(Log.countContaining("inner fails"), 1);
}

TEST_F(ScriptEngine, HostileScriptsEndCleanly)
{
	// Each run of script may take at most 300 ms before it is ended.
	Engine->setRunTimeLimit(300);
	struct SCase
	{
		const char* Code;
		const char* Logged;
	};
	// Each case registers one hostile frame function. The frame call must fail and log its
	// expected text exactly once, and the engine must still run code afterwards.
	const SCase cases[] = {
		{ "hxpRegisterOnFrameEvent(function() { while (true) {} });", "ran longer than 300 ms" },
		{ "function deeper(n) { return deeper(n + 1) + 1; } hxpRegisterOnFrameEvent(function() { deeper(0); });",
			"too much recursion" },
		// A throwing getter read while a native converts its arguments: the throw reaches the script.
		{ "hxpRegisterOnFrameEvent(function() { hxpTestRecord({ get x() { throw 'from a getter'; }, y: 1, z: 2 }); });",
			"from a getter" },
		// An endless loop inside script code that a native runs ends the whole run.
		{ "function spin() { while (true) {} } hxpRegisterOnFrameEvent(function() { hxpTestSpin(); });",
			"ran longer than 300 ms" },
		// A native that outlasts the deadline, where no interrupt check runs: reported where the
		// script called it, and what follows the call does not run.
		{ "hxpRegisterOnFrameEvent(function() { hxpTestSleep(); hxpTestRecord('after the sleep'); });",
			"script:1:ran longer than 300 ms and was ended" },
	};
	// hxpTestSpin runs the script function spin from inside a native, so its endless loop is
	// nested in native code.
	Engine->registerFunction([](IScriptEngine* engine) -> s32 {
		engine->callFunction("spin");
		return 0;
	}, "hxpTestSpin");
	// hxpTestSleep blocks for 600 ms, twice the limit, while no script code runs.
	Engine->registerFunction([](IScriptEngine*) -> s32 {
		std::this_thread::sleep_for(std::chrono::milliseconds(600));
		return 0;
	}, "hxpTestSleep");
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.Code);
		// Cleared so each case counts only its own log lines.
		Log.Lines.clear();
		ASSERT_TRUE(Engine->executeCode((std::string("hxpRegisteredFunctionArray = [];") + c.Code).c_str()));
		EXPECT_FALSE(Engine->callFunction("hxpInternalCallFrameEventFunctions"));
		EXPECT_EQ(Log.countContaining(c.Logged), 1);
		// Recorded may still hold an earlier case's arguments. The check fails only if the call
		// after the sleep actually ran.
		EXPECT_TRUE(Recorded.Texts.empty() || Recorded.Texts[0] != "after the sleep");
		EXPECT_EQ(evaluate("var after = 'still running';", "after"), "still running");
	}
}

TEST_F(ScriptEngine, AHundredMegabyteStringFailsOrWorksWithoutHarm)
{
	// The result is ignored: the allocation may fail or succeed, and either is accepted.
	Engine->executeCode("var big = 'x'.repeat(100 * 1024 * 1024); var grown = big + big + big;");
	// Drops both strings, then checks that the engine still evaluates.
	EXPECT_EQ(evaluate("big = undefined; grown = undefined;", "'fine'"), "fine");
}

TEST_F(ScriptEngine, HeavyLegitimateWorkIsNotEnded)
{
	// About a second of work in one frame: heavy, but far from the default limit.
	EXPECT_TRUE(Engine->executeCode("var sum = 0; for (var i = 0; i < 100000000; ++i) sum += i % 7;"));
	// The loop must finish without any time-limit report.
	EXPECT_EQ(Log.countContaining("ran longer"), 0);
}

TEST(ScriptEngineContexts, ASecondEngineAtTheSameTimeRunsNothing)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	hxtest::LogLines log;
	device->setEventReceiver(&log);
	device->getLogger()->setLogLevel(ELL_INFORMATION);
	CSpidermonkeyScriptEngine* first = new CSpidermonkeyScriptEngine(device, 0, true, false);
	CSpidermonkeyScriptEngine* second = new CSpidermonkeyScriptEngine(device, 0, true, false);
	// An engine made while another exists refuses to run code and logs the reason once.
	EXPECT_FALSE(second->executeCode("var x = 1;"));
	EXPECT_EQ(log.countContaining("Another script engine is running"), 1);
	EXPECT_TRUE(first->executeCode("var x = 1;"));
	// Dropping the refused engine leaves the first one working, with its global x intact.
	second->drop();
	EXPECT_TRUE(first->executeCode("var y = x;"));
	first->drop();
	// Once the first is gone, a new one runs.
	CSpidermonkeyScriptEngine* third = new CSpidermonkeyScriptEngine(device, 0, true, false);
	// Once the first engine is gone a new one runs, including the vector3d prelude.
	EXPECT_TRUE(third->executeCode("var z = new vector3d(null);"));
	third->drop();
	device->setEventReceiver(0);
	device->drop();
}

TEST(ScriptEngineContexts, TheProcessRunTimeLimitHoldsForEnginesMadeAfterIt)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	hxtest::LogLines log;
	device->setEventReceiver(&log);
	device->getLogger()->setLogLevel(ELL_INFORMATION);
	// The process-wide limit is read when the engine is constructed. Setting it back to 0 right
	// afterwards leaves this engine at 150 ms.
	setScriptRunTimeLimit(150);
	CSpidermonkeyScriptEngine* limited = new CSpidermonkeyScriptEngine(device, 0, true, false);
	setScriptRunTimeLimit(0);
	// Start-up scripts run before anybody could set the limit on the engine itself.
	EXPECT_FALSE(limited->executeCode("while (true) {}"));
	EXPECT_EQ(log.countContaining("ran longer than 150 ms"), 1);
	limited->drop();
	// Back at the default, the same quarter of a second of work is not ended.
	CSpidermonkeyScriptEngine* unlimited = new CSpidermonkeyScriptEngine(device, 0, true, false);
	// 250 ms of busy waiting passes under the default limit.
	EXPECT_TRUE(unlimited->executeCode("var end = Date.now() + 250; while (Date.now() < end) {}"));
	// Still 1: only the report from the limited engine.
	EXPECT_EQ(log.countContaining("ran longer"), 1);
	unlimited->drop();
	device->setEventReceiver(0);
	device->drop();
}

namespace
{

//! The process's resident memory in kilobytes.
long residentKilobytes()
{
	// Reads the second field of /proc/self/statm, which counts resident pages, and multiplies it
	// by 4, which assumes 4 KiB pages. It returns 0 if the file is missing or unreadable.
	long pages = 0, resident = 0;
	FILE* statm = std::fopen("/proc/self/statm", "r");
	if (statm)
	{
		if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
			resident = 0;
		std::fclose(statm);
	}
	return resident * 4;
}

} // end anonymous namespace

TEST_F(ScriptEngine, HeavyAllocationOverManyFramesWhileHoldingNodesStaysBounded)
{
	addNode("box");
	// Each frame makes 200 throwaway objects and keeps a new wrapper of the same node. It keeps at
	// most 50 wrappers by shifting out the oldest, then reads through the oldest one.
	ASSERT_TRUE(Engine->executeCode(
		"var held = [];\n"
		"hxpRegisterOnFrameEvent(function() {\n"
		"  var garbage = [];\n"
		"  for (var i = 0; i < 200; ++i) garbage.push({ v: new vector3d(i, i, i), s: 'item' + i });\n"
		"  held.push(hxpGetSceneNodeFromName('box'));\n"
		"  if (held.length > 50) held.shift();\n"
		"  hxpGetSceneNodeProperty(held[0], 'Position');\n"
		"});"));
	long afterWarmUp = 0;
	// 10000 frames, each followed by a collection. The baseline is taken at frame 1000, after
	// warm-up, and growth past it must stay under 16 MiB.
	for (int frame = 0; frame < 10000; ++frame)
	{
		ASSERT_TRUE(Engine->callFunction("hxpInternalCallFrameEventFunctions"));
		Engine->collectGarbage();
		if (frame == 1000)
			afterWarmUp = residentKilobytes();
	}
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
	// (The sanitizers hold freed memory back or shadow every allocation: there this tells nothing.)
	EXPECT_LT(residentKilobytes() - afterWarmUp, 16 * 1024) << residentKilobytes() - afterWarmUp;
#endif

	// The held wrappers outlive their node: refused, never used.
	ASSERT_TRUE(Engine->executeCode("hxpRemoveSceneNode(held[0]);"));
	// A frame is drawn before the checks so that the removal has taken effect.
	Device->getSceneManager()->drawAll();
	Log.Lines.clear();
	// held[0] and held[49] both wrap the removed node. Each call is refused (0 children, false)
	// and logs once, which makes 2 lines.
	EXPECT_EQ(evaluate("", "[hxpGetSceneNodeChildCount(held[49]), hxpGetSceneNodeProperty(held[0], 'Name')]"), "0,false");
	EXPECT_EQ(Log.countContaining("provided scene node is invalid"), 2);
}
