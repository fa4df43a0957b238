/*
 * Serves reads and seeks over a block of bytes in memory, keeping its own position. A negative
 * size is taken as zero, and the block is freed with delete[] only when the reader owns it.
 */
#include "sound/CMemoryFileReader.h"

#include <cstring>

using namespace irr;

namespace ondix
{

CMemoryFileReader::CMemoryFileReader(const void* data, s32 size, const char* fileName, bool deleteWhenDone)
	: Data(static_cast<const u8*>(data)), Size(size < 0 ? 0 : size), Pos(0), DeleteWhenDone(deleteWhenDone),
	  FileName(fileName)
{
}

CMemoryFileReader::~CMemoryFileReader()
{
	if (DeleteWhenDone)
		delete[] Data;
}

s32 CMemoryFileReader::read(void* buffer, s32 byteCount)
{
	// 64-bit arithmetic keeps values from wrapping; a negative byteCount gives a count below one,
	// so the read returns 0.
	const s64 left = s64(Size) - s64(Pos);
	s64 count = byteCount < left ? byteCount : left;
	if (count <= 0)
		return 0;
	std::memcpy(buffer, Data + Pos, size_t(count));
	Pos += u32(count);
	return s32(count);
}

bool CMemoryFileReader::seek(s32 position, bool relative)
{
	const s64 target = relative ? s64(Pos) + position : s64(position);
	if (target < 0 || target > Size)
		return false;
	Pos = u32(target);
	return true;
}

} // end namespace ondix
