#ifndef HX_C_AUDIO_OUTPUT_DEVICE_H
#define HX_C_AUDIO_OUTPUT_DEVICE_H

#include <atomic>
#include <string>
#include <thread>

namespace hx
{
namespace platform
{

//! The stream format of an output device.
struct SAudioStreamFormat
{
	unsigned SampleRate = 0;
	unsigned ChannelCount = 0;
	//! Interleaved floating-point samples, -1 to 1.
	bool IsLinearPCM = false;
};

//! Fills frameCount frames of channelCount interleaved float samples; called on the device's
//! own thread once per cycle.
typedef void (*AudioIOProc)(void* clientData, float* output, unsigned frameCount, unsigned channelCount);

//! The machine's default audio output (through ALSA): its format, the frames it takes per
//! cycle, and a procedure it calls from its own thread to get them.
class CAudioOutputDevice
{
public:
	//! Null when there is no default device or it takes no float stereo; error says why.
	static CAudioOutputDevice* openDefault(std::string& error);
	~CAudioOutputDevice();

	const SAudioStreamFormat& getStreamFormat() const { return Format; }
	//! The frames the I/O procedure fills per cycle.
	bool setBufferSize(unsigned frames);
	bool addIOProc(AudioIOProc proc, void* clientData);
	void removeIOProc();
	//! Starts calling the I/O procedure; false when it is missing or already running.
	bool start();
	//! Returns once the I/O procedure is no longer called.
	void stop();

private:
	explicit CAudioOutputDevice(void* pcm, const SAudioStreamFormat& format, unsigned long bufferFrames);
	void runCycles();

	void* Pcm;
	SAudioStreamFormat Format;
	unsigned long DeviceBufferFrames;
	unsigned CycleFrames;
	AudioIOProc Proc;
	void* ClientData;
	std::atomic<bool> StopRequested;
	std::thread Cycles;
};

} // end namespace platform
} // end namespace hx

#endif
