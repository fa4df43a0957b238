#ifndef ONDIX_I_SOUND_SOURCE_H
#define ONDIX_I_SOUND_SOURCE_H

#include "sound/IAudioStream.h"
#include "sound/SAudioFormat.h"

#include "sound/IRefCounted.h"

namespace ondix
{

class COndixBufferedSamples;

enum E_STREAM_MODE
{
	ESM_AUTO_DETECT = 0,
	ESM_STREAMING = 1,
	ESM_NO_STREAMING = 2
};

//! A sound file the engine knows by name, and the defaults of the sounds made from it.
class ISoundSource : public virtual IRefCounted
{
public:
	virtual const char* getName() = 0;
	virtual void setStreamMode(E_STREAM_MODE mode) = 0;
	virtual E_STREAM_MODE getStreamMode() = 0;
	//! In ms; -1 when unknown.
	virtual irr::s32 getPlayLength() = 0;
	virtual SAudioFormat getAudioFormat() = 0;
	virtual bool getIsSeekingSupported() = 0;
	//! Clamped to 0..1.
	virtual void setDefaultVolume(irr::f32 volume) = 0;
	virtual irr::f32 getDefaultVolume() = 0;
	virtual void setDefaultMinDistance(irr::f32 distance) = 0;
	//! The engine's default when the source's own is 0 or less.
	virtual irr::f32 getDefaultMinDistance() = 0;
	virtual void setDefaultMaxDistance(irr::f32 distance) = 0;
	virtual irr::f32 getDefaultMaxDistance() = 0;
	//! Drops the preloaded samples; the next sound decodes the file again, also one that
	//! could not be played before.
	virtual void forceReloadAtNextUse() = 0;
	virtual void setForcedStreamingThreshold(irr::s32 bytes) = 0;
	virtual irr::s32 getForcedStreamingThreshold() = 0;
	//! The preloaded samples, null until loaded.
	virtual COndixBufferedSamples* getSampleData() = 0;

	//! The stream a new sound of this source reads (grabbed), or null when the file cannot be
	//! decoded; preloads the samples when the stream mode says so.
	virtual IAudioStream* createPlaybackStream() = 0;
};

} // end namespace ondix

#endif
