#ifndef HX_C_SCRIPT_WATCHDOG_H
#define HX_C_SCRIPT_WATCHDOG_H

#include <irrTypes.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

struct JSContext;

//! Ends a script run that takes too long. A thread of its own waits for the run's deadline and
//! then asks the context to interrupt; the context's interrupt callback asks expired() and ends
//! the script. Runs are marked by the main thread; only the outermost one counts.
class CScriptWatchdog
{
public:
	CScriptWatchdog(JSContext* context, irr::u32 limitMs);
	~CScriptWatchdog();

	void setLimit(irr::u32 limitMs);
	irr::u32 getLimit() const { return LimitMs; }
	void beginRun();
	void endRun();
	//! True from the deadline of the current run until it ends.
	bool expired() const { return Expired.load(); }

private:
	void watch();

	JSContext* Context;
	irr::u32 LimitMs;
	std::mutex Mutex;
	std::condition_variable Wake;
	std::chrono::steady_clock::time_point Deadline;
	bool Running = false;
	bool Quit = false;
	std::atomic<bool> Expired{ false };
	std::thread Thread;
};

#endif
