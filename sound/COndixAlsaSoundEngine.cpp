/*
 * Feeds the default output device from the software mixer through two queues of fixed-size stereo
 * 16-bit buffers. The constructor fills the free queue, then opens and checks the device,
 * registers deviceCycle and starts the update thread. After each update, mixAfterUpdate mixes
 * every free buffer and moves it to the filled queue. The device's callback pops one filled buffer
 * per cycle, returns it to the free queue and converts it to float. Both sides touch the queues
 * only while holding BufferLock.
 */
#include "sound/COndixAlsaSoundEngine.h"
#include "platform/CAudioOutputDevice.h"

#include <cstring>

using namespace irr;

namespace ondix
{
namespace
{

//! The float nearest to 1/32767.
const float SAMPLE_SCALE = 32769.0f / 1073741824.0f;

// Adapter from the device's plain-function callback to the engine; the context pointer is the
// engine registered in the constructor.
void deviceCycle(void* engine, float* output, unsigned frameCount, unsigned channelCount)
{
	static_cast<COndixAlsaSoundEngine*>(engine)->fillDeviceCycle(output, frameCount, channelCount);
}

} // end anonymous namespace

hx::platform::CAudioOutputDevice* COndixAlsaSoundEngine::openDevice(COndixLogger* logger)
{
	std::string error;
	hx::platform::CAudioOutputDevice* device = hx::platform::CAudioOutputDevice::openDefault(error);
	if (!device)
	{
		logger->log(error.c_str());
		return 0;
	}
	const char* failure = 0;
	// The checks run in order and stop at the first failure, so only one reason is logged, and the
	// device is deleted instead of being returned.
	if (!device->getStreamFormat().IsLinearPCM)
		failure = "Available audio format of default ouput device is not linear PCM.";
	else if (device->getStreamFormat().SampleRate == 0)
		failure = "Could not get stream format ALSA";
	else if (!device->setBufferSize(BUFFER_FRAMES))
		failure = "Could not set buffer size for ALSA";
	if (failure)
	{
		logger->log(failure);
		delete device;
		return 0;
	}
	return device;
}

COndixAlsaSoundEngine::COndixAlsaSoundEngine(s32 options, COndixLogger* logger)
	: COndixSoftwareSoundEngine(options, UPDATE_INTERVAL_MS, 44100, logger), Device(openDevice(logger))
{
	// The lock and the buffers exist before the device may call for them.
	for (u32 i = 0; i < BUFFER_COUNT; ++i)
	{
		Buffers[i] = new s16[BUFFER_FRAMES * 2];
		FreeBuffers.push(Buffers[i]);
	}
	// The buffers are made even without a device, so the destructor can free all BUFFER_COUNT of
	// them unconditionally.
	if (!Device)
		return;
	setOutputRate(s32(Device->getStreamFormat().SampleRate));
	// Failing to add the callback or to start the device only warns: the update thread still
	// starts, and hasWorkingDevice still reports true.
	if (!Device->addIOProc(&deviceCycle, this))
		logger->log("Warning: Could not add IO Proc for ALSA");
	else if (!Device->start())
		logger->log("Warning: Could not start Device for ALSA");
	startUpdateThread();
	logger->log("Using ALSA driver");
}

COndixAlsaSoundEngine::~COndixAlsaSoundEngine()
{
	stopUpdateThread();
	dropAllSources();
	delete Device;
	for (u32 i = 0; i < BUFFER_COUNT; ++i)
		delete[] Buffers[i];
}

void COndixAlsaSoundEngine::mixAfterUpdate()
{
	std::lock_guard<std::recursive_mutex> hold(BufferLock);
	while (s16* buffer = FreeBuffers.pop())
	{
		mix(buffer, BUFFER_FRAMES);
		FilledBuffers.push(buffer);
	}
}

void COndixAlsaSoundEngine::fillDeviceCycle(float* output, u32 frameCount, u32 channelCount)
{
	if (!output)
		return;
	const u32 samples = frameCount * channelCount;
	std::lock_guard<std::recursive_mutex> hold(BufferLock);
	s16* buffer = FilledBuffers.pop();
	if (!buffer)
	{
		std::memset(output, 0, sizeof(float) * samples);
		return;
	}
	// The buffer goes back to the free queue before it is read; the mixer needs the same lock to
	// refill it, and the lock is held until the copy ends.
	FreeBuffers.push(buffer);
	// A cycle longer than one buffer is padded with silence; for example, 512 frames on 2 channels
	// copies 256 frames (512 samples), then zeroes the other 512 samples.
	const u32 frames = frameCount < BUFFER_FRAMES ? frameCount : BUFFER_FRAMES;
	// Even channels take the left sample, odd ones the right.
	for (u32 frame = 0; frame < frames; ++frame)
		for (u32 channel = 0; channel < channelCount; ++channel)
			output[frame * channelCount + channel] = buffer[frame * 2 + (channel % 2)] * SAMPLE_SCALE;
	for (u32 i = frames * channelCount; i < samples; ++i)
		output[i] = 0.0f;
}

} // end namespace ondix
