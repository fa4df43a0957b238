#ifndef ONDIX_C_ONDIX_SOFTWARE_SOUND_ENGINE_H
#define ONDIX_C_ONDIX_SOFTWARE_SOUND_ENGINE_H

#include "sound/COndixSoundEngine.h"

namespace ondix
{

//! The mixing engine: renders every audible sound into 16-bit stereo at the output rate.
//! Without an output of its own, its caller takes the mix through mix().
class COndixSoftwareSoundEngine : public COndixSoundEngine
{
public:
	COndixSoftwareSoundEngine(irr::s32 options, irr::s32 outputRate, COndixLogger* logger);
	~COndixSoftwareSoundEngine() override;

	const char* getDriverName() override { return "Software"; }
	irr::s32 getOutputRate() const override { return OutputRate; }
	bool setMixedOutputReceiver(ISoundMixedOutputReceiver* receiver) override;

	//! Mixes frameCount frames of interleaved stereo into destination, under the engine lock.
	void mix(irr::s16* destination, irr::s32 frameCount);

	static const irr::s32 CHUNK_FRAMES = 2048;

protected:
	COndixSoftwareSoundEngine(irr::s32 options, irr::u32 updateIntervalMs, irr::s32 outputRate,
		COndixLogger* logger);
	//! Only before the update thread starts.
	void setOutputRate(irr::s32 outputRate) { OutputRate = outputRate; }

private:
	void mixChunk(irr::s16* destination, irr::s32 frameCount);

	irr::s32 OutputRate;
	ISoundMixedOutputReceiver* MixedOutputReceiver;
	irr::s32 Accumulator[CHUNK_FRAMES * 2];
};

} // end namespace ondix

#endif
