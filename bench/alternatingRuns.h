#ifndef HX_BENCH_ALTERNATING_RUNS_H
#define HX_BENCH_ALTERNATING_RUNS_H

#include <benchmark/benchmark.h>
#include <irrTypes.h>

#include <functional>
#include <string>

//! Runs of the program and of the stock engine are registered in turns (program run 1, stock
//! run 1, program run 2, ...), so that a slow moment of a shared machine meets both sides
//! alike; CAlternatingRunsReporter then compares their medians. Run names are
//! "program/<case>/run:<n>" and "stock/<case>/run:<n>".

typedef std::function<void(benchmark::State&)> BenchFunction;
typedef std::function<void(benchmark::internal::Benchmark*)> BenchSettings;

//! Registers runs runs of each side under caseName, in turns; settings (may be empty) is
//! applied to every registration.
void registerAlternatingRuns(const std::string& caseName, irr::u32 runs, const BenchFunction& program,
	const BenchFunction& stock, const BenchSettings& settings);

typedef std::function<bool(int& argc, char** argv)> OptionTaker;

//! Starts the benchmark library with the command line and takes "--runs=N" out of it: runs is
//! N, else defaultRuns. takeOptions (may be empty) then takes the program's own options. False
//! (with a message) when an option is wrong or an argument is left that nobody understood.
bool initializeBenchmarks(int& argc, char** argv, irr::u32 defaultRuns, irr::u32& runs, const OptionTaker& takeOptions);

//! Runs what was registered, prints program / stock against aim (cpuTimes as for
//! CAlternatingRunsReporter) and shuts the library down. Answers the exit status: 1 when a run
//! failed or a case lacks one side's runs.
int runAlternatingRuns(const std::string& aim, bool cpuTimes);

#endif
