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

//! Takes "--runs=N" out of the command line: runs is N, else defaultRuns. False (with a
//! message) when N is not a number from 1 to 1000.
bool takeRunsOption(int& argc, char** argv, irr::u32 defaultRuns, irr::u32& runs);

#endif
