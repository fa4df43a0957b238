/*
 * Declares the Ogg loader, which keeps a counted reference to the logger passed to its constructor
 * and lends it to every stream it creates.
 */
#ifndef ONDIX_C_ONDIX_AUDIO_STREAM_LOADER_OGG_H
#define ONDIX_C_ONDIX_AUDIO_STREAM_LOADER_OGG_H

#include "sound/COndixLogger.h"
#include "sound/IAudioStreamLoader.h"

namespace ondix
{

class COndixAudioStreamLoaderOGG : public IAudioStreamLoader
{
public:
	explicit COndixAudioStreamLoaderOGG(COndixLogger* logger);
	~COndixAudioStreamLoaderOGG() override;

	bool acceptsFileName(const char* loweredName) const override;
	IAudioStream* createAudioStream(IFileReader* reader) override;

private:
	// Grabbed in the constructor and dropped in the destructor.
	COndixLogger* Logger;
};

} // end namespace ondix

#endif
