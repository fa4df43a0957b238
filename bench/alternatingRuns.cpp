/*
 * Links the benchmark library to program-versus-stock comparisons. It registers interleaved runs,
 * starts the library with a run-count option taken from the command line, and runs everything
 * through CAlternatingRunsReporter, turning failures into an exit status.
 */
#include "alternatingRuns.h"
#include "CAlternatingRunsReporter.h"
#include "benchOptions.h"

using namespace irr;

void registerAlternatingRuns(const std::string& caseName, u32 runs, const BenchFunction& program,
	const BenchFunction& stock, const BenchSettings& settings)
{
	for (u32 run = 1; run <= runs; ++run)
	{
		// For case "load" and run 2, this gives "program/load/run:2" and "stock/load/run:2", the
		// form the reporter parses.
		const std::string suffix = "/" + caseName + "/run:" + std::to_string(run);
		// Program is registered before stock in each turn; the library runs them in registration
		// order, so the sides interleave.
		benchmark::internal::Benchmark* programRun = benchmark::RegisterBenchmark(("program" + suffix).c_str(), program);
		benchmark::internal::Benchmark* stockRun = benchmark::RegisterBenchmark(("stock" + suffix).c_str(), stock);
		if (settings)
		{
			settings(programRun);
			settings(stockRun);
		}
	}
}

bool initializeBenchmarks(int& argc, char** argv, u32 defaultRuns, u32& runs, const OptionTaker& takeOptions)
{
	benchmark::Initialize(&argc, argv);
	runs = defaultRuns;
	// The bounds 1 and 1000 are passed for "--runs=".
	if (!takeNumberOption(argc, argv, "--runs=", 1, 1000, runs))
		return false;
	if (takeOptions && !takeOptions(argc, argv))
		return false;
	// The library answers true when arguments are left unrecognised, which makes start-up fail.
	return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

int runAlternatingRuns(const std::string& aim, bool cpuTimes)
{
	CAlternatingRunsReporter reporter(aim, cpuTimes);
	benchmark::RunSpecifiedBenchmarks(&reporter);
	benchmark::Shutdown();
	return reporter.hadFailures() ? 1 : 0;
}
