#include "sound/trackerModuleKind.h"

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

ETrackerModuleKind getTrackerModuleKind(const u8* head, s32 headSize)
{
	if (hasText(head, headSize, 0, "Extended Module: "))
		return ETMK_XM;
	if (hasText(head, headSize, 0, "IMPM"))
		return ETMK_IT;
	if (hasText(head, headSize, 44, "SCRM"))
		return ETMK_S3M;
	return ETMK_MOD;
}

} // end namespace ondix
