/*
 * Opens a disk file in binary mode and finds its size by seeking to the end and back. Reads, seeks
 * and position queries then go straight to the C file calls, and the destructor closes the file.
 */
#include "sound/CDiskFileReader.h"

using namespace irr;

namespace ondix
{

CDiskFileReader* CDiskFileReader::open(const char* fileName)
{
	FILE* file = fileName ? std::fopen(fileName, "rb") : 0;
	if (!file)
		return 0;
	// The value stays -1 when the seek to the end fails, so that case is refused together with the
	// others below.
	long size = -1;
	if (std::fseek(file, 0, SEEK_END) == 0)
		size = std::ftell(file);
	// Files of 2 GiB and more are no sound this library reads.
	if (size < 0 || size > 0x7fffffffL || std::fseek(file, 0, SEEK_SET) != 0)
	{
		std::fclose(file);
		return 0;
	}
	return new CDiskFileReader(file, s32(size), fileName);
}

CDiskFileReader::CDiskFileReader(FILE* file, s32 size, const char* fileName)
	: File(file), Size(size), FileName(fileName)
{
}

CDiskFileReader::~CDiskFileReader()
{
	std::fclose(File);
}

s32 CDiskFileReader::read(void* buffer, s32 byteCount)
{
	if (byteCount <= 0)
		return 0;
	return s32(std::fread(buffer, 1, size_t(byteCount), File));
}

bool CDiskFileReader::seek(s32 position, bool relative)
{
	return std::fseek(File, position, relative ? SEEK_CUR : SEEK_SET) == 0;
}

s32 CDiskFileReader::getPos() const
{
	return s32(std::ftell(File));
}

} // end namespace ondix
