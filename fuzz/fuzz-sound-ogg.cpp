// Feeds arbitrary bytes to the Ogg Vorbis loader and plays what it accepts.
#include "fuzzSoundStream.h"

#include "sound/COndixAudioStreamLoaderOGG.h"
#include "sound/COndixLogger.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
	ondix::COndixLogger* logger = new ondix::COndixLogger(false);
	ondix::COndixAudioStreamLoaderOGG* loader = new ondix::COndixAudioStreamLoaderOGG(logger);
	fuzzSoundLoader(loader, "fuzz.ogg", data, size);
	loader->drop();
	logger->drop();
	return 0;
}
