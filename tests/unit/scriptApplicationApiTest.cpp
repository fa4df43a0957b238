// The engine's own functions for sound, files and the operating system: every function with a
// valid call, a wrong argument count and a wrong argument type; file texts round trip.
#include "sound/COndixSoftwareSoundEngine.h"
#include "tests/support/scriptFixtures.h"
#include "tests/support/soundTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace irr;

namespace
{

//! One function's cases: Valid answers ValidValue and then Effect answers EffectValue (null:
//! nothing to check). WrongCount (null: not checked) answers undefined and logs WrongLog (empty:
//! nothing); WrongType (null: no such case) answers TypeValue and logs TypeLog. S names a sound
//! file, F a file holding "first line", D their folder.
struct SApplicationCase
{
	const c8* Valid;
	const c8* ValidValue;
	const c8* Effect;
	const c8* EffectValue;
	const c8* WrongCount;
	const c8* WrongLog;
	const c8* WrongType;
	const c8* TypeValue;
	const c8* TypeLog;
};

const SApplicationCase APPLICATION_CASES[] = {
	{ "hxpPlaySound(S)", "undefined", "isPlaying(S)", "true", "hxpPlaySound(S, 1)",
		"Could not play sound, wrong amount of parameters", "hxpPlaySound(7)", "undefined", "" },
	{ "(hxpPlaySound(S), hxpStopSound(S))", "undefined", "isPlaying(S)", "false", "hxpStopSound()",
		"Could not stop sound, wrong amount of parameters", "hxpStopSound(hxpGetRootSceneNode())", "undefined", "" },
	{ "hxpPauseAllSounds(true)", "undefined", 0, 0, "hxpPauseAllSounds(true, 1)",
		"Could not pause sound, wrong amount of parameters", "hxpPauseAllSounds('no')", "undefined", "" },
	{ "hxpSetDopplerEffectParameters(1, 2)", "undefined", 0, 0, "hxpSetDopplerEffectParameters(1)",
		"Could not set dopplereffect, wrong amount of parameters", "hxpSetDopplerEffectParameters('a', 'b')", "undefined", "" },
	{ "hxpSetWorkingDirectory(D)", "undefined", "hxpFileExist('written.txt')", "true", "hxpSetWorkingDirectory()",
		"Could not set working directory, wrong amount of parameters.", "hxpSetWorkingDirectory(42)",
		"undefined", "Could not set working directory to" },
	{ "hxpReadFileContent(F)", "first line", 0, 0, "hxpReadFileContent(F, 1)",
		"Could not read file content, wrong amount of parameters.", "hxpReadFileContent(true)", "undefined", "" },
	{ "hxpWriteFileContent(F, 'new text')", "undefined", "hxpReadFileContent(F)", "new text", "hxpWriteFileContent(F)",
		"Could not write file content, wrong amount of parameters.", "hxpWriteFileContent(D, 1)",
		"undefined", "Could not open file for writing file content." },
	{ "hxpFileExist(F)", "true", 0, 0, "hxpFileExist()", "Could not test for file existance, wrong amount of parameters.",
		"hxpFileExist(12)", "false", "" },
	{ "hxpFileDelete(F)", "undefined", "hxpFileExist(F)", "false", "hxpFileDelete(F, F)",
		"Could not delete file, wrong amount of parameters.", "hxpFileDelete(true)", "undefined", "" },
	{ "hxpGetPlatform()", "linux", 0, 0, 0, 0, 0, 0, 0 },
	{ "system('echo ran > ' + D + '/ran.txt')", "undefined", "hxpReadFileContent(D + '/ran.txt')", "ran\n", "system()",
		"Could not call system(), wrong amount of parameters.", 0, 0, 0 },
	{ "hxpCleanMemory(1, 2, 3)", "undefined", 0, 0, 0, 0, 0, 0, 0 },
};

class ApplicationApi : public hxtest::ScriptEngineFixture
{
protected:
	void SetUp() override
	{
		hxtest::ScriptEngineFixture::SetUp();
		// The player's engine plays through its sound engine: this one mixes on demand.
		Engine->drop();
		Sound = hxtest::createMixingEngine(44100);
		Engine = new CSpidermonkeyScriptEngine(Device, Sound, true, false);
		installPlayerScriptFunctions(Engine);
		Engine->registerFunction(&captureResultAgain, "hxpTestCaptureResult");
		Engine->registerFunction(&isPlaying, "isPlaying");
		SoundFile = Folder.file("tone.wav");
		const std::vector<u8> wave = hxtest::makeSineWave(44100, 16, 1, 440.0, 2.0);
		std::ofstream(SoundFile, std::ios::binary).write(reinterpret_cast<const char*>(wave.data()), std::streamsize(wave.size()));
		Log.Lines.clear();
	}
	void TearDown() override
	{
		hxtest::ScriptEngineFixture::TearDown();
		Sound->drop();
	}

