// helixpane-run runs an application without a user: on a display of its own, on a clock that
// moves a fixed step per frame, failing on script errors and on log lines of a chosen level.
#include "actions/CHXActionSwitchToScene.h"
#include "behaviours/CVeskAnimatorCameraModelViewer.h"
#include "behaviours/CVeskAnimatorOnClick.h"
#include "behaviours/CVeskAnimatorOnFirstFrame.h"
#include "behaviours/CVeskAnimatorOnKeyPress.h"
#include "document/CVeskDocument.h"
#include "movie/CHXActionPlayMovie.h"
#include "platform/wholeFile.h"
#include "runner/CFixedClock.h"
#include "runner/CRunLog.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "tests/support/drawingTestSupport.h"
#include "tests/support/eventBehaviourFixtures.h"
#include "tests/support/movieTestSupport.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/soundTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace irr;

namespace
{

//! A cube before the hall's camera that swings from side to side by the script's clock and
//! jitters up and down at random.
const char* const SWINGING_SCRIPT = "var cube = hxpGetSceneNodeFromName('cube');\n"
									"hxpRegisterOnFrameEvent(function () {\n"
									"  hxpSetSceneNodeProperty(cube, 'Position', 1 + 3 * Math.sin(Date.now() / 150),\n"
									"    1.5 + Math.random(), 13);\n"
									"});\n";

const char* const THROWING_SCRIPT = "var frames = 0;\n"
									"hxpRegisterOnFrameEvent(function () {\n"
									"  if (++frames == 10)\n"
									"    throw new Error('broken on frame ' + frames);\n"
									"});\n";

const char* const CLEAN_SCRIPT = "var frames = 0;\n"
								 "hxpRegisterOnFrameEvent(function () { ++frames; });\n";

typedef hxtest::SHeadlessRun SRunResult;
using hxtest::readFileText;
using hxtest::runHeadless;

//! Runs application twice with options, the first run's output moved to first; the second's
//! stays in out. Answers the second run's result; a failed first run is a test failure.
SRunResult runTwice(const hxtest::TempFolder& folder, const std::string& application, const std::string& options,
	const std::string& first, const std::string& out)
{
	const SRunResult firstRun = runHeadless(folder, application, out, options);
	EXPECT_EQ(firstRun.Status, 0) << firstRun.Errors << firstRun.Log;
	EXPECT_EQ(std::rename(out.c_str(), first.c_str()), 0);
	return runHeadless(folder, application, out, options);
}

//! The pictures and the sound of two runs' outputs are the same bytes.
void expectSameOutput(const std::string& first, const std::string& out, std::initializer_list<const char*> pictures)
{
	for (const char* picture : pictures)
	{
		const std::vector<u8> before = hxtest::readWholeFile(first + "/" + picture);
		ASSERT_FALSE(before.empty()) << picture;
		EXPECT_TRUE(before == hxtest::readWholeFile(out + "/" + picture)) << picture << " differs between the runs";
	}
	EXPECT_TRUE(hxtest::readWholeFile(first + "/sound.wav") == hxtest::readWholeFile(out + "/sound.wav"))
		<< "the sound differs between the runs";
}

//! The hall with a cube named "cube" and script as the document's global script.
std::string publishWithScript(const hxtest::TempFolder& folder, const char* script)
{
	return hxtest::publishTwoScenes(
		folder,
		[](CVesk3DScene* hall) {
			hxtest::addCarriedCube(hall->getSceneManager(), 1, core::vector3df(1, 2, 13), 2.f)->setName("cube");
		},
		[script](CVeskDocument* document) { document->setScriptText(script); });
}

//! The hall with the cube of publishWithScript carrying trigger, made for the hall's manager,
//! whose actions switch to the yard.
template <class T>
std::string publishWithTrigger(const hxtest::TempFolder& folder, const std::function<T*(scene::ISceneManager*)>& makeTrigger)
{
	return hxtest::publishTwoScenes(folder, [&makeTrigger](CVesk3DScene* hall) {
		scene::ISceneNode* cube = hxtest::addCarriedCube(hall->getSceneManager(), 1, core::vector3df(1, 2, 13), 2.f);
		T* trigger = makeTrigger(hall->getSceneManager());
		CHXActionSwitchToScene* toYard = new CHXActionSwitchToScene();
		toYard->SceneName = "Yard";
		hxtest::giveList(trigger, &T::setActions, { toYard });
		cube->addAnimator(trigger);
		trigger->drop();
	});
}

//! Runs application for 8 frames with input between the expectations that frame 4 shows the
//! hall and frame 7 the yard.
SRunResult runToTheYard(const hxtest::TempFolder& folder, const std::string& application, const std::string& input)
{
	const std::string path = folder.file("input.txt");
	const std::string steps = "4 expect scene Hall\n" + input + "7 expect scene Yard\n";
	EXPECT_TRUE(hxtest::writeWholeFile(path, std::vector<u8>(steps.begin(), steps.end())));
	return runHeadless(folder, application, folder.file("out"), "--frames 8 --input '" + path + "'");
}

//! An overlay over the whole window that lays text out in lines.
void addMultilineText(scene::ISceneManager* manager, const std::string& text)
{
	const c8* const alignments[] = { "top left", "center", "multiline", 0 };
	CVesk2DOverlayNode* overlay = new CVesk2DOverlayNode(manager->getRootSceneNode(), manager, -1, 0, 0);
	overlay->setPixelRect(0, 0, 160, 120);
	io::IAttributes* attributes = manager->getFileSystem()->createEmptyAttributes();
	attributes->addBool("Draw Text", true);
	attributes->addString("Text", text.c_str());
	attributes->addEnum("Alignment", "multiline", alignments);
	overlay->deserializeAttributes(attributes);
	attributes->drop();
	overlay->drop();
}

} // end anonymous namespace

