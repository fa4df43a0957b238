#ifndef HX_C_SOUND_LOG_TO_ENGINE_LOGGER_H
#define HX_C_SOUND_LOG_TO_ENGINE_LOGGER_H

#include "sound/ISoundLogReceiver.h"

#include <ILogger.h>

#include <thread>

//! Hands the sound library's log lines to the engine's logger, and so to the player's log
//! events; only lines logged on the thread that made it, since log events are handled there.
class CSoundLogToEngineLogger : public ondix::ISoundLogReceiver
{
public:
	//! The logger is not grabbed: it belongs to the device, which outlives the player's use.
	explicit CSoundLogToEngineLogger(irr::ILogger* logger);

	void onSoundLogLine(const char* line) override;

private:
	irr::ILogger* Logger;
	std::thread::id OwnThread;
};

#endif
