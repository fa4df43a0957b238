// Reloads a scene with every post effect and a water surface over and over in a player on
// OpenGL, copying the water once per round, and prints the memory in use after a warm-up and at
// the end. Fails when it grew by more than the allowance: a round that leaves something behind
// shows as a growth that rises with the rounds.
//   helixpane-reload-soak [ROUNDS [WARM_UP_ROUNDS [ALLOWED_GROWTH_KIB]]]   (default: 500 100 2048)
// Run it on a display (tests/support/with-display.sh).
#include "player/CPlayer.h"
#include "script/IScriptEngine.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace irr;

namespace
{

//! The resident size in KiB, as the kernel tells it.
long residentKiB()
{
	std::ifstream status("/proc/self/status");
	std::string line;
	while (std::getline(status, line))
		if (line.compare(0, 6, "VmRSS:") == 0)
			return std::atol(line.c_str() + 6);
	return -1;
}

void playRounds(CPlayer* player, int rounds)
{
	for (int round = 0; round < rounds; ++round)
	{
		player->reloadScene("Hall");
		player->getScriptEngine()->executeCode("hxpCloneSceneNode(hxpGetSceneNodeFromName('water'));");
		player->drawFrame();
	}
}

void report(const char* when, int rounds, size_t allocated)
{
	std::printf("%-14s %4d reloads: %9.1f KiB allocated, %7ld KiB resident\n", when, rounds, allocated / 1024.0,
		residentKiB());
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	const int rounds = argc > 1 ? std::atoi(argv[1]) : 500;
	const int warmUp = argc > 2 ? std::atoi(argv[2]) : 100;
	const long allowedKiB = argc > 3 ? std::atol(argv[3]) : 2048;
	hxtest::TempFolder folder;
	CPlayer* player = hxtest::startOpenGLPlayer(hxtest::publishTwoScenes(folder, hxtest::furnishPool), 320, 240);
	if (!player->getDevice())
	{
		std::fprintf(stderr, "reload soak: no OpenGL device\n");
		delete player;
		return 2;
	}
	playRounds(player, warmUp);
	const size_t warm = hxtest::allocatedBytes();
	report("after warm-up", warmUp, warm);
	playRounds(player, rounds);
	const size_t end = hxtest::allocatedBytes();
	report("at the end", warmUp + rounds, end);
	delete player;

	const double grownKiB = (double(end) - double(warm)) / 1024.0;
	std::printf("grown by %.1f KiB over %d reloads (allowed %ld KiB)\n", grownKiB, rounds, allowedKiB);
	return grownKiB > double(allowedKiB) ? 1 : 0;
}
