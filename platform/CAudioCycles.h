#ifndef HX_C_AUDIO_CYCLES_H
#define HX_C_AUDIO_CYCLES_H

#include "platform/SAudioStreamFormat.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace hx
{
namespace platform
{

//! Fills frameCount frames of channelCount interleaved float samples; called on the device's
//! own thread once per cycle.
typedef void (*AudioIOProc)(void* clientData, float* output, unsigned frameCount, unsigned channelCount);

//! An open ALSA output and the cycles its thread runs on it: ask the I/O procedure for a cycle,
//! write it, again, until asked to stop; then the thread closes the output, since closing may
//! wait as long as writing (a pipe's command is waited for). The device and its thread share it
//! through shared pointers, so that a thread left waiting in a write that never returns keeps
//! what it uses.
class CAudioCycles
{
public:
	//! Takes over the open pcm.
	CAudioCycles(void* pcm, const SAudioStreamFormat& format, unsigned long deviceBufferFrames, AudioIOProc proc,
		void* clientData);
	~CAudioCycles();

	//! The thread's work.
	void run(unsigned cycleFrames);
	//! Once this returns, the I/O procedure is not called again.
	void requestStop();
	//! Whether run returned within the time.
	bool waitUntilStopped(std::chrono::milliseconds timeout);

private:
	//! Asks the I/O procedure for a cycle unless a stop was requested; false then.
	bool fillCycle(float* samples, unsigned cycleFrames);
	void closeOutput();

	void* Pcm;
	SAudioStreamFormat Format;
	unsigned long DeviceBufferFrames;
	//! Held while the I/O procedure runs, so that a stop waits for a cycle being filled.
	std::mutex ProcLock;
	AudioIOProc Proc;
	void* ClientData;
	bool StopRequested;
	std::mutex StoppedLock;
	std::condition_variable StoppedChanged;
	bool Stopped;
};

} // end namespace platform
} // end namespace hx

#endif
