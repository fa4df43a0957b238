#ifndef HX_C_MOVIE_SOUND_SOURCE_H
#define HX_C_MOVIE_SOUND_SOURCE_H

#include "movie/CMovieExchange.h"
#include "sound/ISoundSource.h"

#include <irrString.h>

//! The source of a movie's one sound. It is in no engine's list of sources: scripts and
//! actions cannot find it by name, and it goes with the movie. Its sound is always streamed.
class CMovieSoundSource : public ondix::ISoundSource
{
public:
	//! Grabs the exchange; the engine's distances are the defaults a source hands its sounds.
	CMovieSoundSource(const irr::c8* name, CMovieExchange* exchange, irr::f32 engineMinDistance, irr::f32 engineMaxDistance);
	~CMovieSoundSource() override;

	const char* getName() override { return Name.c_str(); }
	void setStreamMode(ondix::E_STREAM_MODE mode) override {}
	ondix::E_STREAM_MODE getStreamMode() override { return ondix::ESM_STREAMING; }
	irr::s32 getPlayLength() override { return -1; }
	ondix::SAudioFormat getAudioFormat() override;
	bool getIsSeekingSupported() override { return false; }
	void setDefaultVolume(irr::f32 volume) override;
	irr::f32 getDefaultVolume() override { return DefaultVolume; }
	void setDefaultMinDistance(irr::f32 distance) override;
	irr::f32 getDefaultMinDistance() override { return MinDistance; }
	void setDefaultMaxDistance(irr::f32 distance) override;
	irr::f32 getDefaultMaxDistance() override { return MaxDistance; }
	//! Nothing is kept to reload: the movie decodes as it plays.
	void forceReloadAtNextUse() override {}
	void setForcedStreamingThreshold(irr::s32 bytes) override {}
	irr::s32 getForcedStreamingThreshold() override { return 0; }
	ondix::COndixBufferedSamples* getSampleData() override { return 0; }
	//! Every sound of the source reads the same sound on: the movie has one.
	ondix::IAudioStream* createPlaybackStream() override;

private:
	irr::core::stringc Name;
	CMovieExchange* Exchange;
	const irr::f32 EngineMinDistance;
	const irr::f32 EngineMaxDistance;
	irr::f32 DefaultVolume = 1.0f;
	irr::f32 MinDistance;
	irr::f32 MaxDistance;
};

#endif
