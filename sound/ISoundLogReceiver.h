#ifndef ONDIX_I_SOUND_LOG_RECEIVER_H
#define ONDIX_I_SOUND_LOG_RECEIVER_H

#include "sound/IRefCounted.h"

namespace ondix
{

//! Receives every line the sound library logs, on whichever thread logged it.
class ISoundLogReceiver : public virtual IRefCounted
{
public:
	virtual void onSoundLogLine(const char* line) = 0;
};

} // end namespace ondix

#endif
