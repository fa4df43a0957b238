/*
 * A timer moved only by explicit advance calls. Real time always grows by the full step, while
 * virtual time grows by the step times the speed, and only while the clock runs.
 */
#include "runner/CFixedClock.h"

#include <ctime>

using namespace irr;

void CFixedClock::advance(u32 milliseconds)
{
	RealTime += milliseconds;
	if (Stopped)
		return;
	const f64 step = f64(milliseconds) * Speed;
	// With speed 2, advancing 16 ms adds 32. A product at or above MAX_STEP_MS adds exactly
	// MAX_STEP_MS, so u32(step) never overflows.
	VirtualTime += step < f64(MAX_STEP_MS) ? u32(step) : MAX_STEP_MS;
}

ITimer::RealTimeDate CFixedClock::getRealTimeAndDate() const
{
	const time_t seconds = time_t(RealTime / 1000);
	tm parts;
	// gmtime_r yields UTC, which is why IsDST is always false.
	gmtime_r(&seconds, &parts);
	RealTimeDate date;
	date.Hour = u32(parts.tm_hour);
	date.Minute = u32(parts.tm_min);
	date.Second = u32(parts.tm_sec);
	date.Day = u32(parts.tm_mday);
	date.Month = u32(parts.tm_mon + 1);
	date.Year = u32(parts.tm_year + 1900);
	date.Weekday = EWeekday(parts.tm_wday);
	date.Yearday = u32(parts.tm_yday + 1);
	date.IsDST = false;
	return date;
}
