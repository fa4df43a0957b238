// Feeds arbitrary bytes to the tracker-module loader (MOD, XM, S3M, IT by signature) and plays
// what it accepts.
#include "fuzzSoundStream.h"

#include "sound/COndixAudioStreamLoaderMOD.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
	ondix::COndixAudioStreamLoaderMOD* loader = new ondix::COndixAudioStreamLoaderMOD;
	fuzzSoundLoader(loader, "fuzz.mod", data, size);
	loader->drop();
	return 0;
}
