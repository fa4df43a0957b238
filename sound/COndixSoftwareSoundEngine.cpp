/*
 * Mixes every audible active sound into 16-bit interleaved stereo at the output rate. The caller
 * drives mixing through mix(), which holds the engine lock and works in chunks of at most
 * CHUNK_FRAMES frames. Each chunk is summed into a 32-bit accumulator and then clamped. The
 * finished mix goes to the mixed-output receiver, if one is set. The public constructor starts the
 * update thread, with a 50 ms interval. The protected one does not, so a derived engine can set
 * its output rate before starting the thread itself.
 */
#include "sound/COndixSoftwareSoundEngine.h"

#include <cstring>

using namespace irr;

namespace ondix
{

typedef std::lock_guard<std::recursive_mutex> SHold;

COndixSoftwareSoundEngine::COndixSoftwareSoundEngine(s32 options, s32 outputRate, COndixLogger* logger)
	: COndixSoftwareSoundEngine(options, 50, outputRate, logger)
{
	startUpdateThread();
}

COndixSoftwareSoundEngine::COndixSoftwareSoundEngine(s32 options, u32 updateIntervalMs, s32 outputRate,
	COndixLogger* logger)
	: COndixSoundEngine(options, updateIntervalMs, logger), OutputRate(outputRate > 0 ? outputRate : 44100),
	  MixedOutputReceiver(0)
{
}

COndixSoftwareSoundEngine::~COndixSoftwareSoundEngine()
{
	stopUpdateThread();
}

bool COndixSoftwareSoundEngine::setMixedOutputReceiver(ISoundMixedOutputReceiver* receiver)
{
	SHold hold(getLock());
	MixedOutputReceiver = receiver;
	return true;
}

void COndixSoftwareSoundEngine::mix(s16* destination, s32 frameCount)
{
	SHold hold(getLock());
	for (s32 done = 0; done < frameCount;)
	{
		// For 5000 frames the chunks are 2048, 2048 and 904, so a chunk never exceeds the
		// Accumulator, which holds CHUNK_FRAMES stereo frames.
		const s32 frames = frameCount - done < CHUNK_FRAMES ? frameCount - done : CHUNK_FRAMES;
		mixChunk(destination + done * 2, frames);
		done += frames;
	}
	if (MixedOutputReceiver)
		MixedOutputReceiver->onMixedData(destination, frameCount, OutputRate);
}

void COndixSoftwareSoundEngine::mixChunk(s16* destination, s32 frameCount)
{
	const core::array<COndixSound*>& sounds = getActiveSounds();
	const s32 samples = frameCount * 2;
	// The accumulator must start at zero because each sound adds into it rather than writing to
	// it.
	std::memset(Accumulator, 0, sizeof(s32) * size_t(samples));
	for (u32 i = 0; i < sounds.size(); ++i)
		if (sounds[i]->isAudible())
			sounds[i]->mixChunk(Accumulator, frameCount);
	for (s32 s = 0; s < samples; ++s)
	{
		const s32 value = Accumulator[s];
		// Sums of several loud sounds can pass the 16-bit range. For example, 30000 + 10000 =
		// 40000 comes out as 32767.
		destination[s] = s16(value > 32767 ? 32767 : (value < -32768 ? -32768 : value));
	}
}

} // end namespace ondix
