#ifndef HX_C_ALTERNATING_RUNS_REPORTER_H
#define HX_C_ALTERNATING_RUNS_REPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

//! Prints every run as the console reporter does, then, per case of runs registered by
//! registerAlternatingRuns, the median time of each side and program / stock.
class CAlternatingRunsReporter : public benchmark::ConsoleReporter
{
public:
	//! aim is printed with the ratios; cpuTimes says whether the runs' CPU times are the
	//! measured work's (not so when the work runs in another process).
	CAlternatingRunsReporter(const std::string& aim, bool cpuTimes);

	void ReportRuns(const std::vector<Run>& runs) override;
	void Finalize() override;

	//! Whether a run failed or a case lacks the runs of one side.
	bool hadFailures() const { return Failures; }

private:
	struct SSide
	{
		std::vector<double> Real;
		std::vector<double> Cpu;
		std::string Unit;
	};
	struct SCase
	{
		SSide Program;
		SSide Stock;
	};

	static double median(std::vector<double> values);

	std::string Aim;
	bool CpuTimes;
	bool Failures;
	//! Cases in the order their first run came.
	std::vector<std::string> Order;
	std::map<std::string, SCase> Cases;
};

#endif
