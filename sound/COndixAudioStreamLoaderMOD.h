/*
 * Declares the loader that recognises tracker-module files by name and turns a reader into a
 * module stream.
 */
#ifndef ONDIX_C_ONDIX_AUDIO_STREAM_LOADER_MOD_H
#define ONDIX_C_ONDIX_AUDIO_STREAM_LOADER_MOD_H

#include "sound/IAudioStreamLoader.h"

namespace ondix
{

class COndixAudioStreamLoaderMOD : public IAudioStreamLoader
{
public:
	bool acceptsFileName(const char* loweredName) const override;
	IAudioStream* createAudioStream(IFileReader* reader) override;
};

} // end namespace ondix

#endif