	std::string quoted(const std::string& text) { return "'" + text + "'"; }

	//! The globals S, F and D: the sound, a file holding "first line" and the folder.
	std::string globals()
	{
		std::ofstream(Folder.file("written.txt")) << "first line";
		return "var S = " + quoted(SoundFile) + "; var F = " + quoted(Folder.file("written.txt")) + "; var D = "
			+ quoted(Folder.path()) + ";";
	}

	static s32 isPlaying(IScriptEngine* engine)
	{
		io::IAttributes* arguments = engine->getParameters();
		engine->setReturnValue(engine->getSoundEngine()->isPlaying(arguments->getAttributeAsString(0).c_str()));
		arguments->drop();
		return 0;
	}
	static s32 captureResultAgain(IScriptEngine* engine)
	{
		io::IAttributes* arguments = engine->getParameters();
		Result = arguments->getAttributeAsString(0).c_str();
		arguments->drop();
		return 0;
	}

	hxtest::TempFolder Folder;
	ondix::COndixSoftwareSoundEngine* Sound = 0;
	std::string SoundFile;
};

} // end anonymous namespace

TEST_F(ApplicationApi, EveryFunctionChecksItsArguments)
{
	const io::path start = Device->getFileSystem()->getWorkingDirectory();
	for (const SApplicationCase& c : APPLICATION_CASES)
	{
		SCOPED_TRACE(c.Valid);
		if (c.WrongCount)
		{
			Log.Lines.clear();
			EXPECT_EQ(evaluate(globals() + "var r = " + c.WrongCount + ";", "r"), "undefined");
			EXPECT_EQ(Log.Lines.size(), *c.WrongLog ? 1u : 0u) << ::testing::PrintToString(Log.Lines);
			if (*c.WrongLog)
				EXPECT_EQ(Log.countContaining(c.WrongLog), 1);
		}
		if (c.WrongType)
		{
			Log.Lines.clear();
			EXPECT_EQ(evaluate(globals() + "var r = " + c.WrongType + ";", "r"), c.TypeValue);
			EXPECT_EQ(Log.Lines.size(), *c.TypeLog ? 1u : 0u) << ::testing::PrintToString(Log.Lines);
			if (*c.TypeLog)
				EXPECT_EQ(Log.countContaining(c.TypeLog), 1);
		}
		Log.Lines.clear();
		EXPECT_EQ(evaluate(globals() + "var r = " + c.Valid + ";", "r"), c.ValidValue);
		if (c.Effect)
			EXPECT_EQ(evaluate("", c.Effect), c.EffectValue);
		for (const std::string& line : Log.Lines)
			EXPECT_EQ(line.find("Set working directory to"), 0u) << line;
		Device->getFileSystem()->changeWorkingDirectoryTo(start);
		Sound->stopEverything();
	}
}

TEST_F(ApplicationApi, FileTextsOfEveryCharacterRoundTrip)
{
	const std::string file = "var F = '" + Folder.file("round.txt") + "';\n";
	// Files are UTF-8. Among the texts: two characters whose one-byte forms spell é in UTF-8,
	// and two whose one-byte forms are a UTF-16 byte-order mark.
	struct SCase
	{
		const c8* Text;
		//! The file's bytes; null: not checked.
		const c8* Bytes;
	};
	const SCase cases[] = {
		{ "var all = ''; for (var c = 1; c < 256; ++c) all += String.fromCharCode(c);", 0 },
		{ "var all = 'a\\u00e9\\u20ac\\u2713\\ud834\\udd1e z';", "a\xC3\xA9\xE2\x82\xAC\xE2\x9C\x93\xF0\x9D\x84\x9E z" },
		{ "var all = '\\u00c3\\u00a9';", "\xC3\x83\xC2\xA9" },
		{ "var all = '\\u00ff\\u00feAB';", "\xC3\xBF\xC3\xBE" "AB" },
		{ "var all = '\\ufeffmarked';", "\xEF\xBB\xBFmarked" },
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.Text);
		EXPECT_EQ(evaluate(file + c.Text + "hxpWriteFileContent(F, all); var back = hxpReadFileContent(F);",
					  "back === all ? 'same' : escape(back)"),
			"same");
		if (!c.Bytes)
			continue;
		std::ifstream written(Folder.file("round.txt"), std::ios::binary);
		EXPECT_EQ(std::string((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>()), c.Bytes);
	}
	EXPECT_TRUE(Log.Lines.empty()) << ::testing::PrintToString(Log.Lines);
}

