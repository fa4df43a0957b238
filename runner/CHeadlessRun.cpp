/*
 * Runs a published application, or a bare document published in memory, without a user, for a
 * fixed number of fixed-step frames. It replays scripted input and writes a log, frame pictures
 * and a sound file into an output folder. run keeps a strict order: output folder and log, input
 * steps, application file, a virtual display if needed, a temporary data folder, the repeatable
 * run conditions, then the player and its frames, and finally teardown. When any output file is
 * incomplete, the run ends as a bad request rather than passed or failed.
 */
#include "runner/CHeadlessRun.h"

#include "document/CVeskDocument.h"
#include "document/SPublishedTrailer.h"
#include "document/publishedExecutable.h"
#include "format/CVeskDeserializer.h"
#include "platform/wholeFile.h"
#include "player/CPlayer.h"
#include "player/IPlayerPrintListener.h"
#include "runner/CFixedStepFrames.h"
#include "runner/CFramePictures.h"
#include "runner/CInputStepsReader.h"
#include "runner/CRepeatableRunConditions.h"
#include "runner/CVirtualDisplay.h"
#include "scene/CVeskScene.h"
#include "script/IScriptErrorListener.h"
#include "sound/COndixWaveFileSoundEngine.h"

#include <irrlicht.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <vector>

using namespace irr;

const c8* const CHeadlessRun::LOG_FILE = "log.txt";
const c8* const CHeadlessRun::SOUND_FILE = "sound.wav";

namespace
{

//! Large enough for the windows applications ask for; the window is fitted to it.
const u32 DISPLAY_WIDTH = 1920;
const u32 DISPLAY_HEIGHT = 1200;

void tellUser(const core::stringc& text)
{
	std::fprintf(stderr, "helixpane-run: %s\n", text.c_str());
}

bool hasDisplay()
{
	const char* display = std::getenv("DISPLAY");
	// An empty DISPLAY counts as no display.
	return display && *display;
}

//! The document in a file, published in memory.
io::IReadFile* publishInMemory(io::IReadFile* document)
{
	// The whole file is read; a short read gives null.
	std::vector<u8> bytes(size_t(document->getSize()));
	document->seek(0);
	if (document->read(bytes.data(), u32(bytes.size())) != s32(bytes.size()))
		return 0;
	return createPublishedInMemory(bytes.data(), u32(bytes.size()), document->getFileName());
}

bool isDocument(io::IReadFile* file)
{
	// Starts from the beginning, wherever earlier reads left the position.
	file->seek(0);
	CVeskDeserializer* reader = new CVeskDeserializer(file, 0);
	u32 version = 0;
	// Only whether a header parses matters; the version is not used.
	const bool document = reader->readHeader(version);
	reader->drop();
	return document;
}

} // end anonymous namespace

int CHeadlessRun::run()
{
	// Requests that are plainly bad end here, before any display, folder or player exists.
	if (!prepareOutputFolder() || !readInput())
		return ES_BAD_REQUEST;
	io::IReadFile* application = openApplication();
	if (!application)
		return ES_BAD_REQUEST;

	std::unique_ptr<CVirtualDisplay> display;
	if (Options.privateDisplay || !hasDisplay())
	{
		// The display is never smaller than the defaults: asking for 2560x1080 gives 2560x1200.
		display.reset(new CVirtualDisplay(core::max_(DISPLAY_WIDTH, Options.width), core::max_(DISPLAY_HEIGHT, Options.height)));
		if (!display->isRunning())
		{
			application->drop();
			tellUser(core::stringc("no display: ") + display->getFailure());
			return ES_NO_DISPLAY;
		}
	}

	// The early returns before this point leave no temporary data folder behind.
	if (!makeDataFolder())
	{
		application->drop();
		return ES_BAD_REQUEST;
	}
	fixRunConditions();
	// When width or height is 0, no size is passed and the player chooses its own.
	const core::dimension2di size(s32(Options.width), s32(Options.height));
	int status = ES_PASSED;
	{
		// The player lives only in this block, so it is destroyed before releaseRunConditions
		// clears the log's link to it and the listeners. The run drops its reference to the
		// application once the player has been made.
		CPlayer player(application, false, true, 0, Options.width && Options.height ? &size : 0, makeDeviceMaker());
		application->drop();
		if (!player.getDevice())
		{
			Failure = "no OpenGL device could be made on the display";
			status = ES_NO_DISPLAY;
		}
		else
		{
			status = playFrames(player);
			closeSoundFile(player);
		}
	}
	releaseRunConditions();
	return finish(status);
}

void CHeadlessRun::fixRunConditions()
{
	const core::stringc soundPath = OutputFolder + "/" + SOUND_FILE;
	// The sound file path and the seed fix what would otherwise differ between runs.
	Conditions.reset(new CRepeatableRunConditions(&Clock, Options.seed, soundPath.c_str()));
	setScriptErrorListener(&Log);
	setPlayerPrintListener(&Log);
	Log.setFailLevel(Options.failLevel);
	Log.setAllowedLines(Options.allowedLines);
}

