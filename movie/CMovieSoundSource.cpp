/*
 * Gives the sound engine a source that plays from the movie's exchange, holding a reference to it
 * for the source's lifetime. It reports CMovieAudioStream's fixed format and creates streams that
 * read from that exchange.
 */
#include "movie/CMovieSoundSource.h"
#include "movie/CMovieAudioStream.h"

#include <irrMath.h>

using namespace irr;

CMovieSoundSource::CMovieSoundSource(const c8* name, CMovieExchange* exchange, f32 engineMinDistance, f32 engineMaxDistance)
	: Name(name), Exchange(exchange), EngineMinDistance(engineMinDistance), EngineMaxDistance(engineMaxDistance),
	  MinDistance(engineMinDistance), MaxDistance(engineMaxDistance)
{
	Exchange->grab();
}

CMovieSoundSource::~CMovieSoundSource()
{
	Exchange->drop();
}

ondix::SAudioFormat CMovieSoundSource::getAudioFormat()
{
	return CMovieAudioStream::getSoundFormat();
}

void CMovieSoundSource::setDefaultVolume(f32 volume)
{
	DefaultVolume = core::clamp(volume, 0.0f, 1.0f);
}

void CMovieSoundSource::setDefaultMinDistance(f32 distance)
{
	// Zero or a negative distance restores the engine's default given at construction.
	MinDistance = distance > 0.0f ? distance : EngineMinDistance;
}

void CMovieSoundSource::setDefaultMaxDistance(f32 distance)
{
	MaxDistance = distance > 0.0f ? distance : EngineMaxDistance;
}

ondix::IAudioStream* CMovieSoundSource::createPlaybackStream()
{
	return new CMovieAudioStream(Exchange);
}
