// Real time of one frame of the demo's gallery with its screen's movie playing against the same
// gallery with the movie stopped: one player on the OpenGL driver (run under a display, e.g.
// tests/support/with-display.sh), both sides in turns. Prints the median frame of each side and
// playing / stopped ("program" is playing, "stock" stopped).
//
//   helixpane-bench-movie-frame [--runs=N] [benchmark options]
#include "alternatingRuns.h"

#include "demo/demoActions.h"
#include "player/CPlayer.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace irr;

namespace
{

const u32 DEFAULT_RUNS = 5;
const s32 WIDTH = 1024;
const s32 HEIGHT = 640;

void setMoviePlaying(CPlayer* player, bool playing)
{
	IVeskMovieStream* stream = player->getMovieStream(DEMO_MOVIE, playing, 0);
	if (!stream)
		return;
	if (playing)
		stream->play(true);
	else
		stream->stop();
	stream->drop();
}

void drawFrames(benchmark::State& state, CPlayer* player, bool playing)
{
	setMoviePlaying(player, playing);
	for (auto _ : state)
		player->drawFrame();
	if (player->getMovies().isAnyPlaying() != playing)
		state.SkipWithError(playing ? "the movie did not play" : "the movie did not stop");
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	u32 runs = DEFAULT_RUNS;
	if (!initializeBenchmarks(argc, argv, DEFAULT_RUNS, runs, OptionTaker()))
		return 1;
	hxtest::TempFolder folder;
	const std::string published = hxtest::publishDemo(folder);
	if (published.empty())
		return 1;
	CPlayer* player = hxtest::startOpenGLPlayer(published, WIDTH, HEIGHT);
	if (!player->getDevice())
	{
		std::fprintf(stderr, "helixpane-bench-movie-frame: no OpenGL device (run it under a display)\n");
		player->drop();
		return 1;
	}
	player->switchToScene("Gallery");
	player->drawFrame();
	// The screen's triggers would start the movie again; each side decides instead.
	scene::ISceneNode* screen = player->getCurrentSceneManager()->getSceneNodeFromName("screen");
	if (!screen || !player->getMovies().isAnyPlaying())
	{
		std::fprintf(stderr, "helixpane-bench-movie-frame: the gallery's screen plays no movie\n");
		player->drop();
		return 1;
	}
	screen->removeAnimators();
	registerAlternatingRuns("gallery frame", runs,
		[player](benchmark::State& state) { drawFrames(state, player, true); },
		[player](benchmark::State& state) { drawFrames(state, player, false); },
		[](benchmark::internal::Benchmark* run) { run->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime(); });
	const int status = runAlternatingRuns("the frame with the movie playing (program) against stopped (stock)", false);
	player->drop();
	return status;
}
