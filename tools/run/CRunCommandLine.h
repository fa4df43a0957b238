#ifndef HX_C_RUN_COMMAND_LINE_H
#define HX_C_RUN_COMMAND_LINE_H

#include "runner/SRunOptions.h"

#include <CLI/CLI.hpp>

//! The headless runner's options, with --help, turned into a run's options.
class CRunCommandLine
{
public:
	CRunCommandLine();

	//! True when the options are complete. Otherwise the tool ends with exitCode: 0 after
	//! --help, the bad-request status after a usage error (already reported on stderr).
	bool parse(int argc, char** argv, int& exitCode);

	const SRunOptions& getOptions() const { return Options; }

private:
	CLI::App App;
	SRunOptions Options;
	std::string FailLevel;
	std::string WindowSize;
};

#endif
