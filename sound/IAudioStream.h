#ifndef ONDIX_I_AUDIO_STREAM_H
#define ONDIX_I_AUDIO_STREAM_H

#include "sound/SAudioFormat.h"

#include "sound/IRefCounted.h"

namespace ondix
{

//! Decoded frames of one sound file. A stream returns fewer frames than asked only at its end.
class IAudioStream : public virtual IRefCounted
{
public:
	virtual SAudioFormat getFormat() const = 0;
	virtual bool setPosition(irr::s32 frame) = 0;
	virtual bool isSeekingSupported() const { return true; }
	//! Reads up to frameCount frames in the stream's format; answers the frames read.
	virtual irr::s32 readFrames(void* buffer, irr::s32 frameCount) = 0;
};

} // end namespace ondix

#endif