TEST(FixedClock, TheGameTimeMovesByTheSpeedItCanHold)
{
	// A script sets the engine timer's speed, which the run's clock takes over. Unsigned
	// differences of times read at most half their range as a step forward.
	const struct
	{
		f32 Speed;
		u32 Step;
	} cases[] = { { 1.f, 16 }, { 0.5f, 8 }, { 0.f, 0 }, { -3.f, 0 }, { NAN, 0 }, { 1e9f, 0x7FFFFFFF },
		{ INFINITY, 0x7FFFFFFF } };
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.Speed);
		CFixedClock clock;
		clock.setTime(100);
		clock.setSpeed(c.Speed);
		clock.advance(16);
		EXPECT_EQ(clock.getTime() - 100, c.Step);
		EXPECT_EQ(clock.getRealTime(), 16u);
	}
}

TEST(HeadlessRun, TwoRunsWriteTheSamePicturesAndTheSameLog)
{
	hxtest::TempFolder folder;
	const std::string application = publishWithScript(folder, SWINGING_SCRIPT);
	const std::string out = folder.file("out");
	const std::string first = folder.file("first");
	const SRunResult second = runTwice(folder, application, "--frames 20 --png-every 5", first, out);
	ASSERT_EQ(second.Status, 0) << second.Errors;

	EXPECT_NE(second.Log.find("20 of 20 frames drawn, 4 pictures written"), std::string::npos) << second.Log;
	EXPECT_EQ(readFileText(first + "/log.txt"), second.Log);
	expectSameOutput(first, out, { "frame-000005.png", "frame-000010.png", "frame-000015.png", "frame-000020.png" });
	// The cube moves: the pictures show the clock, not one still frame.
	EXPECT_FALSE(hxtest::readWholeFile(out + "/frame-000005.png") == hxtest::readWholeFile(out + "/frame-000010.png"));

	// The sound follows the frames' clock: 20 frames of 16 ms, mixed up to 25 ms ahead, 4 bytes a sample.
	const std::vector<u8> sound = hxtest::readWholeFile(out + "/sound.wav");
	ASSERT_GT(sound.size(), 44u);
	EXPECT_GE(sound.size() - 44, 320u * 44100 * 4 / 1000);
	EXPECT_LE(sound.size() - 44, 345u * 44100 * 4 / 1000);
}

