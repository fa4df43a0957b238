#ifndef ONDIX_I_SOUND_MIXED_OUTPUT_RECEIVER_H
#define ONDIX_I_SOUND_MIXED_OUTPUT_RECEIVER_H

#include <irrTypes.h>

namespace ondix
{

//! Gets every buffer the software mixer finishes: 16-bit interleaved stereo at the output rate.
class ISoundMixedOutputReceiver
{
public:
	virtual ~ISoundMixedOutputReceiver() {}
	virtual void onMixedData(const irr::s16* samples, irr::s32 frameCount, irr::s32 sampleRate) = 0;
};

} // end namespace ondix

#endif
