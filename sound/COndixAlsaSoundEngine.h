#ifndef ONDIX_C_ONDIX_ALSA_SOUND_ENGINE_H
#define ONDIX_C_ONDIX_ALSA_SOUND_ENGINE_H

#include "sound/COndixSoftwareSoundEngine.h"
#include "sound/SMixBufferQueue.h"

#include <mutex>

namespace hx
{
namespace platform
{
class CAudioOutputDevice;
}
} // namespace hx

namespace ondix
{

//! The engine that plays on the machine's default output device. Its thread mixes ahead into
//! 32 buffers of 256 frames; the device's thread takes one filled buffer per cycle. The two
//! meet only in the buffer lock, which the mixer takes inside the engine lock.
class COndixAlsaSoundEngine : public COndixSoftwareSoundEngine
{
public:
	COndixAlsaSoundEngine(irr::s32 options, COndixLogger* logger);
	~COndixAlsaSoundEngine() override;

	const char* getDriverName() override { return "ALSA"; }
	bool hasWorkingDevice() const override { return Device != 0; }
	void* getInternalData() override { return Device; }

	//! The device's side: converts the oldest filled buffer into output (silence when none).
	void fillDeviceCycle(float* output, irr::u32 frameCount, irr::u32 channelCount);

	static const irr::u32 BUFFER_COUNT = SMixBufferQueue::CAPACITY;
	static const irr::u32 BUFFER_FRAMES = 256;
	static const irr::u32 UPDATE_INTERVAL_MS = 25;

protected:
	void mixAfterUpdate() override;

private:
	//! The default device set up for the mixer, or null (logged).
	static hx::platform::CAudioOutputDevice* openDevice(COndixLogger* logger);

	hx::platform::CAudioOutputDevice* Device;
	irr::s16* Buffers[BUFFER_COUNT];
	SMixBufferQueue FreeBuffers;
	SMixBufferQueue FilledBuffers;
	std::recursive_mutex BufferLock;
};

} // end namespace ondix

#endif