TEST(HeadlessRun, AMoviesPicturesAndSoundAreTheSameInTwoRuns)
{
	hxtest::TempFolder folder;
	// Red, green and blue for 0.12 s each, with a tone all along; large and detailed enough
	// that decoding takes longer than drawing a frame.
	SClip movie;
	movie.Width = 1280;
	movie.Height = 720;
	movie.Patterned = true;
	movie.Colours = hxtest::repeatColours({ video::SColor(255, 220, 30, 30), video::SColor(255, 30, 200, 40),
		video::SColor(255, 40, 40, 210) }, 3);
	const std::string clip = folder.file("clip.mkv");
	ASSERT_TRUE(writeClip(clip, movie));
	// A panel over the hall plays the clip from the first frame on.
	const std::string application = hxtest::publishTwoScenes(folder, [&clip](CVesk3DScene* hall) {
		scene::ISceneManager* manager = hall->getSceneManager();
		CVesk2DOverlayNode* screen = hxtest::addPanel(manager, "screen", 0, video::SColor(255, 0, 0, 0));
		screen->setID(31);
		screen->setPixelRect(0, 0, 160, 120);
		CHXActionPlayMovie* play = new CHXActionPlayMovie();
		play->FileName = clip.c_str();
		play->Target.NodeId = 31;
		scene::CVeskAnimatorOnFirstFrame* first = new scene::CVeskAnimatorOnFirstFrame(manager);
		hxtest::giveList(first, &scene::CVeskAnimatorOnFirstFrame::setActions, { play });
		screen->addAnimator(first);
		first->drop();
	});
	const std::string out = folder.file("out");
	const std::string first = folder.file("first");
	const SRunResult second = runTwice(folder, application, "--frames 24 --png-every 6 --fail-on warning", first, out);
	ASSERT_EQ(second.Status, 0) << second.Errors << second.Log;

	expectSameOutput(first, out, { "frame-000006.png", "frame-000012.png", "frame-000018.png", "frame-000024.png" });
	// The movie plays on: at 96 ms it shows red, at 192 ms green.
	EXPECT_FALSE(hxtest::readWholeFile(out + "/frame-000006.png") == hxtest::readWholeFile(out + "/frame-000012.png"));
	EXPECT_GT(hxtest::findPeakLevel(hxtest::readWaveSamples(out + "/sound.wav"), 0), 8000) << "the tone is not in the sound";
}

TEST(HeadlessRun, AScriptErrorFailsTheRunAndIsNamedWithItsFrame)
{
	hxtest::TempFolder folder;
	const SRunResult broken = runHeadless(folder, publishWithScript(folder, THROWING_SCRIPT), folder.file("broken"), "--frames 20");
	EXPECT_EQ(broken.Status, 1);
	EXPECT_NE(broken.Log.find("frame 10 script error: script:4:Error: broken on frame 10"), std::string::npos) << broken.Log;
	EXPECT_NE(broken.Errors.find("frame 10, script error: script:4:Error: broken on frame 10"), std::string::npos)
		<< broken.Errors;

	const SRunResult clean = runHeadless(folder, publishWithScript(folder, CLEAN_SCRIPT), folder.file("clean"), "--frames 20");
	EXPECT_EQ(clean.Status, 0) << clean.Errors;
	EXPECT_EQ(clean.Log.find("script error"), std::string::npos) << clean.Log;
}

