#include "platform/CAudioOutputDevice.h"

#include <alsa/asoundlib.h>

#include <chrono>
#include <vector>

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

snd_pcm_t* pcmOf(void* pcm)
{
	return static_cast<snd_pcm_t*>(pcm);
}

} // end anonymous namespace

CAudioOutputDevice* CAudioOutputDevice::openDefault(std::string& error)
{
	snd_lib_error_set_handler(&ignoreLibraryMessage);
	snd_pcm_t* pcm = 0;
	int result = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0);
	if (result < 0)
	{
		error = std::string("Could not open the default ALSA output device: ") + snd_strerror(result);
		return 0;
	}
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

CAudioOutputDevice::CAudioOutputDevice(void* pcm, const SAudioStreamFormat& format, unsigned long bufferFrames)
	: Pcm(pcm), Format(format), DeviceBufferFrames(bufferFrames), CycleFrames(256), Proc(0), ClientData(0),
	  StopRequested(false)
{
}

CAudioOutputDevice::~CAudioOutputDevice()
{
	stop();
	snd_pcm_close(pcmOf(Pcm));
}

bool CAudioOutputDevice::setBufferSize(unsigned frames)
{
	if (frames == 0 || Cycles.joinable())
		return false;
	CycleFrames = frames;
	return true;
}

bool CAudioOutputDevice::addIOProc(AudioIOProc proc, void* clientData)
{
	if (!proc || Cycles.joinable())
		return false;
	Proc = proc;
	ClientData = clientData;
	return true;
}

void CAudioOutputDevice::removeIOProc()
{
	stop();
	Proc = 0;
	ClientData = 0;
}

bool CAudioOutputDevice::start()
{
	if (!Proc || Cycles.joinable())
		return false;
	StopRequested = false;
	Cycles = std::thread([this]() { runCycles(); });
	return true;
}

void CAudioOutputDevice::stop()
{
	StopRequested = true;
	if (Cycles.joinable())
		Cycles.join();
	snd_pcm_drop(pcmOf(Pcm));
	snd_pcm_prepare(pcmOf(Pcm));
}

void CAudioOutputDevice::runCycles()
{
	snd_pcm_t* pcm = pcmOf(Pcm);
	std::vector<float> samples(size_t(CycleFrames) * Format.ChannelCount);
	const auto start = std::chrono::steady_clock::now();
	const std::chrono::duration<double> cycle(double(CycleFrames) / Format.SampleRate);
	unsigned long long framesWritten = 0;
	while (!StopRequested)
	{
		Proc(ClientData, samples.data(), CycleFrames, Format.ChannelCount);
		snd_pcm_sframes_t written = snd_pcm_writei(pcm, samples.data(), CycleFrames);
		if (written < 0)
			written = snd_pcm_recover(pcm, int(written), 1);
		if (written < 0)
		{
			std::this_thread::sleep_for(cycle);
			continue;
		}
		framesWritten += CycleFrames;
		// A device that keeps no data back (as ALSA's null and file outputs) sets no pace:
		// the clock does, one cycle ahead.
		if (snd_pcm_avail_update(pcm) >= snd_pcm_sframes_t(DeviceBufferFrames))
		{
			const auto due = start + std::chrono::duration<double>(double(framesWritten) / Format.SampleRate) - cycle;
			std::this_thread::sleep_until(std::chrono::time_point_cast<std::chrono::steady_clock::duration>(due));
		}
	}
}

} // end namespace platform
} // end namespace hx
