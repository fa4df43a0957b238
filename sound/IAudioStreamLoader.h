#ifndef ONDIX_I_AUDIO_STREAM_LOADER_H
#define ONDIX_I_AUDIO_STREAM_LOADER_H

#include "sound/IRefCounted.h"
#include "sound/IAudioStream.h"
#include "sound/IFileReader.h"

namespace ondix
{

class IAudioStreamLoader : public virtual IRefCounted
{
public:
	//! Whether the file name (in lower case) looks like this loader's kind.
	virtual bool acceptsFileName(const char* loweredName) const = 0;
	//! A stream that holds the reader, or null when the bytes are not this loader's kind.
	virtual IAudioStream* createAudioStream(IFileReader* reader) = 0;
};

} // end namespace ondix

#endif
