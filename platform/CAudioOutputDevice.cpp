/*
 * Opens the default ALSA playback device for interleaved little-endian float stereo at 44100 Hz
 * and runs a CAudioCycles object over it on a thread of its own. Setup must come before start:
 * setBufferSize and addIOProc refuse once Cycles exists, and start needs a procedure. From start
 * on, the pcm belongs to the shared cycles object, which the thread's lambda also owns. This lets
 * the destructor detach a stuck thread without freeing what that thread still uses.
 */
#include "platform/CAudioOutputDevice.h"

#include <alsa/asoundlib.h>

namespace hx
{
namespace platform
{
namespace
{

const unsigned OUTPUT_RATE = 44100;
const unsigned OUTPUT_CHANNELS = 2;
const unsigned LATENCY_MICROSECONDS = 50000;

void ignoreLibraryMessage(const char*, int, const char*, int, const char*, ...)
{
	// Failures reach the caller as results; the library's own lines on stderr would only repeat them.
}

} // end anonymous namespace

// A working device takes a cycle within its latency; ten times that is a device that stopped.
const std::chrono::milliseconds CAudioOutputDevice::STOP_WAIT(10 * LATENCY_MICROSECONDS / 1000);

CAudioOutputDevice* CAudioOutputDevice::openDefault(std::string& error)
{
	// The handler is process-wide and discards every library message.
	snd_lib_error_set_handler(&ignoreLibraryMessage);
	snd_pcm_t* pcm = 0;
	int result = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0);
	if (result < 0)
	{
		error = std::string("Could not open the default ALSA output device: ") + snd_strerror(result);
		return 0;
	}
	// The 1 allows resampling; the device picks its own buffer and period, which are read back
	// next.
	result = snd_pcm_set_params(pcm, SND_PCM_FORMAT_FLOAT_LE, SND_PCM_ACCESS_RW_INTERLEAVED, OUTPUT_CHANNELS,
		OUTPUT_RATE, 1, LATENCY_MICROSECONDS);
	snd_pcm_uframes_t bufferFrames = 0, periodFrames = 0;
	if (result >= 0)
		result = snd_pcm_get_params(pcm, &bufferFrames, &periodFrames);
	if (result < 0)
	{
		error = std::string("Could not set the stream format of the ALSA output device: ") + snd_strerror(result);
		snd_pcm_close(pcm);
		return 0;
	}
	SAudioStreamFormat format;
	format.SampleRate = OUTPUT_RATE;
	format.ChannelCount = OUTPUT_CHANNELS;
	format.IsLinearPCM = true;
	return new CAudioOutputDevice(pcm, format, bufferFrames);
}

// Each cycle is 256 frames until setBufferSize changes it; at 44100 Hz that is about 5.8 ms.
CAudioOutputDevice::CAudioOutputDevice(void* pcm, const SAudioStreamFormat& format, unsigned long bufferFrames)
	: Pcm(pcm), Format(format), DeviceBufferFrames(bufferFrames), CycleFrames(256), Proc(0), ClientData(0)
{
}

CAudioOutputDevice::~CAudioOutputDevice()
{
	// If the device was never started, the pcm is still this object's to close.
	if (!Cycles)
	{
		snd_pcm_close(static_cast<snd_pcm_t*>(Pcm));
		return;
	}
	Cycles->requestStop();
	// STOP_WAIT is 10 × 50000 µs / 1000 = 500 ms.
	if (Cycles->waitUntilStopped(STOP_WAIT))
		CycleThread.join();
	else
		CycleThread.detach();
}

bool CAudioOutputDevice::setBufferSize(unsigned frames)
{
	if (frames == 0 || Cycles)
		return false;
	CycleFrames = frames;
	return true;
}

bool CAudioOutputDevice::addIOProc(AudioIOProc proc, void* clientData)
{
	if (!proc || Cycles)
		return false;
	Proc = proc;
	ClientData = clientData;
	return true;
}

bool CAudioOutputDevice::start()
{
	if (!Proc || Cycles)
		return false;
	Cycles = std::make_shared<CAudioCycles>(Pcm, Format, DeviceBufferFrames, Proc, ClientData);
	// Cleared because the cycles object now owns and closes the output.
	Pcm = 0;
	CycleThread = std::thread([cycles = Cycles, frames = CycleFrames]() { cycles->run(frames); });
	return true;
}

} // end namespace platform
} // end namespace hx
