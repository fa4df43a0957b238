#ifndef ONDIX_I_SOUND_H
#define ONDIX_I_SOUND_H

#include "sound/IRefCounted.h"
#include "sound/ISoundSource.h"
#include "sound/ISoundStopEventReceiver.h"

#include <vector3d.h>

namespace ondix
{

//! One playing sound. Every accessor takes the engine's lock; it stays safe to call after the
//! sound has finished or the engine is gone.
class ISound : public virtual IRefCounted
{
public:
	virtual ISoundSource* getSoundSource() = 0;
	virtual void setIsPaused(bool paused = true) = 0;
	virtual bool getIsPaused() = 0;
	virtual void stop() = 0;
	virtual irr::f32 getVolume() = 0;
	virtual void setVolume(irr::f32 volume) = 0;
	virtual void setPan(irr::f32 pan) = 0;
	virtual irr::f32 getPan() = 0;
	virtual bool isLooped() = 0;
	virtual void setIsLooped(bool looped) = 0;
	virtual bool isFinished() = 0;
	virtual void setMinDistance(irr::f32 distance) = 0;
	virtual irr::f32 getMinDistance() = 0;
	virtual void setMaxDistance(irr::f32 distance) = 0;
	virtual irr::f32 getMaxDistance() = 0;
	virtual void setPosition(const irr::core::vector3df& position) = 0;
	virtual irr::core::vector3df getPosition() = 0;
	virtual void setVelocity(const irr::core::vector3df& velocity) = 0;
	virtual irr::core::vector3df getVelocity() = 0;
	//! In ms.
	virtual irr::u32 getPlayPosition() = 0;
	virtual bool setPlayPosition(irr::u32 milliseconds) = 0;
	//! Clamped to 0.01..5.
	virtual bool setPlaybackSpeed(irr::f32 speed) = 0;
	virtual irr::f32 getPlaybackSpeed() = 0;
	//! In ms, -1 when unknown.
	virtual irr::s32 getPlayLength() = 0;
	//! The receiver is not grabbed; it is told once when the sound stops.
	virtual void setSoundStopEventReceiver(ISoundStopEventReceiver* receiver, void* userData = 0) = 0;
};

} // end namespace ondix

#endif
