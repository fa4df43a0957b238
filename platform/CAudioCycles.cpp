#include "platform/CAudioCycles.h"

#include <alsa/asoundlib.h>

#include <csignal>
#include <pthread.h>
#include <thread>
#include <vector>

namespace hx
{
namespace platform
{
namespace
{

snd_pcm_t* pcmOf(void* pcm)
{
	return static_cast<snd_pcm_t*>(pcm);
}

//! A device that writes into a pipe whose reader has gone would end the whole program with
//! SIGPIPE; on this thread the write fails instead, and the cycles go on silently.
void keepBrokenPipesFromEndingTheProgram()
{
	sigset_t signals;
	sigemptyset(&signals);
	sigaddset(&signals, SIGPIPE);
	pthread_sigmask(SIG_BLOCK, &signals, 0);
}

} // end anonymous namespace

CAudioCycles::CAudioCycles(void* pcm, const SAudioStreamFormat& format, unsigned long deviceBufferFrames,
	AudioIOProc proc, void* clientData)
	: Pcm(pcm), Format(format), DeviceBufferFrames(deviceBufferFrames), Proc(proc), ClientData(clientData),
	  StopRequested(false), Stopped(false)
{
}

CAudioCycles::~CAudioCycles()
{
	closeOutput();
}

void CAudioCycles::closeOutput()
{
	if (Pcm)
		snd_pcm_close(pcmOf(Pcm));
	Pcm = 0;
}

void CAudioCycles::requestStop()
{
	std::lock_guard<std::mutex> hold(ProcLock);
	StopRequested = true;
}

bool CAudioCycles::waitUntilStopped(std::chrono::milliseconds timeout)
{
	std::unique_lock<std::mutex> hold(StoppedLock);
	return StoppedChanged.wait_for(hold, timeout, [this]() { return Stopped; });
}

bool CAudioCycles::fillCycle(float* samples, unsigned cycleFrames)
{
	std::lock_guard<std::mutex> hold(ProcLock);
	if (StopRequested)
		return false;
	Proc(ClientData, samples, cycleFrames, Format.ChannelCount);
	return true;
}

void CAudioCycles::run(unsigned cycleFrames)
{
	keepBrokenPipesFromEndingTheProgram();
	snd_pcm_t* pcm = pcmOf(Pcm);
	std::vector<float> samples(size_t(cycleFrames) * Format.ChannelCount);
	const auto start = std::chrono::steady_clock::now();
	const std::chrono::duration<double> cycle(double(cycleFrames) / Format.SampleRate);
	unsigned long long framesWritten = 0;
	while (fillCycle(samples.data(), cycleFrames))
	{
		snd_pcm_sframes_t written = snd_pcm_writei(pcm, samples.data(), cycleFrames);
		if (written < 0)
			written = snd_pcm_recover(pcm, int(written), 1);
		if (written < 0)
		{
			std::this_thread::sleep_for(cycle);
			continue;
		}
		framesWritten += cycleFrames;
		// A device that keeps no data back (as ALSA's null and file outputs) sets no pace:
		// the clock does, one cycle ahead.
		if (snd_pcm_avail_update(pcm) >= snd_pcm_sframes_t(DeviceBufferFrames))
		{
			const auto due = start + std::chrono::duration<double>(double(framesWritten) / Format.SampleRate) - cycle;
			std::this_thread::sleep_until(std::chrono::time_point_cast<std::chrono::steady_clock::duration>(due));
		}
	}
	closeOutput();
	std::lock_guard<std::mutex> hold(StoppedLock);
	Stopped = true;
	StoppedChanged.notify_all();
}

} // end namespace platform
} // end namespace hx
