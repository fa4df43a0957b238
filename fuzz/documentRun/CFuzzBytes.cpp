#include "fuzz/documentRun/CFuzzBytes.h"

using namespace irr;

u32 CFuzzBytes::below(u32 count)
{
	if (count <= 1)
		return 0;
	// One byte decides among up to 256, so that a mutation of one byte changes one choice.
	const u32 value = count <= 256 ? byte() : (u32(byte()) << 8 | byte());
	return value % count;
}

u32 CFuzzBytes::word()
{
	u32 value = 0;
	for (u32 shift = 0; shift < 32; shift += 8)
		value |= u32(byte()) << shift;
	return value;
}

std::vector<u8> CFuzzBytes::take(size_t count)
{
	const size_t length = empty() ? 0 : (count < Size - Next ? count : Size - Next);
	if (!length)
		return std::vector<u8>();
	std::vector<u8> bytes(Data + Next, Data + Next + length);
	Next += length;
	return bytes;
}
