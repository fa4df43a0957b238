/*
 * Builds the headless runner's command line with CLI11. Most options bind straight into an
 * SRunOptions member. The fail level and window size are held as text and turned into that
 * struct's fields only after parsing succeeds, so getOptions is complete only after parse has
 * returned true.
 */
#include "CRunCommandLine.h"

#include "runner/CHeadlessRun.h"

#include <cstdio>
#include <map>

namespace
{

const char* const DESCRIPTION =
	"Runs a published application (or a bare document) without a user: on a virtual display of\n"
	"its own when DISPLAY is not set, on an engine clock that advances a fixed step per frame,\n"
	"with keys, mouse moves, clicks and text replayed from a file at given frames. Chosen frames\n"
	"are written as PNG pictures, the log as text (log.txt) and the sound as sound.wav, all into\n"
	"the output folder. The same options give the same pictures and log on the same machine.\n"
	"\n"
	"Exit status: 0 passed; 1 a script error, a log line of the --fail-on level or an input\n"
	"expectation that did not hold; 2 bad options, input file, application, or an output\n"
	"folder or file that cannot be written; 3 no display or no OpenGL device.";

const char* const INPUT_HELP =
	"Input steps to replay, one per line: FRAME key down|up|press KEY; FRAME mouse move X Y;\n"
	"FRAME mouse down|up|click left|right|middle [X Y]; FRAME type \"TEXT\"; FRAME expect scene NAME\n"
	"(README: \"Running an application in CI\")";

} // end anonymous namespace

CRunCommandLine::CRunCommandLine() : App(DESCRIPTION, "helixpane-run")
{
	App.get_formatter()->column_width(30);
	App.add_option("application", Options.applicationPath, "Published executable or document to run")
		->required()
		->check(CLI::ExistingFile);
	App.add_option("--out", Options.outputFolder, "Folder for the pictures, log.txt and sound.wav; made when missing")
		->required();
	App.add_option("--frames", Options.frames, "Frames to draw")->check(CLI::Range(1u, 100000000u))->capture_default_str();
	App.add_option("--step-ms", Options.stepMs, "Engine time between two frames, in milliseconds")
		->check(CLI::Range(1u, 60000u))
		->capture_default_str();
	App.add_option("--input", Options.inputPath, INPUT_HELP)->check(CLI::ExistingFile);
	App.add_option("--png-every", Options.pictureEvery,
		"Write every K-th frame (frames K, 2K, ...) as frame-NNNNNN.png; 0 writes none")
		->capture_default_str();
	App.add_option("--fail-on", FailLevel,
		"Fail when a log line of this level or above is logged: warning, error or none (script errors always fail)")
		->check(CLI::IsMember({ "none", "warning", "error" }))
		->default_str("none");
	// Turning off extra arguments makes each --allow take exactly one value, so giving the option
	// again adds another line to the list.
	App.add_option("--allow", Options.allowedLines,
		"A log line that contains TEXT never fails the run, whatever its level; may be given again")
		->type_name("TEXT")
		->allow_extra_args(false);
	App.add_option("--seed", Options.seed, "Seed of Math.random and the engine's random numbers")
		->check(CLI::Range(1u, 4294967295u))
		->capture_default_str();
	App.add_option("--size", WindowSize, "Window size WIDTHxHEIGHT instead of the application's, for example 640x400")
		->check(CLI::Validator(
			[](std::string& value) {
				unsigned width = 0, height = 0;
				char end = 0;
				// Requiring exactly two conversions rejects trailing text: "640x400" converts 2,
				// "640x400px" converts 3 and "640" converts 1, so only the first passes.
				if (std::sscanf(value.c_str(), "%ux%u%c", &width, &height, &end) == 2 && width > 0 && height > 0
					&& width <= 8192 && height <= 8192)
					return std::string();
				return std::string("expected WIDTHxHEIGHT, each 1 to 8192");
			},
			"WIDTHxHEIGHT"));
	App.add_flag("--private-display", Options.privateDisplay, "Start a virtual display even when DISPLAY names one");
}

bool CRunCommandLine::parse(int argc, char** argv, int& exitCode)
{
	// The option library reports usage errors by throwing; they end here.
	try
	{
		App.parse(argc, argv);
	}
	catch (const CLI::ParseError& error)
	{
		// App.exit prints the help or the error and answers 0 only for a help request; any other
		// status becomes the bad-request code.
		exitCode = App.exit(error) == 0 ? 0 : CHeadlessRun::ES_BAD_REQUEST;
		return false;
	}
	const std::map<std::string, irr::ELOG_LEVEL> levels = { { "none", irr::ELL_NONE }, { "warning", irr::ELL_WARNING },
		{ "error", irr::ELL_ERROR } };
	// FailLevel stays empty when --fail-on is absent, because default_str only sets the text shown
	// in help. The call to at cannot throw, because IsMember already limited the text to the three
	// keys in the map.
	Options.failLevel = FailLevel.empty() ? irr::ELL_NONE : levels.at(FailLevel);
	// No trailing check is needed here because the validator already proved the shape, so
	// "640x400" sets width 640 and height 400. Without --size, both fields keep their SRunOptions
	// defaults.
	if (!WindowSize.empty())
		std::sscanf(WindowSize.c_str(), "%ux%u", &Options.width, &Options.height);
	exitCode = 0;
	return true;
}
