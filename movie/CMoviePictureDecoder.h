#ifndef HX_C_MOVIE_PICTURE_DECODER_H
#define HX_C_MOVIE_PICTURE_DECODER_H

#include "movie/SMediaLibraries.h"
#include "movie/SMovieLimits.h"

#include <dimension2d.h>
#include <irrString.h>

#include <vector>

//! Decodes a movie's picture stream and converts its pictures to the texture's size and pixel
//! layout (8-bit blue, green, red, alpha). Used by one thread at a time.
class CMoviePictureDecoder
{
public:
	enum E_RESULT
	{
		//! A picture came: getTimeUs, getEndUs and convert tell about it.
		ER_PICTURE,
		//! The decoder needs the next packet.
		ER_NEEDS_PACKET,
		//! Every picture came out.
		ER_DRAINED
	};

	CMoviePictureDecoder(const SMediaLibraries& media, const AVStream* stream, irr::s64 originUs,
		irr::core::dimension2du outputSize, const SMovieLimits& limits);
	~CMoviePictureDecoder();
	CMoviePictureDecoder(const CMoviePictureDecoder&) = delete;
	CMoviePictureDecoder& operator=(const CMoviePictureDecoder&) = delete;

	bool isOpen() const { return Context != 0; }
	const irr::core::stringc& getFailure() const { return Failure; }

	//! Null asks for the pictures still held back. A damaged packet is passed over.
	void send(const AVPacket* packet);
	E_RESULT receive();
	//! The received picture's time from the movie's start, and when the next one is due.
	irr::s64 getTimeUs() const { return TimeUs; }
	irr::s64 getEndUs() const { return EndUs; }
	//! Converts the received picture into pixels (sized for the output); false when it cannot.
	bool convert(std::vector<irr::u8>& pixels);
	//! Starts again from the beginning, timed from offsetUs on.
	void restart(irr::s64 offsetUs);

private:
	irr::s64 toMicroseconds(irr::s64 timestamp) const;
	void timeReceivedPicture();

	const SMediaLibraries& Media;
	const SMovieLimits Limits;
	const AVRational TimeBase;
	const irr::s64 DefaultDurationUs;
	const irr::s64 OriginUs;
	const irr::core::dimension2du OutputSize;
	AVCodecContext* Context = 0;
	AVFrame* Frame = 0;
	SwsContext* Scaler = 0;
	int ScalerWidth = 0;
	int ScalerHeight = 0;
	int ScalerFormat = -1;
	irr::s64 OffsetUs = 0;
	irr::s64 TimeUs = 0;
	irr::s64 EndUs = 0;
	bool Draining = false;
	irr::core::stringc Failure;
};

#endif
