#ifndef ONDIX_C_ONDIX_PURE_PCM_SOUND_SOURCE_H
#define ONDIX_C_ONDIX_PURE_PCM_SOUND_SOURCE_H

#include "sound/COndixSoundSource.h"

namespace ondix
{

//! A source of decoded samples, preloaded from the start.
class COndixPurePCMSoundSource : public COndixSoundSource
{
public:
	//! Copies format.FrameCount frames of data.
	COndixPurePCMSoundSource(const void* data, const SAudioFormat& format, const char* name,
		COndixSourceContext* context);

	//! The samples are all there is: they stay.
	void forceReloadAtNextUse() override {}

protected:
	IFileReader* openReader() override { return 0; }
};

} // end namespace ondix

#endif
