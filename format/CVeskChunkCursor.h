#ifndef HX_C_VESK_CHUNK_CURSOR_H
#define HX_C_VESK_CHUNK_CURSOR_H

#include <irrTypes.h>

class CVeskDeserializer;

//! Steps through the chunks of a record, one after the other, up to the record's end. Each
//! step first leaves the chunk opened before at its end, whatever its reader consumed, so a
//! damaged or newer record cannot shift the chunks after it. A step that would not move the
//! read position forward ends the walk, and so does the end of the file.
//! Lives on the stack of a record reader; the reader must outlive it (it is not grabbed).
class CVeskChunkCursor
{
public:
	//! How far a chunk's stored size may carry its end.
	enum E_CHUNK_BOUND
	{
		//! Up to the end of the file: a chunk may run past the record that holds it.
		ECB_FILE,
		//! Up to the end of the record that holds it.
		ECB_RECORD
	};

	//! Walks the chunks inside the chunk whose header the reader read last.
	explicit CVeskChunkCursor(CVeskDeserializer* reader, E_CHUNK_BOUND bound = ECB_FILE);
	//! Walks the chunks from the read position up to end.
	CVeskChunkCursor(CVeskDeserializer* reader, long end, E_CHUNK_BOUND bound = ECB_FILE);

	//! Opens the next chunk; false when none is left.
	bool next();
	irr::u16 getTag() const { return Tag; }
	//! Offset of the open chunk's header.
	long getChunkStart() const { return ChunkStart; }
	//! End of the open chunk, bounded as the cursor was told.
	long getChunkEnd() const { return ChunkEnd; }
	//! Payload size of the open chunk as stored.
	irr::u32 getStoredSize() const { return StoredSize; }
	//! True when the open chunk's stored size reaches beyond the record's end.
	bool isCutByRecord() const;
	//! End of the record being walked.
	long getEnd() const { return End; }
	//! Bytes of the open chunk from the read position on.
	long getBytesLeft() const;
	//! A stored count, clamped to the items of itemBytes that the rest of the open chunk holds.
	irr::u32 clampCount(irr::s32 stored, long itemBytes) const;
	//! The next chunk starts where the reader stands now instead of at this chunk's end: for
	//! records whose nested readers leave the read position where the next chunk begins.
	void continueFromReadPosition() { SkipToChunkEnd = false; }

private:
	CVeskDeserializer* Reader;
	long End;
	E_CHUNK_BOUND Bound;
	bool Open;
	bool Stopped;
	bool SkipToChunkEnd;
	irr::u16 Tag;
	irr::u32 StoredSize;
	long ChunkStart;
	long ChunkEnd;
};

#endif
