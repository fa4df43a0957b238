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