TEST_F(ApplicationApi, FileTextsWithMarksAndZerosAreReadAsTheirText)
{
	const std::vector<std::pair<std::string, std::string>> files = {
		{ std::string("\xFF\xFE" "h\0i\0\xAC\x20", 8), "hi\u20ac" },
		{ std::string("\xFE\xFF" "\0h\0i\x20\xAC", 8), "hi\u20ac" },
		{ "\xEF\xBB\xBFok", "\xEF\xBB\xBFok" },
		// As earlier versions wrote texts whose characters all fit in one byte.
		{ "caf\xE9", "caf\u00e9" },
	};
	for (const auto& file : files)
	{
		std::ofstream(Folder.file("marked.txt"), std::ios::binary) << file.first;
		EXPECT_EQ(evaluate("", "hxpReadFileContent('" + Folder.file("marked.txt") + "')"), file.second);
	}
	EXPECT_TRUE(Log.Lines.empty()) << ::testing::PrintToString(Log.Lines);

	// A zero character ends a text; neither reading nor writing cuts it unsaid.
	std::ofstream(Folder.file("zero.txt"), std::ios::binary) << std::string("before\0after", 12);
	EXPECT_EQ(evaluate("", "hxpReadFileContent('" + Folder.file("zero.txt") + "')"), "before");
	EXPECT_EQ(Log.countContaining("The file content ends at its first zero character"), 1);
	Log.Lines.clear();
	EXPECT_EQ(evaluate("hxpWriteFileContent('" + Folder.file("zero.txt") + "', 'one\\u0000two');",
				  "hxpReadFileContent('" + Folder.file("zero.txt") + "')"),
		"one");
	EXPECT_EQ(Log.countContaining("ends at its first zero character; the rest is not used"), 1);
}

TEST_F(ApplicationApi, FailedWritesAreReportedAndMissingFilesAreHarmless)
{
	const std::string missingFolder = Folder.file("no such folder/out.txt");
	evaluate("hxpWriteFileContent('" + missingFolder + "', 'text');", "0");
	EXPECT_EQ(Log.countContaining("Could not open file for writing file content."), 1);
	Log.Lines.clear();
	// The device that is always full takes the bytes into a buffer and fails when they go out.
	evaluate("hxpWriteFileContent('/dev/full', 'text');", "0");
	EXPECT_EQ(Log.countContaining("Could not write file content, the file is incomplete"), 1);
	Log.Lines.clear();
	EXPECT_EQ(evaluate("hxpFileDelete('" + Folder.file("never.txt") + "');", "hxpReadFileContent('"
				  + Folder.file("never.txt") + "')"),
		"undefined");
	EXPECT_TRUE(Log.Lines.empty()) << ::testing::PrintToString(Log.Lines);
}

TEST_F(ApplicationApi, LargeFilesAreReadAndWrittenWholeOrRefusedAloud)
{
	// What a script saved at the largest size reads back whole.
	const std::string save = "var F = '" + Folder.file("large.txt") + "'; var limit = 16 * 1024 * 1024;";
	EXPECT_EQ(evaluate(save + "hxpWriteFileContent(F, 'x'.repeat(limit));", "hxpReadFileContent(F) === 'x'.repeat(limit)"),
		"true");
	EXPECT_TRUE(Log.Lines.empty()) << ::testing::PrintToString(Log.Lines);

	// One byte more is refused: the saved file stays as it was.
	EXPECT_EQ(evaluate(save + "hxpWriteFileContent(F, 'y'.repeat(limit + 1));", "hxpReadFileContent(F).charAt(0)"), "x");
	EXPECT_EQ(Log.countContaining("Could not write file content, the text is larger than 16 MiB"), 1);
	std::ofstream(Folder.file("large.txt"), std::ios::binary | std::ios::app) << "y";
	EXPECT_EQ(evaluate(save, "hxpReadFileContent(F)"), "undefined");
	EXPECT_EQ(Log.countContaining("Could not read file content, the file is larger than 16 MiB"), 1);
	EXPECT_EQ(Log.Lines.size(), 2u);
}

TEST_F(ApplicationApi, PausedSoundsFallSilentAndPlayOnWhenResumed)
{
	evaluate("hxpPlaySound('" + SoundFile + "');", "0");
	EXPECT_GT(hxtest::findPeakLevel(hxtest::mixFrames(Sound, 4410), 0), 1000);
	evaluate("hxpPauseAllSounds(true);", "0");
	EXPECT_EQ(hxtest::findPeakLevel(hxtest::mixFrames(Sound, 4410), 0), 0);
	evaluate("hxpPauseAllSounds(false);", "0");
	EXPECT_GT(hxtest::findPeakLevel(hxtest::mixFrames(Sound, 4410), 0), 1000);
}