void CHeadlessRun::releaseRunConditions()
{
	// The player is gone by now, so the log must no longer forward to it.
	Log.setPlayer(0);
	setScriptErrorListener(0);
	setPlayerPrintListener(0);
	Conditions.reset();
	removeDataFolder();
}

CPlayerDeviceFactory::DeviceMaker CHeadlessRun::makeDeviceMaker()
{
	const u32 seed = Options.seed;
	CRunLog* log = &Log;
	// The run's log stands between the device and the player from the device's first line on,
	// and the engine's clock stands still until the frames move it.
	return [log, seed](const SIrrlichtCreationParameters& asked) -> IrrlichtDevice* {
		// The player's own receiver is kept by the log, which takes its place. Vsync is off so
		// that frames are not paced by the display.
		SIrrlichtCreationParameters parameters = asked;
		log->setPlayer(asked.EventReceiver);
		parameters.EventReceiver = log;
		parameters.Vsync = false;
		IrrlichtDevice* device = createDeviceEx(parameters);
		if (device)
			CRepeatableRunConditions::prepareDevice(device, seed);
		return device;
	};
}

bool CHeadlessRun::prepareOutputFolder()
{
	const core::stringc folder(Options.outputFolder.c_str());
	if (folder.empty())
	{
		tellUser("no output folder given");
		return false;
	}
	// A folder that already exists is used as it is.
	if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
	{
		tellUser(core::stringc("cannot make the output folder ") + folder + ": " + std::strerror(errno));
		return false;
	}
	// Scripts may change the working directory: everything goes where the folder was at start.
	char* absolute = realpath(folder.c_str(), 0);
	if (!absolute)
	{
		tellUser(core::stringc("cannot use the output folder ") + folder + ": " + std::strerror(errno));
		return false;
	}
	OutputFolder = absolute;
	std::free(absolute);
	const core::stringc logPath = OutputFolder + "/" + LOG_FILE;
	if (!Log.open(logPath.c_str()))
	{
		tellUser(core::stringc("cannot write into the output folder ") + folder + ": " + std::strerror(errno));
		return false;
	}
	return true;
}

bool CHeadlessRun::makeDataFolder()
{
	// mkdtemp replaces the Xs in place, so pattern becomes the folder's name.
	char pattern[] = "/tmp/helixpane-run-data-XXXXXX";
	if (!mkdtemp(pattern))
	{
		tellUser(core::stringc("cannot make a folder for stored variables: ") + std::strerror(errno));
		return false;
	}
	DataFolder = pattern;
	// Stored variables go into this fresh folder, so a run sees neither earlier runs' values nor
	// the user's.
	setenv("XDG_DATA_HOME", DataFolder.c_str(), 1);
	return true;
}

void CHeadlessRun::removeDataFolder()
{
	std::error_code ignored;
	std::filesystem::remove_all(DataFolder, ignored);
}

bool CHeadlessRun::readInput()
{
	// Without an input file the run has no steps: no input and no expectations.
	if (Options.inputPath.empty())
		return true;
	std::string text;
	if (!hx::platform::readWholeFile(Options.inputPath.c_str(), text))
	{
		tellUser(core::stringc("cannot read the input file ") + Options.inputPath.c_str());
		return false;
	}
	CInputStepsReader reader;
	if (!reader.read(text))
	{
		char place[64];
		// The message reads like a compiler's, for example "steps.txt:3:7: ...".
		std::snprintf(place, sizeof(place), ":%u:%u: ", reader.getErrorLine(), reader.getErrorColumn());
		tellUser(core::stringc(Options.inputPath.c_str()) + place + reader.getErrorMessage());
		return false;
	}
	Steps = reader.getSteps();
	return true;
}

io::IReadFile* CHeadlessRun::openApplication()
{
	io::IReadFile* file = io::createReadFile(Options.applicationPath.c_str());
	if (!file)
	{
		tellUser(core::stringc("cannot read the application ") + Options.applicationPath.c_str() + ": " + std::strerror(errno));
		return 0;
	}
	SPublishedTrailer trailer;
	readPublishedTrailer(file, trailer);
	// A published file is used directly. Otherwise a document is published in memory, and anything
	// else gives null.
	if (trailer.isValid())
		return file;
	io::IReadFile* published = isDocument(file) ? publishInMemory(file) : 0;
	file->drop();
	if (!published)
		tellUser(core::stringc(Options.applicationPath.c_str()) + " is neither a published application nor a document");
	return published;
}