TEST(HeadlessRun, ADocumentSwitchToAFileThatIsNoDocumentLeavesTheApplicationPlaying)
{
	hxtest::TempFolder folder;
	const std::string bogus = folder.file("bogus.vesk");
	ASSERT_TRUE(hxtest::writeWholeFile(bogus, std::vector<u8>(400, 0x41)));
	const std::string script = "var frames = 0;\n"
							   "hxpRegisterOnFrameEvent(function () {\n"
							   "  if (++frames == 2)\n"
							   "    hxpSwitchToHXPFile('" + bogus + "');\n"
							   "});\n";
	const std::string input = folder.file("steps.txt");
	const std::string steps = "4 expect scene Hall\n";
	ASSERT_TRUE(hxtest::writeWholeFile(input, std::vector<u8>(steps.begin(), steps.end())));
	const SRunResult run =
		runHeadless(folder, publishWithScript(folder, script.c_str()), folder.file("out"), "--frames 5 --input '" + input + "'");
	EXPECT_EQ(run.Status, 0) << run.Errors;
	EXPECT_NE(run.Log.find("frame 2 error: The document could not be switched to, code 2; the current one plays on: " + bogus),
		std::string::npos)
		<< run.Log;
}

TEST(HeadlessRun, ALogLineOfTheChosenLevelFailsTheRun)
{
	hxtest::TempFolder folder;
	// A bare document of a version this player does not read: the player logs an error.
	std::vector<u8> document = hxtest::twoScenesDocument();
	document[4] = 0xFF;
	document[5] = 0xFF;
	const std::string path = folder.file("future.vesk");
	ASSERT_TRUE(hxtest::writeWholeFile(path, document));
	const struct
	{
		const char* Option;
		int Status;
	} cases[] = { { "", 0 }, { "--fail-on none", 0 }, { "--fail-on warning", 1 }, { "--fail-on error", 1 },
		// A line the author expects is allowed by a part of its text; others still fail the run.
		{ "--fail-on error --allow 'could not be loaded'", 0 }, { "--fail-on error --allow 'Could Not Be Loaded'", 1 },
		{ "--fail-on error --allow unrelated --allow 'document could'", 0 } };
	for (const auto& c : cases)
	{
		const SRunResult run = runHeadless(folder, path, folder.file("out"), std::string("--frames 2 ") + c.Option);
		EXPECT_EQ(run.Status, c.Status) << c.Option << "\n" << run.Errors;
		EXPECT_NE(run.Log.find("start error: The document could not be loaded"), std::string::npos) << run.Log;
	}
}

TEST(HeadlessRun, RequestsThatCannotRunAreRefusedWithTheirReason)
{
	hxtest::TempFolder folder;
	const std::string application = publishWithScript(folder, CLEAN_SCRIPT);
	const std::string garbage = folder.file("garbage");
	ASSERT_TRUE(hxtest::writeWholeFile(garbage, std::vector<u8>(400, 0x41)));
	const std::string input = folder.file("steps.txt");
	const std::string steps = "10 key down Up\n12 jump\n";
	ASSERT_TRUE(hxtest::writeWholeFile(input, std::vector<u8>(steps.begin(), steps.end())));
	const struct
	{
		std::string Application;
		std::string Out;
		std::string Options;
		std::string Reason;
	} cases[] = {
		{ folder.file("missing"), folder.file("out"), "", "File does not exist" },
		{ garbage, folder.file("out"), "", "is neither a published application nor a document" },
		{ application, garbage + "/out", "", "cannot make the output folder" },
		{ application, folder.file("out"), "--input '" + input + "'", input + ":2:4: unknown command \"jump\"" },
		{ application, folder.file("out"), "--fail-on warnings", "--fail-on" },
	};
	for (const auto& c : cases)
	{
		const SRunResult run = runHeadless(folder, c.Application, c.Out, "--frames 2 " + c.Options);
		EXPECT_EQ(run.Status, 2) << c.Reason;
		EXPECT_NE(run.Errors.find(c.Reason), std::string::npos) << run.Errors;
	}
}

