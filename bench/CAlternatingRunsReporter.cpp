/*
 * Collects the benchmark runs named "program/<case>/run:<n>" and "stock/<case>/run:<n>", and after
 * the normal console report prints, for each case, the median real time of each side and their
 * ratio. ReportRuns fills Cases and Order as runs arrive. Finalize reads them, so it comes after
 * every run. Both methods set Failures for errored or empty runs and for one-sided cases.
 */
#include "CAlternatingRunsReporter.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

CAlternatingRunsReporter::CAlternatingRunsReporter(const std::string& aim, bool cpuTimes)
	// Colours only for a terminal: the figures are often kept in files.
	: ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular), Aim(aim), CpuTimes(cpuTimes), Failures(false)
{
}

void CAlternatingRunsReporter::ReportRuns(const std::vector<Run>& runs)
{
	ConsoleReporter::ReportRuns(runs);
	for (const Run& run : runs)
	{
		// Aggregate rows are skipped; only single runs feed the medians.
		if (run.run_type != Run::RT_Iteration)
			continue;
		if (run.error_occurred || run.iterations == 0)
		{
			Failures = true;
			continue;
		}
		// "program/<case>/run:<n>"
		const std::string& name = run.run_name.function_name;
		const size_t sideEnd = name.find('/');
		// rfind lets a case name hold '/'. For example, "program/load/run:3" gives sideEnd 7 and
		// caseEnd 12, hence side "program" and case "load".
		const size_t caseEnd = name.rfind("/run:");
		if (sideEnd == std::string::npos || caseEnd == std::string::npos || caseEnd <= sideEnd)
			continue;
		const std::string side = name.substr(0, sideEnd);
		const std::string caseName = name.substr(sideEnd + 1, caseEnd - sideEnd - 1);
		if (side != "program" && side != "stock")
			continue;
		// The map sorts by name; Order keeps the order in which cases first appeared, for
		// printing.
		if (!Cases.count(caseName))
			Order.push_back(caseName);
		SSide& times = side == "program" ? Cases[caseName].Program : Cases[caseName].Stock;
		times.Real.push_back(run.GetAdjustedRealTime());
		times.Cpu.push_back(run.GetAdjustedCPUTime());
		// The last run's unit wins; Finalize rejects a case whose two sides differ in unit.
		times.Unit = benchmark::GetTimeUnitString(run.time_unit);
	}
}

double CAlternatingRunsReporter::median(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	const size_t n = values.size();
	// The vector is taken by value, so sorting leaves the stored runs alone. For example,
	// {3,1,2,5} sorts to {1,2,3,5} and gives 2.5.
	return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void CAlternatingRunsReporter::Finalize()
{
	ConsoleReporter::Finalize();
	std::printf("\nprogram / stock, medians of alternating runs (aim: %s)\n", Aim.c_str());
	for (const std::string& caseName : Order)
	{
		const SCase& times = Cases[caseName];
		// A missing side or mixed units would make the ratio meaningless. Real and Cpu grow
		// together, so a non-empty Real also guards the CPU medians.
		if (times.Program.Real.empty() || times.Stock.Real.empty() || times.Program.Unit != times.Stock.Unit)
		{
			std::printf("  %-22s incomplete: %zu program and %zu stock runs\n", caseName.c_str(),
				times.Program.Real.size(), times.Stock.Real.size());
			Failures = true;
			continue;
		}
		const double program = median(times.Program.Real);
		const double stock = median(times.Stock.Real);
		std::printf("  %-22s program %10.3f %s  stock %10.3f %s  ratio %5.2f", caseName.c_str(), program,
			times.Program.Unit.c_str(), stock, times.Stock.Unit.c_str(), program / stock);
		if (CpuTimes)
			std::printf("  (cpu %5.2f)", median(times.Program.Cpu) / median(times.Stock.Cpu));
		std::printf("  runs %zu + %zu\n", times.Program.Real.size(), times.Stock.Real.size());
	}
}
