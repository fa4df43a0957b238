/*
 * Writes a run's log to a file. Each log event, script error, script print and runner note becomes
 * one line per line of its text, prefixed with the frame (or "start" at frame 0) and its kind, and
 * flushed at once. Log lines at or above FailLevel that no allowed fragment matches, script errors
 * and runner failures are counted, and remember keeps the first of them with its frame. The first
 * write error is kept as text and stops all later writing; close reports it.
 */
#include "runner/CRunLog.h"

#include <cerrno>
#include <cstring>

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
	// For "Needed 37ms to create X" the digits are skipped and the line becomes "Needed some ms to
	// create X"; a line without digits there, or without the 12 characters of "ms to create" after
	// them, stays as it is.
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

bool CRunLog::close()
{
	if (File && std::fclose(File) != 0)
		writeFailed();
	File = 0;
	return WriteFailure.empty();
}

CRunLog::~CRunLog()
{
	close();
}

bool CRunLog::OnEvent(const SEvent& event)
{
	if (event.EventType == EET_LOG_TEXT_EVENT && event.LogEvent.Text)
	{
		const ELOG_LEVEL level = event.LogEvent.Level;
		write(levelName(level), withoutWallClockDuration(event.LogEvent.Text).c_str());
		// Only the written line is shortened; the failure check and the remembered text use the
		// full text.
		if (FailLevel != ELL_NONE && level != ELL_NONE && level >= FailLevel && !isAllowed(event.LogEvent.Text))
		{
			++FailedLines;
			remember(levelName(level), event.LogEvent.Text);
		}
	}
	// Events go on to the player when one is set; without it, only log text counts as handled.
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

void CRunLog::onScriptPrint(const c8* text)
{
	write("print", text);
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
	if (!File || !WriteFailure.empty())
		return;
	char prefix[64];
	if (Frame)
		std::snprintf(prefix, sizeof(prefix), "frame %u %s: ", Frame, kind);
	else
		std::snprintf(prefix, sizeof(prefix), "start %s: ", kind);
	const size_t prefixLength = std::strlen(prefix);
	// One line of the log per line of the text, each with its frame and kind.
	const c8* line = text;
	do
	{
		const c8* end = std::strchr(line, '\n');
		const size_t length = end ? size_t(end - line) : std::strlen(line);
		// A \r before the newline is dropped: "a\r\nb\n" gives the two lines "a" and "b", and no
		// empty third, since end[1] is 0 there.
		const size_t shown = length && line[length - 1] == '\r' ? length - 1 : length;
		if (std::fwrite(prefix, 1, prefixLength, File) != prefixLength || std::fwrite(line, 1, shown, File) != shown
			|| std::fputc('\n', File) == EOF)
		{
			writeFailed();
			return;
		}
		line = end && end[1] ? end + 1 : 0;
	} while (line);
	// A run that crashes still leaves what it logged.
	if (std::fflush(File) != 0)
		writeFailed();
}

void CRunLog::writeFailed()
{
	if (WriteFailure.empty())
		WriteFailure = std::strerror(errno);
}
