/*
 * Runs a background thread that sleeps until the current run's deadline and then asks the script
 * context to call its interrupt callback. beginRun sets the deadline and wakes the thread, endRun
 * clears the run, and the destructor sets Quit and joins the thread. All shared fields except the
 * atomic Expired are changed under Mutex.
 */
#include "script/CScriptWatchdog.h"

#include <jsapi.h>

CScriptWatchdog::CScriptWatchdog(JSContext* context, irr::u32 limitMs)
	: Context(context), LimitMs(limitMs), Thread(&CScriptWatchdog::watch, this)
{
}

CScriptWatchdog::~CScriptWatchdog()
{
	{
		std::lock_guard<std::mutex> lock(Mutex);
		// Set under the lock before the notify, so the watching thread cannot miss it between its
		// check and its wait.
		Quit = true;
	}
	Wake.notify_one();
	Thread.join();
}

void CScriptWatchdog::setLimit(irr::u32 limitMs)
{
	std::lock_guard<std::mutex> lock(Mutex);
	LimitMs = limitMs;
}

void CScriptWatchdog::beginRun()
{
	{
		std::lock_guard<std::mutex> lock(Mutex);
		Running = true;
		Expired = false;
		// The limit in force when the run begins applies to that run; setLimit affects only later
		// runs.
		Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(LimitMs);
	}
	Wake.notify_one();
}

void CScriptWatchdog::endRun()
{
	std::lock_guard<std::mutex> lock(Mutex);
	Running = false;
	Expired = false;
}

void CScriptWatchdog::watch()
{
	std::unique_lock<std::mutex> lock(Mutex);
	while (!Quit)
	{
		if (!Running || Expired)
		{
			Wake.wait(lock);
			continue;
		}
		const std::chrono::steady_clock::time_point deadline = Deadline;
		// Fires only on a real timeout of the same run. A beginRun during the wait changes
		// Deadline, so the loop waits again for the new one.
		if (Wake.wait_until(lock, deadline) == std::cv_status::timeout && Running && !Expired && Deadline == deadline)
		{
			Expired = true;
			// Expired stays set, so the loop goes back to plain waiting and requests no second
			// interrupt for this run.
			JS_RequestInterruptCallback(Context);
		}
	}
}
