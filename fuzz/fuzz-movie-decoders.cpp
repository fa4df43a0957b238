// Feeds arbitrary bytes to the movie container reader and to the picture and sound decoders of
// whatever streams it finds, converting every picture and sound, then plays the file again
// from its start as a looped movie does.
#include "fuzzNullDevice.h"

#include "movie/CMovieContainer.h"
#include "movie/CMovieExchange.h"
#include "movie/CMoviePictureDecoder.h"
#include "movie/CMovieSoundDecoder.h"

#include <memory>
#include <vector>

using namespace irr;

namespace
{

//! Decodes every packet of the container and what the decoders hold back at its end.
void decodeAll(const SMediaLibraries& media, CMovieContainer& container, CMoviePictureDecoder& pictures,
	CMovieSoundDecoder* sound, CMovieExchange* exchange)
{
	AVPacket* packet = media.av_packet_alloc();
	const core::dimension2du size = container.getPictureSize();
	std::vector<u8> pixels(size_t(size.Width) * size.Height * 4);
	const int pictureIndex = container.getPictureStream()->index;
	const int soundIndex = container.getSoundStream() ? container.getSoundStream()->index : -1;
	bool reading = true;
	while (true)
	{
		if (reading)
		{
			reading = container.readPacket(packet);
			if (reading)
			{
				if (packet->stream_index == pictureIndex)
					pictures.send(packet);
				else if (sound && packet->stream_index == soundIndex)
					sound->decode(packet, exchange);
				media.av_packet_unref(packet);
			}
			else
			{
				pictures.send(0);
				if (sound)
					sound->decode(0, exchange);
			}
		}
		CMoviePictureDecoder::E_RESULT result;
		while ((result = pictures.receive()) == CMoviePictureDecoder::ER_PICTURE)
			pictures.convert(pixels);
		if (result == CMoviePictureDecoder::ER_DRAINED || (!reading && result == CMoviePictureDecoder::ER_NEEDS_PACKET))
			break;
	}
	media.av_packet_free(&packet);
}

} // end anonymous namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t length)
{
	const SMediaLibraries* media = getMediaLibraries();
	if (!media)
		return 0;
	io::IReadFile* file = fuzzNullDevice()->getFileSystem()->createMemoryReadFile(const_cast<unsigned char*>(data), s32(length), "fuzz.movie", false);
	SMovieLimits limits;
	// Pictures up to a quarter of the player's limit keep each run within the fuzzer's time.
	limits.MaxPicturePixels /= 4;
	std::unique_ptr<CMovieContainer> container(new CMovieContainer(*media, file, limits));
	file->drop();
	if (!container->isOpen())
		return 0;
	const core::dimension2du size = container->getPictureSize();
	CMoviePictureDecoder pictures(*media, container->getPictureStream(), container->getStartTimeUs(), size, limits);
	if (!pictures.isOpen())
		return 0;
	std::unique_ptr<CMovieSoundDecoder> sound;
	if (const AVStream* soundStream = container->getSoundStream())
		sound.reset(new CMovieSoundDecoder(*media, soundStream, container->getStartTimeUs()));
	if (sound && !sound->isOpen())
		sound.reset();
	CMovieExchange* exchange = new CMovieExchange(limits, size.Width * size.Height * 4, sound != nullptr, false);
	decodeAll(*media, *container, pictures, sound.get(), exchange);
	if (container->rewind())
	{
		pictures.restart(1000000);
		if (sound)
			sound->restart(1000000);
		decodeAll(*media, *container, pictures, sound.get(), exchange);
	}
	// What the mixer would take of it.
	exchange->endSound();
	std::vector<s16> frames(4096);
	while (exchange->readSound(frames.data(), 2048) == 2048)
		;
	exchange->drop();
	return 0;
}
