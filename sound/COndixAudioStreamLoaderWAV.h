/*
 * Declares the WAV loader, which keeps a counted reference to the logger passed to its constructor
 * and lends it to every stream it creates.
 */
#ifndef ONDIX_C_ONDIX_AUDIO_STREAM_LOADER_WAV_H
#define ONDIX_C_ONDIX_AUDIO_STREAM_LOADER_WAV_H

#include "sound/COndixLogger.h"
#include "sound/IAudioStreamLoader.h"

namespace ondix
{

class COndixAudioStreamLoaderWAV : public IAudioStreamLoader
{
public:
	explicit COndixAudioStreamLoaderWAV(COndixLogger* logger);
	~COndixAudioStreamLoaderWAV() override;

	bool acceptsFileName(const char* loweredName) const override;
	IAudioStream* createAudioStream(IFileReader* reader) override;

private:
	// Grabbed in the constructor and dropped in the destructor.
	COndixLogger* Logger;
};

} // end namespace ondix

#endif
