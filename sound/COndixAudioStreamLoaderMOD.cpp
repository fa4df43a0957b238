/*
 * Picks tracker-module files by extension and builds a module stream from a reader, handing back
 * only streams that parsed.
 */
#include "sound/COndixAudioStreamLoaderMOD.h"
#include "sound/COndixAudioStreamMOD.h"

#include <cstring>

namespace ondix
{

bool COndixAudioStreamLoaderMOD::acceptsFileName(const char* loweredName) const
{
	return std::strstr(loweredName, ".mod") || std::strstr(loweredName, ".xm") || std::strstr(loweredName, ".s3m")
		|| std::strstr(loweredName, ".it");
}

IAudioStream* COndixAudioStreamLoaderMOD::createAudioStream(IFileReader* reader)
{
	COndixAudioStreamMOD* stream = new COndixAudioStreamMOD(reader);
	if (stream->isValid())
		return stream;
	// A stream that failed to parse is released here, so the caller receives either a usable
	// stream or null.
	stream->drop();
	return 0;
}

} // end namespace ondix
