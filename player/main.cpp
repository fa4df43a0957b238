#include "document/publishedApplication.h"
#include "player/CPlayer.h"
#include "player/SCommandLineOptions.h"

#include <irrlicht.h>

#include <cstdio>

namespace
{

//! Plays the application appended to another published executable. A file that holds none
//! is said on standard error and ends the process with status 1: whoever named it is told.
int playOtherApplication(const SCommandLineOptions& options)
{
	SPublishedTrailer trailer;
	std::string error;
	irr::io::IReadFile* executable = openPublishedApplication(options.playPath.c_str(), trailer, error);
	if (!executable)
	{
		std::fprintf(stderr, "helixpane-player: %s\n", error.c_str());
		return 1;
	}
	{
		CPlayer player(executable, options.debug, options.windowed, options.scriptPath.size() ? options.scriptPath.c_str() : 0,
			options.hasWindowSize ? &options.windowSize : 0, irr::createDeviceEx);
		executable->drop();
		player.run();
	}
	return 0;
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	SCommandLineOptions options;
	options.parse(argc, argv);
	if (options.playPath.size())
		return playOtherApplication(options);
	{
		CPlayer player(options.debug, options.windowed, options.headMountedDisplay,
			options.scriptPath.size() ? options.scriptPath.c_str() : 0,
			options.hasWindowSize ? &options.windowSize : 0);
		player.run();
	}
	return 0;
}
