#ifndef ONDIX_C_ONDIX_MEMORY_SOUND_SOURCE_H
#define ONDIX_C_ONDIX_MEMORY_SOUND_SOURCE_H

#include "sound/COndixSoundSource.h"

#include <vector>

namespace ondix
{

//! A source over the bytes of a sound file in memory, read like a file of its name.
class COndixMemorySoundSource : public COndixSoundSource
{
public:
	//! With copy the source keeps a copy of the bytes; otherwise they must outlive it.
	COndixMemorySoundSource(const void* data, irr::s32 size, const char* name, bool copy,
		COndixSourceContext* context);

protected:
	IFileReader* openReader() override;

private:
	std::vector<irr::u8> Copy;
	const void* Data;
	irr::s32 Size;
};

} // end namespace ondix

#endif
