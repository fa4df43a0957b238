/*
 * Implements one playing instance of a source. It holds references to the source, a resampler over
 * the source's stream, and the shared context, whose lock guards every public getter and setter.
 * The engine calls update3D to turn volume, pan, position and master volume into an effective
 * volume and pan. It then calls mixChunk for each chunk, which adds the resampled frames into the
 * mix. A null Resampler is the finished state: the stream is released when playback runs out or
 * stop() is called, and the engine then removes the sound on its next update.
 */
#include "sound/COndixSound.h"
#include "sound/sound3DLevels.h"
#include "sound/soundNumbers.h"

using namespace irr;

namespace ondix
{

typedef std::lock_guard<std::recursive_mutex> SHold;

COndixSound::COndixSound(ISoundSource* source, COndixSoftwareStreamResampler* resampler,
	COndixSourceContext* context, s32 outputRate, bool looped, bool is3D)
	: Source(source), Resampler(resampler), Context(context), OutputRate(outputRate), LastMasterVolume(1.0f),
	  LastLinearRolloff(false), Volume(1.0f), Pan(0.0f), MinDistance(source->getDefaultMinDistance()),
	  MaxDistance(source->getDefaultMaxDistance()), Paused(true), Is3D(is3D), Looped(looped),
	  EffectiveVolume(1.0f), EffectivePan(0.0f), PlaybackSpeed(1.0f), PlayPosition(0), StopReceiver(0),
	  StopUserData(0)
{
	// The constructor grabs all three references. The destructor drops the source and context, and
	// drops the resampler through releaseStream, which also covers a resampler already released by
	// stop or by the end of playback.
	Source->grab();
	Resampler->grab();
	Context->grab();
}

COndixSound::~COndixSound()
{
	releaseStream();
	Source->drop();
	Context->drop();
}

void COndixSound::releaseStream()
{
	if (Resampler)
		Resampler->drop();
	// Clearing the pointer is what makes isFinished return true and isAudible return false. It
	// also makes later calls safe to repeat.
	Resampler = 0;
}

ISoundSource* COndixSound::getSoundSource()
{
	return Source;
}

void COndixSound::setIsPaused(bool paused)
{
	SHold hold(Context->getLock());
	Paused = paused;
	// Unpausing recomputes the effective volume and pan from the last listener and master volume,
	// so the sound starts at its proper level without waiting for the engine's next update.
	if (!paused)
		update3D(LastListener, LastMasterVolume, LastLinearRolloff);
}

bool COndixSound::getIsPaused()
{
	SHold hold(Context->getLock());
	return Paused;
}

void COndixSound::stop()
{
	SHold hold(Context->getLock());
	// stop only releases the stream. The engine's next update or removeSounds sees the sound as
	// finished and takes it off the active list.
	releaseStream();
}

f32 COndixSound::getVolume()
{
	SHold hold(Context->getLock());
	return Volume;
}

void COndixSound::setVolume(f32 volume)
{
	// A value rejected by isUsableSoundNumber leaves the volume unchanged. The check runs before
	// the lock is taken.
	if (!isUsableSoundNumber(volume, "a sound volume", Context->getLogger()))
		return;
	SHold hold(Context->getLock());
	Volume = volume;
}

void COndixSound::setPan(f32 pan)
{
	SHold hold(Context->getLock());
	Pan = pan;
}

f32 COndixSound::getPan()
{
	SHold hold(Context->getLock());
	return Pan;
}

bool COndixSound::isLooped()
{
	SHold hold(Context->getLock());
	return Looped;
}

void COndixSound::setIsLooped(bool looped)
{
	SHold hold(Context->getLock());
	Looped = looped;
}

bool COndixSound::isFinished()
{
	SHold hold(Context->getLock());
	return Resampler == 0;
}

void COndixSound::setMinDistance(f32 distance)
{
	if (!isUsableSoundNumber(distance, "a minimum sound distance", Context->getLogger()))
		return;
	SHold hold(Context->getLock());
	MinDistance = distance;
}

f32 COndixSound::getMinDistance()
{
	SHold hold(Context->getLock());
	return MinDistance;
}

void COndixSound::setMaxDistance(f32 distance)
{
	if (!isUsableSoundNumber(distance, "a maximum sound distance", Context->getLogger()))
		return;
	SHold hold(Context->getLock());
	MaxDistance = distance;
}

f32 COndixSound::getMaxDistance()
{
	SHold hold(Context->getLock());
	return MaxDistance;
}

void COndixSound::setPosition(const core::vector3df& position)
{
	SHold hold(Context->getLock());
	Position = position;
}

core::vector3df COndixSound::getPosition()
{
	SHold hold(Context->getLock());
	return Position;
}

void COndixSound::setVelocity(const core::vector3df& velocity)
{
	SHold hold(Context->getLock());
	Velocity = velocity;
}

core::vector3df COndixSound::getVelocity()
{
	SHold hold(Context->getLock());
	return Velocity;
}

u32 COndixSound::getPlayPosition()
{
	SHold hold(Context->getLock());
	// PlayPosition is turned into milliseconds at the output rate. For example, 88200 at 44100 Hz
	// gives 2000.
	return u32(PlayPosition * 1000.0 / OutputRate);
}

bool COndixSound::setPlayPosition(u32 milliseconds)
{
	SHold hold(Context->getLock());
	if (!Resampler)
		return false;
	const SAudioFormat& format = Resampler->getSourceFormat();
	// Milliseconds become source frames. For example, 1500 ms at 22050 Hz gives frame 33075. When
	// the frame count is known, the result is capped at the end of the source.
	s64 frame = s64(milliseconds) * format.SampleRate / 1000;
	if (format.FrameCount > 0 && frame > format.FrameCount)
		frame = format.FrameCount;
	if (!Resampler->seek(s32(frame)))
		return false;
	// When seek fails, the method returns false and the position is left as it was. On success,
	// 33075 source frames at 22050 Hz become 66150 at a 44100 Hz output rate.
	PlayPosition = f64(frame) * OutputRate / format.SampleRate;
	return true;
}

bool COndixSound::setPlaybackSpeed(f32 speed)
{
	SHold hold(Context->getLock());
	// Speeds are kept within 0.01 to 5. For example, 0 becomes 0.01 and 8 becomes 5.
	PlaybackSpeed = speed < 0.01f ? 0.01f : (speed > 5.0f ? 5.0f : speed);
	return true;
}

f32 COndixSound::getPlaybackSpeed()
{
	SHold hold(Context->getLock());
	return PlaybackSpeed;
}

s32 COndixSound::getPlayLength()
{
	SHold hold(Context->getLock());
	return Source->getPlayLength();
}

void COndixSound::setSoundStopEventReceiver(ISoundStopEventReceiver* receiver, void* userData)
{
	SHold hold(Context->getLock());
	StopReceiver = receiver;
	StopUserData = userData;
}

void COndixSound::tellStopReceiver(E_STOP_EVENT_CAUSE cause)
{
	// The receiver is cleared after the call, so each sound tells its receiver at most once.
	if (StopReceiver)
		StopReceiver->onSoundStopped(this, cause, StopUserData);
	StopReceiver = 0;
}

void COndixSound::update3D(const SListener& listener, f32 masterVolume, bool linearRolloff)
{
	// These are remembered so that setIsPaused(false) can recompute the effective values without
	// the engine.
	LastListener = listener;
	LastMasterVolume = masterVolume;
	LastLinearRolloff = linearRolloff;
	f32 volume = Volume * masterVolume;
	f32 pan = Pan;
	if (Is3D)
	{
		const core::vector3df toSound = Position - listener.Position;
		// Only 3D sounds are attenuated by their distance from the listener and panned by the
		// listener's look and up directions. A 2D sound keeps its own pan.
		volume = getAttenuatedVolume(volume, toSound.getLength(), MinDistance, MaxDistance, linearRolloff);
		pan = ondix::getPan(listener.LookDirection, listener.Up, toSound);
	}
	EffectiveVolume = volume;
	EffectivePan = pan;
}

void COndixSound::getGains(f32& left, f32& right) const
{
	left = 1.0f;
	right = 1.0f;
	// One side fades as the pan leaves the middle. A pan of 0.05 gives right 0.5 and left 1. A pan
	// of -0.2 gives left clamp(-1) = 0.
	if (EffectivePan > 0.0f)
		right = core::clamp(1.0f - 10.0f * EffectivePan, 0.0f, 1.0f);
	else if (EffectivePan < 0.0f)
		left = core::clamp(1.0f + 10.0f * EffectivePan, 0.0f, 1.0f);
	left *= EffectiveVolume;
	right *= EffectiveVolume;
}

void COndixSound::mixChunk(s32* accumulator, s32 frameCount)
{
	f32 left, right;
	getGains(left, right);
	// A silent sound moves on as well, adding nothing.
	if (EffectiveVolume == 0.0f)
		left = right = 0.0f;
	// mixInto returns fewer frames than asked for only when the source has ended.
	s32 framesRead = Resampler ? Resampler->mixInto(accumulator, frameCount, PlaybackSpeed, left, right) : 0;
	// PlayPosition advances by frames times speed. For example, 1024 frames at speed 2 add 2048.
	PlayPosition += f64(framesRead) * PlaybackSpeed;
	// A looped sound rewinds to frame 0 and fills the rest of the same chunk. This repeats while
	// frames are still missing and each rewind succeeds.
	while (framesRead < frameCount && Looped && Resampler && Resampler->seek(0))
	{
		const s32 again =
			Resampler->mixInto(accumulator + framesRead * 2, frameCount - framesRead, PlaybackSpeed, left, right);
		// A stream that yields nothing after rewinding ends the loop here instead of spinning
		// forever.
		if (again <= 0)
			break;
		framesRead += again;
		// After a rewind, the position counts from the start of the new pass. For example, 300
		// frames at speed 1 give 300.
		PlayPosition = f64(again) * PlaybackSpeed;
	}
	// Any shortfall left over means the sound ended: it was not looped, or rewinding failed.
	// Releasing the stream marks the sound as finished.
	if (framesRead < frameCount)
		releaseStream();
}

} // end namespace ondix
