/*
 * Finds the trailer at the end of an executable and turns the ranges it records into read-file
 * views over the document and the loading image that follows it. Any range that would reach into
 * the trailer or past the end of the file is refused. createPublishedInMemory builds the same
 * layout in memory: a document followed directly by its trailer.
 */
#include "document/publishedExecutable.h"

#include <cstring>

using namespace irr;

namespace
{

//! A range is usable when it lies inside the file, in front of the trailer.
bool isRangeInside(io::IReadFile* file, long offset, long size)
{
	// Comparing size with limit minus offset, rather than adding offset and size, keeps the sum
	// from overflowing; with a limit of 689, offset 600 passes with size 89 and fails with size
	// 90.
	const long limit = file->getSize() - SPublishedTrailer::BYTE_SIZE;
	return offset >= 0 && size >= 0 && offset <= limit && size <= limit - offset;
}

} // end anonymous namespace

io::IReadFile* readPublishedTrailer(const io::path& executablePath, SPublishedTrailer& trailer)
{
	trailer = SPublishedTrailer();
	if (executablePath.size() == 0)
		return 0;
	io::IReadFile* file = io::createReadFile(executablePath);
	if (file)
		readPublishedTrailer(file, trailer);
	return file;
}

void readPublishedTrailer(io::IReadFile* executable, SPublishedTrailer& trailer)
{
	// Reset first, so every early return leaves the defaults.
	trailer = SPublishedTrailer();
	if (!executable || executable->getSize() < SPublishedTrailer::BYTE_SIZE)
		return;
	u8 bytes[SPublishedTrailer::BYTE_SIZE];
	if (!executable->seek(executable->getSize() - SPublishedTrailer::BYTE_SIZE)
		|| executable->read(bytes, sizeof(bytes)) != s32(sizeof(bytes)))
		return;
	trailer.fromBytes(bytes);
}

io::IReadFile* openDocumentFile(io::IReadFile* executable, const SPublishedTrailer& trailer)
{
	if (!executable || !trailer.isValid() || !isRangeInside(executable, trailer.documentOffset, trailer.documentSize))
		return 0;
	return io::createLimitReadFile("archive", executable, trailer.documentOffset, trailer.documentSize);
}

io::IReadFile* openLoadingImageFile(io::IReadFile* executable, const SPublishedTrailer& trailer)
{
	if (!executable || !trailer.isValid() || trailer.loadingImageSize == 0)
		return 0;
	// The image begins directly after the document's last byte.
	const long offset = long(trailer.documentOffset) + long(trailer.documentSize);
	if (!isRangeInside(executable, offset, long(trailer.loadingImageSize)))
		return 0;
	return io::createLimitReadFile("logo", executable, offset, long(trailer.loadingImageSize));
}

io::IReadFile* createPublishedInMemory(const u8* document, u32 size, const io::path& name)
{
	u8* bytes = new u8[size_t(size) + SPublishedTrailer::BYTE_SIZE];
	if (size)
		std::memcpy(bytes, document, size);
	SPublishedTrailer trailer;
	trailer.magic = SPublishedTrailer::MAGIC;
	trailer.documentOffset = 0;
	trailer.documentSize = s32(size);
	// The trailer goes right after the document bytes; the memory file owns the buffer and frees
	// it when dropped.
	trailer.toBytes(bytes + size);
	return io::createMemoryReadFile(bytes, long(size) + SPublishedTrailer::BYTE_SIZE, name, true);
}
