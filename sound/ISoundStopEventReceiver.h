#ifndef ONDIX_I_SOUND_STOP_EVENT_RECEIVER_H
#define ONDIX_I_SOUND_STOP_EVENT_RECEIVER_H

namespace ondix
{

class ISound;

enum E_STOP_EVENT_CAUSE
{
	ESEC_SOUND_FINISHED_PLAYING = 0,
	ESEC_SOUND_STOPPED_BY_USER,
	ESEC_SOUND_STOPPED_BY_SOURCE_REMOVAL
};

//! Told, inside the engine's lock, that a sound has stopped; it must not wait for a thread
//! that needs the engine.
class ISoundStopEventReceiver
{
public:
	virtual ~ISoundStopEventReceiver() {}
	virtual void onSoundStopped(ISound* sound, E_STOP_EVENT_CAUSE reason, void* userData) = 0;
};

} // end namespace ondix

#endif
