// Feeds arbitrary bytes to the WAV loader and plays what it accepts.
#include "fuzzSoundStream.h"

#include "sound/COndixAudioStreamLoaderWAV.h"
#include "sound/COndixLogger.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
	ondix::COndixLogger* logger = new ondix::COndixLogger(false);
	ondix::COndixAudioStreamLoaderWAV* loader = new ondix::COndixAudioStreamLoaderWAV(logger);
	fuzzSoundLoader(loader, "fuzz.wav", data, size);
	loader->drop();
	logger->drop();
	return 0;
}
