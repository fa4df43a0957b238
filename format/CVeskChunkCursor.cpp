/*
 * Keeps a record's chunk walk framed. next leaves the open chunk at its end (or where the reader
 * stands, after continueFromReadPosition), reads the next header and bounds its end. clampCount
 * and getBytesLeft hold stored counts within the open chunk.
 */
#include "format/CVeskChunkCursor.h"

#include "format/CVeskDeserializer.h"

using namespace irr;

CVeskChunkCursor::CVeskChunkCursor(CVeskDeserializer* reader, E_CHUNK_BOUND bound)
	: Reader(reader), End(reader->getChunkEnd()), Bound(bound), Open(false), Stopped(false), SkipToChunkEnd(true), Tag(0),
	  StoredSize(0), ChunkStart(0), ChunkEnd(0)
{
}

CVeskChunkCursor::CVeskChunkCursor(CVeskDeserializer* reader, long end, E_CHUNK_BOUND bound)
	: Reader(reader), End(end), Bound(bound), Open(false), Stopped(false), SkipToChunkEnd(true), Tag(0), StoredSize(0),
	  ChunkStart(0), ChunkEnd(0)
{
}

bool CVeskChunkCursor::next()
{
	if (Stopped)
		return false;
	if (Open)
	{
		if (SkipToChunkEnd)
			Reader->seekTo(ChunkEnd);
		SkipToChunkEnd = true;
		Open = false;
		// If the position is not past the chunk's header start, the same chunk would be opened
		// again without end, so the walk stops instead.
		if (Reader->getPosition() <= ChunkStart)
			Stopped = true;
	}
	if (Stopped || Reader->isAtEnd() || Reader->getPosition() >= End)
	{
		Stopped = true;
		return false;
	}
	ChunkStart = Reader->getPosition();
	Tag = Reader->readChunkHeader();
	StoredSize = Reader->getChunkSize();
	// The reader has already bounded the end by the file.
	ChunkEnd = Reader->getChunkEnd();
	if (Bound == ECB_RECORD && ChunkEnd > End)
		ChunkEnd = End;
	Open = true;
	return true;
}

bool CVeskChunkCursor::isCutByRecord() const
{
	const long payloadStart = ChunkStart + 6;
	// A header at 100 and an End of 150 leave 44 payload bytes, so a stored size of 50 is cut.
	return End < payloadStart || StoredSize > u32(End - payloadStart);
}

long CVeskChunkCursor::getBytesLeft() const
{
	const long limit = ChunkEnd < Reader->getFileSize() ? ChunkEnd : Reader->getFileSize();
	const long left = limit - Reader->getPosition();
	return left > 0 ? left : 0;
}

u32 CVeskChunkCursor::clampCount(s32 stored, long itemBytes) const
{
	if (stored <= 0)
		return 0;
	const long fits = getBytesLeft() / itemBytes;
	// With 40 bytes left, 12-byte items and 5 stored, 3 are read.
	return long(stored) > fits ? u32(fits) : u32(stored);
}