int CHeadlessRun::playFrames(CPlayer& player)
{
	CFramePictures pictures(OutputFolder);
	player.setFrameObserver(&pictures);
	CFixedStepFrames frames(player, Clock, Options.stepMs, Steps);
	// frame ends as the first frame not drawn. With 100 frames asked for and the device ending at
	// frame 40, 39 were drawn; a complete run leaves frame at 101, giving 100.
	u32 frame = 1;
	for (; frame <= Options.frames; ++frame)
	{
		Log.setFrame(frame);
		// A pictureEvery of 0 takes no pictures. With 10, frames 10, 20, 30 and so on are written.
		if (Options.pictureEvery && frame % Options.pictureEvery == 0)
			pictures.pictureNextFrame(frame);
		if (!frames.drawFrame(frame))
			break;
		checkExpectations(player, frame);
	}
	player.setFrameObserver(0);
	const u32 drawn = frame - 1;
	char summary[128];
	std::snprintf(summary, sizeof(summary), "%u of %u frames drawn, %u pictures written", drawn, Options.frames,
		pictures.getWrittenCount());
	Log.note(summary);
	if (drawn < Options.frames)
		Log.note("the application ended itself");
	if (pictures.getFailedCount())
	{
		char count[64];
		std::snprintf(count, sizeof(count), " (%u pictures not written)", pictures.getFailedCount());
		outputFailed(pictures.getFirstFailure() + count);
	}
	// Input meant for frames never drawn fails the run, reported once for the first such step.
	for (const SInputStep& step : Steps)
		if (step.Frame > drawn)
		{
			char text[128];
			std::snprintf(text, sizeof(text), "input line %u was never replayed: frame %u was not drawn", step.Line, step.Frame);
			Log.fail(text);
			break;
		}
	return Log.hasFailed() ? ES_FAILED : ES_PASSED;
}

void CHeadlessRun::checkExpectations(CPlayer& player, u32 frame)
{
	// NextExpectation carries over between frames, so each step is visited once. Steps are walked
	// in stored order and stop at the first one beyond this frame. Only scene expectations of
	// exactly this frame are checked.
	for (; NextExpectation < Steps.size() && Steps[NextExpectation].Frame <= frame; ++NextExpectation)
	{
		const SInputStep& step = Steps[NextExpectation];
		if (step.Frame != frame || step.Kind != SInputStep::EIK_EXPECT_SCENE)
			continue;
		const core::stringc expected(step.Text.c_str());
		core::stringc current = "(none)";
		CVeskDocument* document = player.getDocument();
		// The name is that of the scene whose manager is current. If several match, the last one
		// wins; if none does, the name stays "(none)".
		for (s32 i = 0; document && i < document->getSceneCount(); ++i)
		{
			CVeskScene* scene = document->getScene(i);
			if (scene && scene->getSceneManager() && scene->getSceneManager() == player.getCurrentSceneManager())
				current = scene->getName();
		}
		if (current == expected)
			Log.note((core::stringc("the current scene is ") + expected + " as expected").c_str());
		else
		{
			char line[32];
			std::snprintf(line, sizeof(line), "input line %u: ", step.Line);
			Log.fail((core::stringc(line) + "the current scene is " + current + ", not " + expected).c_str());
		}
	}
}

void CHeadlessRun::closeSoundFile(CPlayer& player)
{
	const core::stringc path = OutputFolder + "/" + SOUND_FILE;
	// Any other sound engine, or none at all, means the sound file was never opened.
	ondix::COndixWaveFileSoundEngine* sound = dynamic_cast<ondix::COndixWaveFileSoundEngine*>(player.getSoundEngine());
	if (!sound)
		outputFailed(path + ": it could not be opened");
	else if (!sound->closeFile())
		outputFailed(path + ": " + std::strerror(sound->getWriteError()));
}

void CHeadlessRun::outputFailed(const core::stringc& what)
{
	// Every output failure fails the log, but only the first is reported as the reason.
	if (OutputFailure.empty())
		OutputFailure = what;
	Log.fail((core::stringc("cannot write ") + what).c_str());
}

int CHeadlessRun::finish(int status)
{
	// Logged before the log is closed, so the reason is part of the log file.
	if (!Failure.empty())
	{
		Log.fail(Failure.c_str());
		tellUser(Failure);
	}
	// A log that cannot be closed is itself missing output, unless an earlier output failure is
	// already reported.
	if (!Log.close() && OutputFailure.empty())
		OutputFailure = OutputFolder + "/" + LOG_FILE + ": " + Log.getWriteFailure();
	// A run whose pictures, sound or log are not all there cannot be taken for passed or failed.
	if (!OutputFailure.empty() && status != ES_NO_DISPLAY)
	{
		tellUser(core::stringc("cannot write ") + OutputFailure);
		return ES_BAD_REQUEST;
	}
	// Passing goes to standard output and failing to standard error, with counts and the first
	// failure.
	if (status == ES_PASSED)
		std::printf("helixpane-run: passed; the log is %s/%s\n", OutputFolder.c_str(), LOG_FILE);
	if (status == ES_FAILED)
	{
		char counts[160];
		std::snprintf(counts, sizeof(counts), "failed: %u script errors, %u log lines at the failing level, %u other failures; first: ",
			Log.getScriptErrorCount(), Log.getFailedLineCount(), Log.getRunnerFailureCount());
		tellUser(core::stringc(counts) + Log.getFirstFailure());
	}
	return status;
}
