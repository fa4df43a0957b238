#ifndef ONDIX_S_AUDIO_FORMAT_H
#define ONDIX_S_AUDIO_FORMAT_H

#include <irrTypes.h>

namespace ondix
{

enum ESampleFormat
{
	ESF_U8 = 0,
	ESF_S16 = 1
};

//! The sample rates real sounds use. A rate beyond them is a damaged or hostile header: the
//! resampler's step from such a rate to the output rate outgrows what it can count, or, at a
//! hundredth of the speed, rounds to nothing.
const irr::s64 LOWEST_SAMPLE_RATE = 1000;
const irr::s64 HIGHEST_SAMPLE_RATE = 768000;

inline bool isPlayableSampleRate(irr::s64 rate)
{
	return rate >= LOWEST_SAMPLE_RATE && rate <= HIGHEST_SAMPLE_RATE;
}

//! What a stream or a source delivers: FrameCount is 0 or negative when unknown.
struct SAudioFormat
{
	irr::s32 ChannelCount = 0;
	irr::s32 FrameCount = 0;
	irr::s32 SampleRate = 0;
	ESampleFormat SampleFormat = ESF_S16;

	irr::s32 getSampleSize() const { return SampleFormat == ESF_U8 ? 1 : 2; }
	irr::s32 getBytesPerFrame() const { return ChannelCount * getSampleSize(); }
	//! Bytes of all frames, in 64 bits so that a large count cannot wrap.
	long long getSampleDataSize() const { return (long long)FrameCount * getBytesPerFrame(); }
};

} // end namespace ondix

#endif
