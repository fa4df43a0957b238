#include "player/CPlayer.h"
#include "player/SCommandLineOptions.h"

#include <cstdio>
#include <cstdlib>

namespace
{

//! Exit status of a player that could not open its window.
const int EXIT_NO_DEVICE = 1;

void reportMissingDevice()
{
	const char* display = std::getenv("DISPLAY");
	std::fprintf(stderr, "helixpane-player: no OpenGL window could be opened%s\n",
		display && *display ? " on the display" : ": DISPLAY is not set");
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	SCommandLineOptions options;
	options.parse(argc, argv);
	CPlayer player(options.debug, options.windowed, options.headMountedDisplay,
		options.scriptPath.size() ? options.scriptPath.c_str() : 0, options.hasWindowSize ? &options.windowSize : 0);
	if (!player.getDevice())
	{
		reportMissingDevice();
		return EXIT_NO_DEVICE;
	}
	player.run();
	return 0;
}
