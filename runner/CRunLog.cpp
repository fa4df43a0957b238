#include "runner/CRunLog.h"

using namespace irr;

namespace
{

const c8* levelName(ELOG_LEVEL level)
{
	switch (level)
	{
	case ELL_DEBUG:
		return "debug";
	case ELL_INFORMATION:
		return "information";
	case ELL_WARNING:
		return "warning";
	case ELL_ERROR:
		return "error";
	default:
		return "log";
	}
}

//! The engine reports how long it took to build a collision tree, by the wall clock; a run's log
//! must repeat itself, so that number is left out.
core::stringc withoutWallClockDuration(const c8* text)
{
	core::stringc line(text);
	const core::stringc prefix("Needed ");
	if (line.find(prefix.c_str()) != 0)
		return line;
	u32 end = prefix.size();
	while (end < line.size() && line[end] >= '0' && line[end] <= '9')
		++end;
	if (end == prefix.size() || line.subString(end, 12) != "ms to create")
		return line;
	return prefix + "some " + line.subString(end, line.size() - end);
}

} // end anonymous namespace

bool CRunLog::open(const c8* path)
{
	File = std::fopen(path, "wb");
	return File != 0;
}

CRunLog::~CRunLog()
{
	if (File)
		std::fclose(File);
}

bool CRunLog::OnEvent(const SEvent& event)
{
	if (event.EventType == EET_LOG_TEXT_EVENT && event.LogEvent.Text)
	{
		const ELOG_LEVEL level = event.LogEvent.Level;
		write(levelName(level), withoutWallClockDuration(event.LogEvent.Text).c_str());
		if (FailLevel != ELL_NONE && level != ELL_NONE && level >= FailLevel && !isAllowed(event.LogEvent.Text))
		{
			++FailedLines;
			remember(levelName(level), event.LogEvent.Text);
		}
	}
	return Player ? Player->OnEvent(event) : event.EventType == EET_LOG_TEXT_EVENT;
}

bool CRunLog::isAllowed(const c8* text) const
{
	const std::string line(text);
	for (const std::string& allowed : AllowedLines)
		if (line.find(allowed) != std::string::npos)
			return true;
	return false;
}

void CRunLog::onScriptError(const c8* text)
{
	++ScriptErrors;
	write("script error", text);
	remember("script error", text);
}

void CRunLog::note(const c8* text)
{
	write("runner", text);
}

void CRunLog::fail(const c8* text)
{
	++RunnerFailures;
	write("runner failure", text);
	remember("runner failure", text);
}

void CRunLog::remember(const c8* kind, const c8* text)
{
	if (!FirstFailure.empty())
		return;
	FirstFailure = Frame ? core::stringc("frame ") + core::stringc(Frame) : core::stringc("start");
	FirstFailure += core::stringc(", ") + kind + ": " + text;
}

void CRunLog::write(const c8* kind, const c8* text)
{
	if (!File)
		return;
	if (Frame)
		std::fprintf(File, "frame %u %s: %s\n", Frame, kind, text);
	else
		std::fprintf(File, "start %s: %s\n", kind, text);
	// A run that crashes still leaves what it logged.
	std::fflush(File);
}
