#ifndef ONDIX_C_ONDIX_SOUND_H
#define ONDIX_C_ONDIX_SOUND_H

#include "sound/COndixSoftwareStreamResampler.h"
#include "sound/COndixSourceContext.h"
#include "sound/ISound.h"
#include "sound/SListener.h"

namespace ondix
{

//! A sound the software mixer renders: its source's stream, resampled to the output rate.
//! The engine calls the operations below the ISound ones while it holds its lock.
class COndixSound : public ISound
{
public:
	//! Grabs the source and the resampler.
	COndixSound(ISoundSource* source, COndixSoftwareStreamResampler* resampler, COndixSourceContext* context,
		irr::s32 outputRate, bool looped, bool is3D);
	~COndixSound() override;

	ISoundSource* getSoundSource() override;
	void setIsPaused(bool paused = true) override;
	bool getIsPaused() override;
	void stop() override;
	irr::f32 getVolume() override;
	void setVolume(irr::f32 volume) override;
	void setPan(irr::f32 pan) override;
	irr::f32 getPan() override;
	bool isLooped() override;
	void setIsLooped(bool looped) override;
	bool isFinished() override;
	void setMinDistance(irr::f32 distance) override;
	irr::f32 getMinDistance() override;
	void setMaxDistance(irr::f32 distance) override;
	irr::f32 getMaxDistance() override;
	void setPosition(const irr::core::vector3df& position) override;
	irr::core::vector3df getPosition() override;
	void setVelocity(const irr::core::vector3df& velocity) override;
	irr::core::vector3df getVelocity() override;
	irr::u32 getPlayPosition() override;
	bool setPlayPosition(irr::u32 milliseconds) override;
	bool setPlaybackSpeed(irr::f32 speed) override;
	irr::f32 getPlaybackSpeed() override;
	irr::s32 getPlayLength() override;
	void setSoundStopEventReceiver(ISoundStopEventReceiver* receiver, void* userData = 0) override;

	//! Recomputes the effective volume and pan for the listener.
	void update3D(const SListener& listener, irr::f32 masterVolume, bool linearRolloff);
	//! Audible: neither finished nor paused.
	bool isAudible() const { return Resampler && !Paused; }
	//! Adds frameCount stereo frames, with the sound's volume and pan, to the 32-bit
	//! accumulator; a sound that ends adds nothing after its end and becomes finished, a looped
	//! one starts again.
	void mixChunk(irr::s32* accumulator, irr::s32 frameCount);
	bool hasStopReceiver() const { return StopReceiver != 0; }
	void tellStopReceiver(E_STOP_EVENT_CAUSE cause);

private:
	void releaseStream();
	//! Left and right volume: the effective volume, and the far side fading out as the pan
	//! leaves the middle (silent from a pan of 0.1 on).
	void getGains(irr::f32& left, irr::f32& right) const;

	ISoundSource* Source;
	COndixSoftwareStreamResampler* Resampler;
	COndixSourceContext* Context;
	irr::s32 OutputRate;
	SListener LastListener;
	irr::f32 LastMasterVolume;
	bool LastLinearRolloff;
	irr::core::vector3df Position;
	irr::core::vector3df Velocity;
	irr::f32 Volume;
	irr::f32 Pan;
	irr::f32 MinDistance;
	irr::f32 MaxDistance;
	bool Paused;
	bool Is3D;
	bool Looped;
	irr::f32 EffectiveVolume;
	irr::f32 EffectivePan;
	irr::f32 PlaybackSpeed;
	//! In output frames.
	irr::f64 PlayPosition;
	ISoundStopEventReceiver* StopReceiver;
	void* StopUserData;
};

} // end namespace ondix

#endif
