/*
 * Reads flags and prefixed options into the struct's fields; when an option appears more than
 * once, the later argument wins.
 */
#include "player/SCommandLineOptions.h"

#include <cstdlib>
#include <cstring>

namespace
{

const char SCRIPT_PREFIX[] = "-script:";
const char RESOLUTION_PREFIX[] = "-resolution:";
const char PLAY_PREFIX[] = "-play:";

bool startsWith(const char* text, const char* prefix)
{
	return strncmp(text, prefix, strlen(prefix)) == 0;
}

} // end anonymous namespace

void SCommandLineOptions::parse(int argc, const char* const* argv)
{
	for (int i = 1; i < argc; ++i)
	{
		const char* argument = argv[i];
		// Null entries in argv are skipped.
		if (!argument)
			continue;
		if (strcmp(argument, "-debug") == 0)
			debug = true;
		else if (strcmp(argument, "-windowed") == 0)
			windowed = true;
		else if (strcmp(argument, "-oculusrift") == 0)
			headMountedDisplay = true;
		else if (startsWith(argument, SCRIPT_PREFIX))
			scriptPath = argument + strlen(SCRIPT_PREFIX);
		else if (startsWith(argument, RESOLUTION_PREFIX))
		{
			// The prefix contains no 'x', so the first 'x' is the separator. "-resolution:800x600"
			// gives 800 by 600, because atoi stops at the 'x'. "-resolution:800" has no 'x', so
			// the argument is ignored and earlier values are kept.
			const char* x = strchr(argument, 'x');
			if (!x)
				continue;
			windowSize.Width = atoi(argument + strlen(RESOLUTION_PREFIX));
			windowSize.Height = atoi(x + 1);
			// "-resolution:0x600" stores the numbers but leaves hasWindowSize false.
			hasWindowSize = windowSize.Width > 0 && windowSize.Height > 0;
		}
		else if (startsWith(argument, PLAY_PREFIX))
			playPath = argument + strlen(PLAY_PREFIX);
	}
}
