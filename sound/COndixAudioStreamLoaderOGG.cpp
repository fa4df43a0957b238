/*
 * Recognises Ogg files by extension and creates Ogg streams. The loader holds a reference to the
 * logger for its whole lifetime and lends it to each stream it makes, so those streams can report
 * problems.
 */
#include "sound/COndixAudioStreamLoaderOGG.h"
#include "sound/COndixAudioStreamOGG.h"

#include <cstring>

namespace ondix
{

COndixAudioStreamLoaderOGG::COndixAudioStreamLoaderOGG(COndixLogger* logger) : Logger(logger)
{
	Logger->grab();
}

COndixAudioStreamLoaderOGG::~COndixAudioStreamLoaderOGG()
{
	Logger->drop();
}

bool COndixAudioStreamLoaderOGG::acceptsFileName(const char* loweredName) const
{
	return std::strstr(loweredName, ".ogg") != 0;
}

IAudioStream* COndixAudioStreamLoaderOGG::createAudioStream(IFileReader* reader)
{
	COndixAudioStreamOGG* stream = new COndixAudioStreamOGG(reader, Logger);
	if (stream->isValid())
		return stream;
	// A stream the decoder refused is dropped, so only valid streams or null reach the caller.
	stream->drop();
	return 0;
}

} // end namespace ondix
