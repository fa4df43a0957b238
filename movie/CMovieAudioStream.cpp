/*
 * Feeds a movie's decoded sound from the shared exchange to the mixer as 16-bit stereo, reading
 * forward only. The exchange stays grabbed for the stream's lifetime.
 */
#include "movie/CMovieAudioStream.h"

using namespace irr;

CMovieAudioStream::CMovieAudioStream(CMovieExchange* exchange) : Exchange(exchange)
{
	Exchange->grab();
}

CMovieAudioStream::~CMovieAudioStream()
{
	Exchange->drop();
}

ondix::SAudioFormat CMovieAudioStream::getSoundFormat()
{
	ondix::SAudioFormat format;
	format.ChannelCount = 2;
	format.FrameCount = -1;
	format.SampleRate = CMovieExchange::SOUND_RATE;
	format.SampleFormat = ondix::ESF_S16;
	return format;
}

bool CMovieAudioStream::setPosition(s32 frame)
{
	// Only the start, before anything was read, is where the stream stands anyway.
	return frame == 0 && !Read;
}

s32 CMovieAudioStream::readFrames(void* buffer, s32 frameCount)
{
	Read = true;
	// A count of zero or less reads nothing, but it still marks the stream as read.
	return frameCount > 0 ? Exchange->readSound(static_cast<s16*>(buffer), frameCount) : 0;
}
