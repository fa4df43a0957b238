/*
 * Parses the command line, then returns the headless run's status as the exit code.
 */
#include "CRunCommandLine.h"

#include "runner/CHeadlessRun.h"

int main(int argc, char** argv)
{
	CRunCommandLine commandLine;
	int exitCode = 0;
	if (!commandLine.parse(argc, argv, exitCode))
		return exitCode;
	CHeadlessRun run(commandLine.getOptions());
	return run.run();
}
