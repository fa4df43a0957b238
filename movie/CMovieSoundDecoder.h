#ifndef HX_C_MOVIE_SOUND_DECODER_H
#define HX_C_MOVIE_SOUND_DECODER_H

#include "movie/CMovieExchange.h"
#include "movie/SMediaLibraries.h"

#include <vector>

//! Decodes a movie's sound stream and hands it to the exchange in the mixer's format, each
//! loop's first sound placed at its time. Used by one thread at a time.
class CMovieSoundDecoder
{
public:
	CMovieSoundDecoder(const SMediaLibraries& media, const AVStream* stream, irr::s64 originUs);
	~CMovieSoundDecoder();
	CMovieSoundDecoder(const CMovieSoundDecoder&) = delete;
	CMovieSoundDecoder& operator=(const CMovieSoundDecoder&) = delete;

	//! Without a working decoder the movie plays silently.
	bool isOpen() const { return Context != 0; }

	//! Decodes packet (null: what the decoder still holds) into exchange.
	void decode(const AVPacket* packet, CMovieExchange* exchange);
	//! Starts again from the beginning, its sound placed from offsetUs on.
	void restart(irr::s64 offsetUs);

private:
	//! Converts the decoded frame; false when its format cannot be converted.
	bool convertFrame(CMovieExchange* exchange);
	bool prepareConverter();

	const SMediaLibraries& Media;
	const AVRational TimeBase;
	const irr::s64 OriginUs;
	AVCodecContext* Context = 0;
	AVFrame* Frame = 0;
	SwrContext* Converter = 0;
	int ConverterFormat = -1;
	int ConverterRate = 0;
	int ConverterChannels = 0;
	irr::s64 OffsetUs = 0;
	bool Placed = false;
	std::vector<irr::s16> Converted;
};

#endif