TEST(HeadlessRun, ReplayedKeysTextAndButtonsReachTheScene)
{
	hxtest::TempFolder folder;
	const struct
	{
		EKEY_CODE Key;
		s32 KeyEvent;
		const char* Input;
		int Status;
	} cases[] = {
		{ KEY_KEY_C, 0, "5 key press C\n", 0 },
		{ KEY_KEY_C, 1, "5 key down C\n5 expect scene Hall\n6 key up c\n", 0 },
		{ KEY_KEY_C, 0, "5 type \"ab c\"\n", 0 },
		{ KEY_LBUTTON, 0, "5 mouse click left 10 10\n", 0 },
		{ KEY_RBUTTON, 1, "5 mouse move 20 30\n5 mouse down right\n5 mouse up right\n", 0 },
		{ KEY_KEY_C, 0, "5 key press D\n", 1 },
		{ KEY_LBUTTON, 0, "5 mouse click right 10 10\n", 1 },
	};
	for (const auto& c : cases)
	{
		const std::string application =
			publishWithTrigger<scene::CVeskAnimatorOnKeyPress>(folder, [&c](scene::ISceneManager* manager) {
				scene::CVeskAnimatorOnKeyPress* trigger = new scene::CVeskAnimatorOnKeyPress(manager);
				trigger->KeyCode = c.Key;
				trigger->KeyEvent = c.KeyEvent;
				return trigger;
			});
		const SRunResult run = runToTheYard(folder, application, c.Input);
		EXPECT_EQ(run.Status, c.Status) << c.Input << run.Log;
		if (c.Status)
			EXPECT_NE(run.Log.find("frame 7 runner failure: input line"), std::string::npos) << run.Log;
	}
}

TEST(HeadlessRun, AClickLandsWhereTheInputPutsThePointer)
{
	hxtest::TempFolder folder;
	const std::string application = publishWithTrigger<scene::CVeskAnimatorOnClick>(
		folder, [](scene::ISceneManager* manager) { return new scene::CVeskAnimatorOnClick(manager); });
	// The cube stands in the middle of the 160 x 120 view.
	const struct
	{
		const char* Input;
		int Status;
	} cases[] = {
		{ "5 mouse click left 80 60\n", 0 },
		{ "5 mouse move 80 60\n5 mouse click left\n", 0 },
		{ "5 mouse click left 5 5\n", 1 },
		{ "5 mouse move 5 5\n5 mouse click left\n", 1 },
	};
	for (const auto& c : cases)
	{
		const SRunResult run = runToTheYard(folder, application, c.Input);
		EXPECT_EQ(run.Status, c.Status) << c.Input << run.Log;
	}
}

TEST(HeadlessRun, AClickIsNoDragForACameraThatFollowsThePointer)
{
	// The hall's camera orbits while the left button is held, and takes a release away from where
	// it last saw the pointer for the end of a drag. The first move sends the pointer far off.
	hxtest::TempFolder folder;
	const std::string application = hxtest::publishTwoScenes(folder, [](CVesk3DScene* hall) {
		scene::ISceneManager* manager = hall->getSceneManager();
		scene::ISceneNode* cube = hxtest::addCarriedCube(manager, 1, core::vector3df(1, 2, 13), 2.f);
		scene::CVeskAnimatorOnClick* click = new scene::CVeskAnimatorOnClick(manager);
		CHXActionSwitchToScene* toYard = new CHXActionSwitchToScene();
		toYard->SceneName = "Yard";
		hxtest::giveList(click, &scene::CVeskAnimatorOnClick::setActions, { toYard });
		cube->addAnimator(click);
		click->drop();
		const core::vector3df eye(1, 2, 3);
		const core::vector3df target(1, 2, 13);
		CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(manager->getRootSceneNode(), manager, 2, eye, target);
		camera->setActive(true);
		scene::CVeskAnimatorCameraModelViewer* orbiting = new scene::CVeskAnimatorCameraModelViewer(manager, 0);
		orbiting->setRadius(eye.getDistanceFrom(target));
		camera->addAnimator(orbiting);
		orbiting->drop();
		camera->drop();
	});
	const char* const inputs[] = {
		"2 mouse move 5 5\n5 mouse click left 80 60\n",
		"2 mouse move 5 5\n5 mouse move 80 60\n5 mouse click left\n",
		"2 mouse move 5 5\n5 mouse down left 80 60\n5 mouse up left\n",
	};
	for (const char* input : inputs)
	{
		const SRunResult run = runToTheYard(folder, application, input);
		EXPECT_EQ(run.Status, 0) << input << run.Log;
	}
}

