#ifndef ONDIX_C_ONDIX_AUDIO_STREAM_LOADER_OGG_H
#define ONDIX_C_ONDIX_AUDIO_STREAM_LOADER_OGG_H

#include "sound/IAudioStreamLoader.h"

namespace ondix
{

class COndixAudioStreamLoaderOGG : public IAudioStreamLoader
{
public:
	bool acceptsFileName(const char* loweredName) const override;
	IAudioStream* createAudioStream(IFileReader* reader) override;
};

} // end namespace ondix

#endif
