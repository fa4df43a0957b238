#ifndef HX_FUZZ_SOUND_STREAM_H
#define HX_FUZZ_SOUND_STREAM_H

#include "sound/CMemoryFileReader.h"
#include "sound/COndixSoftwareStreamResampler.h"
#include "sound/IAudioStreamLoader.h"

#include <vector>

//! Decodes the bytes with one loader, as a file of the given name, and plays what it makes
//! through the resampler at a speed taken from the first byte; bounded to ten seconds of sound.
inline void fuzzSoundLoader(ondix::IAudioStreamLoader* loader, const char* name, const unsigned char* data, size_t size)
{
	if (size > 0x7fffffff)
		return;
	ondix::CMemoryFileReader* reader = new ondix::CMemoryFileReader(data, irr::s32(size), name, false);
	ondix::IAudioStream* stream = loader->createAudioStream(reader);
	reader->drop();
	if (!stream)
		return;
	const irr::f32 speed = size ? 0.01f + (data[0] % 100) * 0.05f : 1.0f;
	ondix::COndixSoftwareStreamResampler* resampler = new ondix::COndixSoftwareStreamResampler(stream, 44100);
	std::vector<irr::s16> block(4096 * 2);
	for (int round = 0; round < 44100 * 10 / 4096; ++round)
		if (resampler->read(block.data(), 4096, speed) < 4096)
			break;
	resampler->seek(0);
	resampler->read(block.data(), 100, 1.0f);
	resampler->drop();
	stream->drop();
}

#endif