TEST(HeadlessRun, PrintedTextAndThePlayersWarningsAreLinesOfTheLog)
{
	hxtest::TempFolder folder;
	const char* const script = "print('at start');\n"
							   "print('two\\nlines');\n"
							   "hxpSwitchToScene('Nowhere');\n"
							   "var frames = 0;\n"
							   "hxpRegisterOnFrameEvent(function () {\n"
							   "  if (++frames == 2) { print('frame two'); hxpSwitchToHXPFile('/nonexistent/other.vesk'); }\n"
							   "});\n";
	const std::string application = publishWithScript(folder, script);
	const SRunResult run = runHeadless(folder, application, folder.file("out"), "--frames 3");
	EXPECT_EQ(run.Status, 0) << run.Errors;
	for (const char* line : { "start print: at start\n", "start print: two\nstart print: lines\n", "frame 2 print: frame two\n",
			 "start warning: The scene does not exist: Nowhere\n",
			 "frame 2 warning: The document file could not be opened: /nonexistent/other.vesk\n" })
		EXPECT_NE(run.Log.find(line), std::string::npos) << line << run.Log;

	const SRunResult strict = runHeadless(folder, application, folder.file("strict"), "--frames 3 --fail-on warning");
	EXPECT_EQ(strict.Status, 1);
	EXPECT_NE(strict.Errors.find("start, warning: The scene does not exist: Nowhere"), std::string::npos) << strict.Errors;
}

TEST(HeadlessRun, TheRunsWritersTellWhetherTheirBytesArrived)
{
	hxtest::TempFolder folder;
	CRunLog log;
	ASSERT_TRUE(log.open(folder.file("log.txt").c_str()));
	log.onScriptPrint("one");
	log.setFrame(3);
	log.onScriptPrint("two\r\nthree\n");
	log.onScriptPrint("");
	log.note("done");
	EXPECT_TRUE(log.close());
	EXPECT_EQ(readFileText(folder.file("log.txt")),
		"start print: one\nframe 3 print: two\nframe 3 print: three\nframe 3 print: \nframe 3 runner: done\n");

	// /dev/full takes nothing, as a full disk would; the library's buffer hides it until closing.
	CRunLog full;
	ASSERT_TRUE(full.open("/dev/full"));
	full.note("lost");
	EXPECT_FALSE(full.close());
	EXPECT_EQ(full.getWriteFailure(), core::stringc(std::strerror(ENOSPC)));

	const char bytes[] = "picture";
	EXPECT_TRUE(hx::platform::writeWholeFile(folder.file("picture.png").c_str(), bytes, sizeof(bytes)));
	EXPECT_EQ(readFileText(folder.file("picture.png")), std::string(bytes, sizeof(bytes)));
	errno = 0;
	EXPECT_FALSE(hx::platform::writeWholeFile("/dev/full", bytes, sizeof(bytes)));
	EXPECT_EQ(errno, ENOSPC);
	EXPECT_FALSE(hx::platform::writeWholeFile(folder.file("missing/picture.png").c_str(), bytes, sizeof(bytes)));
}

