#ifndef ONDIX_C_ONDIX_NULL_SOUND_ENGINE_H
#define ONDIX_C_ONDIX_NULL_SOUND_ENGINE_H

#include "sound/COndixSoundEngine.h"

namespace ondix
{

//! An engine that keeps its sources and sounds but produces no sound.
class COndixNULLSoundEngine : public COndixSoundEngine
{
public:
	COndixNULLSoundEngine(irr::s32 options, COndixLogger* logger);
	~COndixNULLSoundEngine() override;

	const char* getDriverName() override { return "NULL"; }
};

} // end namespace ondix

#endif
