#include "document/publishedApplication.h"
#include "player/CPlayer.h"
#include "player/SCommandLineOptions.h"

#include <irrlicht.h>

#include <cstdio>
#include <cstdlib>

namespace
{

//! Exit status of a player that could not open its window, or was named a file that holds no
//! application.
const int EXIT_FAILURE_SAID = 1;

void reportMissingDevice()
{
	const char* display = std::getenv("DISPLAY");
	std::fprintf(stderr, "helixpane-player: no OpenGL window could be opened%s\n",
		display && *display ? " on the display" : ": DISPLAY is not set");
}

int run(CPlayer& player)
{
	if (!player.getDevice())
	{
		reportMissingDevice();
		return EXIT_FAILURE_SAID;
	}
	player.run();
	return 0;
}

//! Plays the application appended to another published executable. A file that holds none
//! is said on standard error: whoever named it is told.
int playOtherApplication(const SCommandLineOptions& options)
{
	SPublishedTrailer trailer;
	std::string error;
	irr::io::IReadFile* executable = openPublishedApplication(options.playPath.c_str(), trailer, error);
	if (!executable)
	{
		std::fprintf(stderr, "helixpane-player: %s\n", error.c_str());
		return EXIT_FAILURE_SAID;
	}
	CPlayer player(executable, options.debug, options.windowed, options.scriptPath.size() ? options.scriptPath.c_str() : 0,
		options.hasWindowSize ? &options.windowSize : 0, irr::createDeviceEx);
	executable->drop();
	return run(player);
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	SCommandLineOptions options;
	options.parse(argc, argv);
	if (options.playPath.size())
		return playOtherApplication(options);
	CPlayer player(options.debug, options.windowed, options.headMountedDisplay,
		options.scriptPath.size() ? options.scriptPath.c_str() : 0, options.hasWindowSize ? &options.windowSize : 0);
	return run(player);
}