TEST(HeadlessRun, OutputThatCannotBeWrittenFailsTheRun)
{
	// A file linked to /dev/full takes nothing, as a full disk would; a folder in the way of a
	// file cannot be opened as one.
	hxtest::TempFolder folder;
	const std::string application = publishWithScript(folder, CLEAN_SCRIPT);
	const struct
	{
		const char* File;
		bool Folder;
		const char* Reason;
	} cases[] = {
		{ "log.txt", false, "log.txt: No space left on device" },
		{ "frame-000002.png", false, "frame-000002.png: No space left on device" },
		{ "frame-000004.png", true, "frame-000004.png: Is a directory" },
		{ "sound.wav", false, "sound.wav: No space left on device" },
		{ "sound.wav", true, "sound.wav: it could not be opened" },
	};
	int index = 0;
	for (const auto& c : cases)
	{
		const std::string out = folder.file("out" + std::to_string(index++));
		ASSERT_EQ(hxtest::runCommand("mkdir -p '" + out + "'"), 0);
		const std::string blocked = out + "/" + c.File;
		ASSERT_EQ(c.Folder ? hxtest::runCommand("mkdir '" + blocked + "'") : symlink("/dev/full", blocked.c_str()), 0);
		const SRunResult run = runHeadless(folder, application, out, "--frames 4 --png-every 2");
		EXPECT_EQ(run.Status, 2) << c.File << "\n" << run.Errors;
		const std::string failure = "cannot write " + out + "/" + c.Reason;
		EXPECT_NE(run.Errors.find(failure), std::string::npos) << run.Errors;
		if (std::string(c.File) != "log.txt")
			EXPECT_NE(run.Log.find("runner failure: " + failure), std::string::npos) << run.Log;
	}
}

TEST(HeadlessRun, TheOutputFolderIsWhereItWasWhenTheRunStarted)
{
	// The script moves the working directory to a folder that has an "out" of its own.
	hxtest::TempFolder folder;
	ASSERT_EQ(hxtest::runCommand("mkdir -p '" + folder.file("elsewhere/out") + "'"), 0);
	const std::string application = publishWithScript(folder, "hxpSetWorkingDirectory('elsewhere');\n");
	const SRunResult run = runHeadless(folder, application, "out", "--frames 2 --png-every 1");
	EXPECT_EQ(run.Status, 0) << run.Errors;
	for (const char* picture : { "frame-000001.png", "frame-000002.png" })
	{
		EXPECT_FALSE(hxtest::readWholeFile(folder.file("out/") + picture).empty()) << picture;
		EXPECT_TRUE(hxtest::readWholeFile(folder.file("elsewhere/out/") + picture).empty()) << picture;
	}
}

TEST(HeadlessRun, LongTextsCostTimeInProportionToTheirLength)
{
	// Work that grew with the square of these lengths took hours and is ended by the timeout.
	hxtest::TempFolder folder;
	const std::string unbroken(2000000, 'x');
	std::string shortLines;
	for (int i = 0; i < 400000; ++i)
		shortLines += "ab\r\n";
	const std::string application = hxtest::publishTwoScenes(
		folder,
		[&](CVesk3DScene* hall) {
			scene::ISceneNode* cube = hxtest::addCarriedCube(hall->getSceneManager(), 1, core::vector3df(1, 2, 13), 2.f);
			addMultilineText(hall->getSceneManager(), unbroken);
			addMultilineText(hall->getSceneManager(), shortLines);
			scene::CVeskAnimatorOnKeyPress* trigger = new scene::CVeskAnimatorOnKeyPress(hall->getSceneManager());
			trigger->KeyCode = KEY_KEY_C;
			CHXActionSwitchToScene* toYard = new CHXActionSwitchToScene();
			toYard->SceneName = "Yard";
			hxtest::giveList(trigger, &scene::CVeskAnimatorOnKeyPress::setActions, { toYard });
			cube->addAnimator(trigger);
			trigger->drop();
		});
	// A long text typed: the key that switches to the yard comes last.
	std::string typed;
	for (int i = 0; i < 300000; ++i)
		typed += "x\\\"";
	const SRunResult run = runToTheYard(folder, application, "5 type \"" + typed + "c\"\n");
	EXPECT_EQ(run.Status, 0) << run.Errors << run.Log;
}
