/*
 * An engine with no output that starts the update thread on construction and stops it on
 * destruction.
 */
#include "sound/COndixNULLSoundEngine.h"

namespace ondix
{

COndixNULLSoundEngine::COndixNULLSoundEngine(irr::s32 options, COndixLogger* logger)
	: COndixSoundEngine(options, 50, logger)
{
	startUpdateThread();
}

COndixNULLSoundEngine::~COndixNULLSoundEngine()
{
	stopUpdateThread();
}

} // end namespace ondix
