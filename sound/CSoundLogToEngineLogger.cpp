/*
 * Forwards sound log lines to an engine logger, but only from the thread that created it.
 */
#include "sound/CSoundLogToEngineLogger.h"

CSoundLogToEngineLogger::CSoundLogToEngineLogger(irr::ILogger* logger)
	: Logger(logger), OwnThread(std::this_thread::get_id())
{
}

void CSoundLogToEngineLogger::onSoundLogLine(const char* line)
{
	if (Logger && std::this_thread::get_id() == OwnThread)
		Logger->log(line, irr::ELL_INFORMATION);
}
