/*
 * Builds a source from decoded samples held in caller memory. The bytes are copied at construction
 * into a buffered-samples object, so the caller's buffer is no longer needed once the constructor
 * returns.
 */
#include "sound/COndixPurePCMSoundSource.h"

namespace ondix
{

COndixPurePCMSoundSource::COndixPurePCMSoundSource(const void* data, const SAudioFormat& format,
	const char* name, COndixSourceContext* context)
	: COndixSoundSource(name, context, ESM_NO_STREAMING)
{
	const irr::u8* bytes = static_cast<const irr::u8*>(data);
	std::vector<irr::u8> copy(bytes, bytes + format.getSampleDataSize());
	COndixBufferedSamples* samples = new COndixBufferedSamples(format, std::move(copy));
	setSamples(samples);
	samples->drop();
}

} // end namespace ondix
