/*
 * A sound source over bytes in memory, optionally copied, that opens a fresh memory reader over
 * them each time a reader is needed.
 */
#include "sound/COndixMemorySoundSource.h"
#include "sound/CMemoryFileReader.h"

namespace ondix
{

COndixMemorySoundSource::COndixMemorySoundSource(const void* data, irr::s32 size, const char* name, bool copy,
	COndixSourceContext* context)
	: COndixSoundSource(name, context, ESM_AUTO_DETECT), Data(data), Size(size)
{
	if (copy)
	{
		const irr::u8* bytes = static_cast<const irr::u8*>(data);
		Copy.assign(bytes, bytes + size);
		// Data then points into the owned copy, so the caller's bytes may be freed.
		Data = Copy.data();
	}
}

IFileReader* COndixMemorySoundSource::openReader()
{
	return new CMemoryFileReader(Data, Size, getName(), false);
}

} // end namespace ondix
