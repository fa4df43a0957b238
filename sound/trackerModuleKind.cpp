#include "sound/trackerModuleKind.h"
#include "sound/CTrackerModuleBytes.h"
#include "sound/trackerModuleSamples.h"

#include <cstring>

using namespace irr;

namespace ondix
{
namespace
{

bool hasText(const u8* head, s32 headSize, s32 offset, const char* text)
{
	const s32 length = s32(std::strlen(text));
	return offset + length <= headSize && std::memcmp(head + offset, text, size_t(length)) == 0;
}

} // end anonymous namespace

ETrackerModuleKind getTrackerModuleKind(const u8* bytes, s32 size)
{
	if (hasText(bytes, size, 0, "Extended Module: "))
		return ETMK_XM;
	if (hasText(bytes, size, 0, "IMPM"))
		return ETMK_IT;
	if (hasText(bytes, size, 44, "SCRM"))
		return ETMK_S3M;
	return ETMK_MOD;
}

void makeInitialTempoPlayable(u8* bytes, s32 size, ETrackerModuleKind kind)
{
	const u8 USUAL_TEMPO = 125;
	// Where each header keeps its initial tempo (XM: the low byte of a 16-bit value).
	s32 offset = -1;
	switch (kind)
	{
	case ETMK_IT: offset = 0x33; break;
	case ETMK_S3M: offset = 0x32; break;
	case ETMK_XM: offset = 78; break;
	case ETMK_MOD: break;
	}
	if (offset < 0 || offset + 1 >= size)
		return;
	const bool zero = kind == ETMK_XM ? bytes[offset] == 0 && bytes[offset + 1] == 0 : bytes[offset] == 0;
	if (zero)
		bytes[offset] = USUAL_TEMPO;
}

void makePatternRowsPlayable(u8* bytes, s32 size, ETrackerModuleKind kind)
{
	// Found in XM only; the other readers were not seen looping on patterns.
	if (kind != ETMK_XM)
		return;
	CTrackerModuleBytes module(bytes, size);
	core::array<s64> patterns;
	findExtendedPatterns(module, patterns);
	for (u32 i = 0; i < patterns.size(); ++i)
		if (module.read(patterns[i] + 5, 2) == 0)
			module.write(patterns[i] + 5, 1, 2);
}

} // end namespace ondix
