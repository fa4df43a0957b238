#ifndef HX_C_MOVIE_AUDIO_STREAM_H
#define HX_C_MOVIE_AUDIO_STREAM_H

#include "movie/CMovieExchange.h"
#include "sound/IAudioStream.h"

//! A movie's sound as the mixer reads it: the decoded sound in the exchange, from the
//! movie's start on. It cannot seek: the movie's own time leads.
class CMovieAudioStream : public ondix::IAudioStream
{
public:
	//! Grabs the exchange.
	explicit CMovieAudioStream(CMovieExchange* exchange);
	~CMovieAudioStream() override;

	ondix::SAudioFormat getFormat() const override { return getSoundFormat(); }
	//! Every movie's sound: 16-bit stereo at the exchange's rate, of unknown length.
	static ondix::SAudioFormat getSoundFormat();
	bool setPosition(irr::s32 frame) override;
	bool isSeekingSupported() const override { return false; }
	irr::s32 readFrames(void* buffer, irr::s32 frameCount) override;

private:
	CMovieExchange* Exchange;
	//! Whether the stream was read at all: a sound may rewind it before it plays.
	bool Read = false;
};

#endif
