#ifndef HX_C_AUDIO_OUTPUT_DEVICE_H
#define HX_C_AUDIO_OUTPUT_DEVICE_H

#include "platform/CAudioCycles.h"

#include <memory>
#include <string>
#include <thread>

namespace hx
{
namespace platform
{

//! The machine's default audio output (through ALSA): its format, the frames it takes per
//! cycle, and a procedure it calls from its own thread to get them.
class CAudioOutputDevice
{
public:
	//! Null when there is no default device or it takes no float stereo; error says why.
	static CAudioOutputDevice* openDefault(std::string& error);
	//! Returns once the I/O procedure is no longer called, within STOP_WAIT whatever the device
	//! does: a device that takes no more data keeps its thread waiting in a write, which is
	//! left to end, and to close the output, on its own.
	~CAudioOutputDevice();

	const SAudioStreamFormat& getStreamFormat() const { return Format; }
	//! The frames the I/O procedure fills per cycle.
	bool setBufferSize(unsigned frames);
	bool addIOProc(AudioIOProc proc, void* clientData);
	//! Starts calling the I/O procedure; false when it is missing or already running.
	bool start();

	static const std::chrono::milliseconds STOP_WAIT;

private:
	CAudioOutputDevice(void* pcm, const SAudioStreamFormat& format, unsigned long bufferFrames);

	//! The open output until start hands it to the cycles.
	void* Pcm;
	SAudioStreamFormat Format;
	unsigned long DeviceBufferFrames;
	unsigned CycleFrames;
	AudioIOProc Proc;
	void* ClientData;
	std::shared_ptr<CAudioCycles> Cycles;
	std::thread CycleThread;
};

} // end namespace platform
} // end namespace hx

#endif
