/*
 * Plays one fuzz input as a published application. The input's choice bytes drive both the input
 * steps and the generated script, steps first, and the script goes into the document built from
 * the input. The document is written into the run folder. A player is then started on the null
 * driver, with a fixed clock, the SEED and XDG folders inside the run folder. Frames are drawn,
 * and afterwards the script limit, the working directory and the folder contents are reset for the
 * next input.
 */
#include "fuzz/documentRun/CDocumentRun.h"

#include "document/CVeskDocument.h"
#include "document/publishedExecutable.h"
#include "fuzz/documentRun/CFuzzBytes.h"
#include "fuzz/documentRun/CScriptGenerator.h"
#include "fuzz/documentRun/SDocumentRunInput.h"
#include "fuzz/documentRun/fuzzDocument.h"
#include "fuzz/documentRun/fuzzInputSteps.h"
#include "player/CPlayer.h"
#include "runner/CFixedClock.h"
#include "runner/CFixedStepFrames.h"
#include "runner/CRepeatableRunConditions.h"
#include "script/IScriptEngine.h"
#include "script/scriptRunTimeLimit.h"

#include <irrlicht.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace irr;

namespace
{

// Kept by emptyFolder across inputs and used as XDG_CACHE_HOME, so the script library's cache
// survives between runs.
const c8* const CACHE_FOLDER = "cache";

//! An environment variable set for the life of the object, then as it was.
class CEnvironmentValue
{
public:
	CEnvironmentValue(const c8* name, const std::string& value) : Name(name)
	{
		// The old value is copied into a string before setenv, because setenv may change the
		// storage getenv's pointer refers to.
		const c8* previous = std::getenv(name);
		HadValue = previous != 0;
		if (HadValue)
			Previous = previous;
		setenv(name, value.c_str(), 1);
	}
	// Restores the variable, or removes it if it had no value before.
	~CEnvironmentValue()
	{
		if (HadValue)
			setenv(Name, Previous.c_str(), 1);
		else
			unsetenv(Name);
	}

private:
	const c8* Name;
	bool HadValue;
	std::string Previous;
};

// Factory handed to CPlayer: it keeps the asked parameters but forces the null driver, then seeds
// the device so runs repeat.
IrrlichtDevice* makeNullDevice(const SIrrlichtCreationParameters& asked)
{
	SIrrlichtCreationParameters parameters = asked;
	parameters.DriverType = video::EDT_NULL;
	IrrlichtDevice* device = createDeviceEx(parameters);
	if (device)
		CRepeatableRunConditions::prepareDevice(device, CDocumentRun::SEED);
	return device;
}

void writeOrAbort(const std::string& path, const std::vector<u8>& bytes)
{
	std::ofstream file(path, std::ios::binary | std::ios::trunc);
	file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
	file.close();
	// A failed open or write shows as a failed stream after close, and the process aborts.
	if (!file)
	{
		std::fprintf(stderr, "cannot write %s\n", path.c_str());
		std::abort();
	}
}

} // end anonymous namespace

SDocumentRunReport CDocumentRun::play(const u8* data, size_t size)
{
	const SDocumentRunInput input = SDocumentRunInput::fromBytes(data, size);
	CFuzzBytes choices(input.Choices.data(), input.Choices.size());
	const std::vector<SInputStep> steps = generateInputSteps(choices, FRAMES);
	const std::string script = CScriptGenerator(choices).generate();
	const std::vector<u8> document = buildFuzzDocument(input, script);

	std::error_code failure;
	const std::filesystem::path previousDirectory = std::filesystem::current_path(failure);
	// Relative paths the player and scripts write land in the folder while it is the working
	// directory; it is restored after the run.
	std::filesystem::current_path(Folder, failure);
	if (failure)
	{
		std::fprintf(stderr, "cannot work in %s\n", Folder.c_str());
		std::abort();
	}
	// Scripts may switch to the application's document by its file name.
	writeOrAbort(Folder + "/app.vesk", document);
	// Cleared on each play, since onScriptError adds to it.
	Report = SDocumentRunReport();
	{
		// The block scope destroys the player, clock, conditions and environment values before the
		// limit and directory are reset.
		CEnvironmentValue dataHome("XDG_DATA_HOME", Folder + "/data");
		CEnvironmentValue cacheHome("XDG_CACHE_HOME", Folder + "/" + CACHE_FOLDER);
		CFixedClock clock;
		CRepeatableRunConditions conditions(&clock, SEED, (Folder + "/sound.wav").c_str());
		setScriptRunTimeLimit(SCRIPT_RUN_LIMIT_MS);
		io::IReadFile* executable = createPublishedInMemory(document.data(), u32(document.size()), "app");
		// Set only while the player is built, so StartSyntaxErrors counts errors of start-up
		// alone.
		setScriptErrorListener(this);
		CPlayer player(executable, (input.Switches & SDocumentRunInput::ES_DEBUG) != 0, true, 0, 0, &makeNullDevice);
		setScriptErrorListener(0);
		executable->drop();
		Report.ScriptRead = player.getDocument() && player.getDocument()->getScriptText() == script.c_str();
		// The probe throws when the variable set by the script's first line is undefined.
		if (Report.ScriptRead && player.getScriptEngine())
			Report.ScriptStarted = player.getScriptEngine()->executeCode(
				(std::string("if (typeof ") + CScriptGenerator::STARTED_VARIABLE + " === 'undefined') throw 0;").c_str());
		if (player.getDevice())
		{
			CFixedStepFrames frames(player, clock, STEP_MS, steps);
			// Frames are numbered from 1; drawing stops at FRAMES or as soon as drawFrame answers
			// false.
			while (Report.FramesDrawn < FRAMES && frames.drawFrame(Report.FramesDrawn + 1))
				++Report.FramesDrawn;
		}
	}
	setScriptRunTimeLimit(0);
	std::filesystem::current_path(previousDirectory, failure);
	emptyFolder();
	return Report;
}

void CDocumentRun::onScriptError(const c8* text)
{
	const std::string error = text;
	// Counts only errors of code named "script" that are syntax errors, for example "script:
	// SyntaxError ...".
	if (error.compare(0, 7, "script:") == 0 && error.find("SyntaxError") != std::string::npos)
		++Report.StartSyntaxErrors;
}

void CDocumentRun::emptyFolder()
{
	std::error_code failure;
	// Errors go to failure and are ignored.
	for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(Folder, failure))
		if (entry.path().filename() != CACHE_FOLDER)
			std::filesystem::remove_all(entry.path(), failure);
}
