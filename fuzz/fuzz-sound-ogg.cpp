// Feeds arbitrary bytes to the Ogg Vorbis loader and plays what it accepts.
#include "fuzzSoundStream.h"

#include "sound/COndixAudioStreamLoaderOGG.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
	ondix::COndixAudioStreamLoaderOGG* loader = new ondix::COndixAudioStreamLoaderOGG;
	fuzzSoundLoader(loader, "fuzz.ogg", data, size);
	loader->drop();
	return 0;
}
