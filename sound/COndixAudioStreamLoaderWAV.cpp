/*
 * Recognises WAV files by extension and creates WAV streams. The loader holds a reference to the
 * logger for its whole lifetime and passes it to each stream, so header problems are reported.
 */
#include "sound/COndixAudioStreamLoaderWAV.h"
#include "sound/COndixAudioStreamWAV.h"

#include <cstring>

namespace ondix
{

COndixAudioStreamLoaderWAV::COndixAudioStreamLoaderWAV(COndixLogger* logger) : Logger(logger)
{
	Logger->grab();
}

COndixAudioStreamLoaderWAV::~COndixAudioStreamLoaderWAV()
{
	Logger->drop();
}

bool COndixAudioStreamLoaderWAV::acceptsFileName(const char* loweredName) const
{
	return std::strstr(loweredName, ".wav") != 0;
}

IAudioStream* COndixAudioStreamLoaderWAV::createAudioStream(IFileReader* reader)
{
	COndixAudioStreamWAV* stream = new COndixAudioStreamWAV(reader, Logger);
	if (stream->isValid())
		return stream;
	// A stream whose header was rejected is dropped, so only valid streams or null reach the
	// caller.
	stream->drop();
	return 0;
}

} // end namespace ondix
