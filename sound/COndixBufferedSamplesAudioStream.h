#ifndef ONDIX_C_ONDIX_BUFFERED_SAMPLES_AUDIO_STREAM_H
#define ONDIX_C_ONDIX_BUFFERED_SAMPLES_AUDIO_STREAM_H

#include "sound/COndixBufferedSamples.h"
#include "sound/IAudioStream.h"

namespace ondix
{

//! Reads preloaded samples; every sound of a preloaded source has one of its own.
class COndixBufferedSamplesAudioStream : public IAudioStream
{
public:
	explicit COndixBufferedSamplesAudioStream(COndixBufferedSamples* samples);
	~COndixBufferedSamplesAudioStream() override;

	SAudioFormat getFormat() const override { return Samples->getFormat(); }
	bool setPosition(irr::s32 frame) override;
	irr::s32 readFrames(void* buffer, irr::s32 frameCount) override;

private:
	COndixBufferedSamples* Samples;
	irr::s32 ReadOffset;
};

} // end namespace ondix

#endif
