// Start-up of the demo (published without its loading image) up to its first drawn scene frame
// against a stock engine program that opens a window of the same size and draws one frame,
// program and stock runs in turns, on the display in DISPLAY. Prints the median of each side and
// program / stock. Measured the same way:
// - an application of one empty scene: the player's own start-up, apart from what the demo's
//   scenes cost to draw the first time;
// - the demo as published, up to its loading image: the first frame its user sees.
//
//   helixpane-bench-startup [--runs=N] [benchmark options]
//
// Each run is a new process, timed from its start until the probe library ends it right after
// the frame reached the display.
#include "CAlternatingRunsReporter.h"
#include "alternatingRuns.h"
#include "firstFrameProbe.h"

#include "document/SPublishedTrailer.h"
#include "document/publishedExecutable.h"

#include <benchmark/benchmark.h>
#include <irrlicht.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace irr;

namespace
{

//! Runs per side unless --runs says otherwise.
const u32 DEFAULT_RUNS = 15;

//! The loading screen is the player's first frame; the application's own first frame is the next.
const int PLAYER_LOADING_SCREEN_FRAME = 1;
const int PLAYER_FIRST_SCENE_FRAME = 2;
const int STOCK_FIRST_FRAME = 1;
//! Right after a program closes, the display now and then refuses the next connection.
const int ATTEMPTS = 3;
//! A published application the benchmark starts.
struct SApplication
{
	const char* CaseName;
	const char* Executable;
	//! The program's frame whose arrival on the display ends a run.
	int Frame;
};

//! A program that has not drawn the frame by then never will.
const unsigned RUN_LIMIT_SECONDS = 60;

//! Starts the program with the probe ending it after frame; answers the seconds it ran, or
//! a negative number when the probe did not end it.
double runUntilFrame(const std::vector<std::string>& command, int frame)
{
	const auto start = std::chrono::steady_clock::now();
	const pid_t child = fork();
	if (child < 0)
		return -1;
	if (child == 0)
	{
		setenv("LD_PRELOAD", HX_FIRST_FRAME_PROBE, 1);
		setenv(FIRST_FRAME_PROBE_FRAME_VARIABLE, std::to_string(frame).c_str(), 1);
		freopen("/dev/null", "w", stdout);
		freopen("/dev/null", "w", stderr);
		// The alarm outlives exec and ends a program that never draws the frame.
		alarm(RUN_LIMIT_SECONDS);
		std::vector<char*> arguments;
		for (const std::string& word : command)
			arguments.push_back(const_cast<char*>(word.c_str()));
		arguments.push_back(0);
		execv(arguments[0], arguments.data());
		_exit(127);
	}
	int status = 0;
	if (waitpid(child, &status, 0) != child)
		return -1;
	const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
	return WIFEXITED(status) && WEXITSTATUS(status) == FIRST_FRAME_PROBE_EXIT_STATUS ? elapsed.count() : -1;
}

void timeStartUp(benchmark::State& state, const std::vector<std::string>& command, int frame)
{
	for (auto _ : state)
	{
		double seconds = -1;
		for (int attempt = 0; attempt < ATTEMPTS && seconds < 0; ++attempt)
		{
			if (attempt > 0)
				usleep(200 * 1000);
			seconds = runUntilFrame(command, frame);
		}
		if (seconds < 0)
		{
			state.SkipWithError((command[0] + " did not draw its first frame").c_str());
			break;
		}
		state.SetIterationTime(seconds);
	}
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	u32 runs = 0;
	if (!initializeBenchmarks(argc, argv, DEFAULT_RUNS, runs, OptionTaker()))
		return 1;
	if (!std::getenv("DISPLAY"))
	{
		std::fprintf(stderr, "no display: run it under tests/support/with-display.sh\n");
		return 1;
	}
	// Whatever the applications store or cache goes to a folder of this run alone, never to the
	// user's own. The first run fills the cache as a user's first start does; the rest read it.
	char dataFolder[] = "/tmp/helixpane-startup-bench-XXXXXX";
	if (!mkdtemp(dataFolder))
	{
		std::perror("no temporary folder");
		return 1;
	}
	setenv("XDG_DATA_HOME", dataFolder, 1);
	setenv("XDG_CACHE_HOME", dataFolder, 1);

	// The first two come without a loading image, which would stay up for seconds on purpose. All
	// start as a user starts them.
	const SApplication applications[] = { { "first-frame", HX_DEMO_EXECUTABLE, PLAYER_FIRST_SCENE_FRAME },
		{ "empty-document", HX_EMPTY_EXECUTABLE, PLAYER_FIRST_SCENE_FRAME },
		{ "loading-image", HX_PUBLISHED_DEMO_EXECUTABLE, PLAYER_LOADING_SCREEN_FRAME } };
	for (const SApplication& application : applications)
	{
		SPublishedTrailer trailer;
		io::IReadFile* executable = readPublishedTrailer(application.Executable, trailer);
		if (executable)
			executable->drop();
		if (!trailer.isValid())
		{
			std::fprintf(stderr, "%s is no published application\n", application.Executable);
			std::error_code ignored;
			std::filesystem::remove_all(dataFolder, ignored);
			return 1;
		}
		std::printf("%s: window %d x %d\n", application.CaseName, trailer.windowWidth, trailer.windowHeight);
		const std::vector<std::string> program = { application.Executable };
		const int frame = application.Frame;
		const std::vector<std::string> stock = { HX_STOCK_FIRST_FRAME, std::to_string(trailer.windowWidth),
			std::to_string(trailer.windowHeight) };
		registerAlternatingRuns(application.CaseName, runs,
			[program, frame](benchmark::State& state) { timeStartUp(state, program, frame); },
			[stock](benchmark::State& state) { timeStartUp(state, stock, STOCK_FIRST_FRAME); },
			[](benchmark::internal::Benchmark* run) { run->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond); });
	}
	// The CPU times are this program's, which only waits.
	CAlternatingRunsReporter reporter("at most 1.5", false);
	benchmark::RunSpecifiedBenchmarks(&reporter);
	benchmark::Shutdown();
	std::error_code ignored;
	std::filesystem::remove_all(dataFolder, ignored);
	return reporter.hadFailures() ? 1 : 0;
}
