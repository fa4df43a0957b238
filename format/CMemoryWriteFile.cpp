/*
 * Collects written bytes in a vector that grows as needed. Writing after a seek back overwrites
 * bytes in place, so a value written earlier can be patched; seeks cannot go past the data's end.
 */
#include "format/CMemoryWriteFile.h"

#include <cstring>

using namespace irr;

CMemoryWriteFile::CMemoryWriteFile(const io::path& fileName) : FileName(fileName), Position(0)
{
}

s32 CMemoryWriteFile::write(const void* buffer, u32 sizeToWrite)
{
	const u32 end = u32(Position) + sizeToWrite;
	// With 28 bytes held, a 4-byte write at Position 14 ends at 18 and grows nothing.
	if (end > Data.size())
		Data.resize(end);
	if (sizeToWrite)
		memcpy(Data.data() + Position, buffer, sizeToWrite);
	Position = end;
	return s32(sizeToWrite);
}

bool CMemoryWriteFile::seek(long finalPos, bool relativeMovement)
{
	const long target = relativeMovement ? Position + finalPos : finalPos;
	if (target < 0 || target > long(Data.size()))
		return false;
	Position = target;
	return true;
}
