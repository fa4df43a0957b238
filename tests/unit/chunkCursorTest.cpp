// Walking the chunks of a record: where each chunk ends, what counts fit, when the walk stops.
#include "format/CVeskChunkCursor.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <functional>

using namespace irr;

namespace
{

// The caller owns the returned reader and must drop it; the reference to the in-memory file taken
// here is dropped before returning.
CVeskDeserializer* readerOver(const std::vector<u8>& bytes)
{
	io::IReadFile* file = hxtest::createReadFileFromBytes(bytes, "archive");
	CVeskDeserializer* reader = new CVeskDeserializer(file, 0);
	file->drop();
	return reader;
}

//! A chunk header with a stored size that need not match what follows.
void writeRawHeader(CVeskSerializer* w, u16 tag, u32 storedSize)
{
	// A header is a 2-byte tag and then a 4-byte size, so every header takes 6 bytes; the offsets
	// in the tests below rest on that.
	w->writeUShort(tag);
	w->writeUInt(storedSize);
}

} // end anonymous namespace

TEST(ChunkCursor, EachChunkIsLeftAtItsEndWhateverItsReaderRead)
{
	const std::vector<u8> bytes = hxtest::writtenBytes([](CVeskSerializer* w) {
		w->beginChunk(100);
		w->beginChunk(1);
		w->writeInt(11);
		w->writeInt(12);
		w->endChunk();
		w->beginChunk(2);
		w->endChunk();
		w->beginChunk(3);
		w->writeInt(33);
		w->endChunk();
		w->endChunk();
		w->beginChunk(4);
		w->endChunk();
	});
	CVeskDeserializer* r = readerOver(bytes);
	// Reading the header of record 100 first makes the cursor walk that record's children, so
	// chunk 4, a sibling of the record, is not reached.
	r->readChunkHeader();
	CVeskChunkCursor chunks(r);
	std::vector<u16> tags;
	while (chunks.next())
	{
		tags.push_back(chunks.getTag());
		if (chunks.getTag() == 1)
			EXPECT_EQ(r->readInt(), 11); // the second int is left unread
		if (chunks.getTag() == 3)
			EXPECT_EQ(r->readInt(), 33);
	}
	EXPECT_EQ(tags, std::vector<u16>({ 1, 2, 3 }));
	// The walk stops at the end of record 100, which is the file size minus the 6-byte empty
	// header of chunk 4.
	EXPECT_EQ(r->getPosition(), long(bytes.size()) - 6);
	EXPECT_FALSE(chunks.next()) << "a finished walk stays finished";
	// After the walk, the reader is left exactly at the header of chunk 4.
	EXPECT_EQ(r->readChunkHeader(), 4);
	r->drop();
}

TEST(ChunkCursor, ChunkEndsAreBoundedByTheFileOrTheRecord)
{
	// A record of 20 payload bytes holding one chunk whose stored size claims storedSize bytes.
	struct Case { const char* what; u32 storedSize; CVeskChunkCursor::E_CHUNK_BOUND bound; long chunkEnd; bool cut; };
	// The record ends at 6 + 20 = 26, and the file ends at two 6-byte headers plus seven 4-byte
	// ints, which is 40.
	const long recordEnd = 26;
	const long fileEnd = 40;
	// The chunk's end is its header start plus 6 plus the stored size. A size of 14 gives 6 + 6 +
	// 14 = 26, which fits. A size of 20 gives 32, which is past the record and kept only under
	// ECB_FILE. A size near 2^32 is cut to the file end at 40, or to the record end.
	const Case cases[] = {
		{ "fits", 14, CVeskChunkCursor::ECB_FILE, recordEnd, false },
		{ "fits, bound by the record", 14, CVeskChunkCursor::ECB_RECORD, recordEnd, false },
		{ "past the record, bound by the file", 20, CVeskChunkCursor::ECB_FILE, 32, true },
		{ "past the record, bound by the record", 20, CVeskChunkCursor::ECB_RECORD, recordEnd, true },
		{ "past the file", 0xFFFFFFF0u, CVeskChunkCursor::ECB_FILE, fileEnd, true },
		{ "past the file, bound by the record", 0xFFFFFFF0u, CVeskChunkCursor::ECB_RECORD, recordEnd, true },
	};
	for (const Case& c : cases)
	{
		const std::vector<u8> bytes = hxtest::writtenBytes([&](CVeskSerializer* w) {
			writeRawHeader(w, 100, 20);
			writeRawHeader(w, 1, c.storedSize);
			for (int i = 0; i < 7; ++i)
				w->writeInt(i);
		});
		ASSERT_EQ(long(bytes.size()), fileEnd);
		CVeskDeserializer* r = readerOver(bytes);
		r->readChunkHeader();
		CVeskChunkCursor chunks(r, c.bound);
		ASSERT_TRUE(chunks.next()) << c.what;
		EXPECT_EQ(chunks.getChunkStart(), 6) << c.what;
		EXPECT_EQ(chunks.getChunkEnd(), c.chunkEnd) << c.what;
		EXPECT_EQ(chunks.getStoredSize(), c.storedSize) << c.what;
		EXPECT_EQ(chunks.isCutByRecord(), c.cut) << c.what;
		EXPECT_FALSE(chunks.next()) << c.what;
		EXPECT_EQ(r->getPosition(), c.chunkEnd) << c.what;
		r->drop();
	}
}

TEST(ChunkCursor, StoredCountsAreClampedToTheBytesLeftInTheChunk)
{
	// A chunk of 10 payload bytes, then one that claims 10 in a file that ends 6 bytes into it.
	const std::vector<u8> bytes = hxtest::writtenBytes([](CVeskSerializer* w) {
		writeRawHeader(w, 1, 10);
		w->writeInt(0);
		w->writeInt(0);
		w->writeUShort(0);
		writeRawHeader(w, 2, 10);
		w->writeInt(0);
		w->writeUShort(0);
	});
	CVeskDeserializer* r = readerOver(bytes);
	// The record end is passed as a number here, with no outer header read, so the walk starts at
	// offset 0 and ends at the file size.
	CVeskChunkCursor chunks(r, long(bytes.size()));
	ASSERT_TRUE(chunks.next());
	EXPECT_EQ(chunks.getBytesLeft(), 10);
	// clampCount answers the smaller of the count and the whole items that fit in the bytes left.
	// For example, 100 items of 4 bytes in 10 bytes gives 2, 3 items of 5 bytes gives 2, and a
	// count of 0 or below gives 0.
	EXPECT_EQ(chunks.clampCount(100, 4), 2u);
	EXPECT_EQ(chunks.clampCount(2, 5), 2u);
	EXPECT_EQ(chunks.clampCount(3, 5), 2u);
	EXPECT_EQ(chunks.clampCount(0, 1), 0u);
	EXPECT_EQ(chunks.clampCount(-5, 1), 0u);
	r->readInt();
	EXPECT_EQ(chunks.getBytesLeft(), 6);
	// With 6 bytes left, at most one 4-byte item fits, however large the stored count.
	EXPECT_EQ(chunks.clampCount(0x7FFFFFFF, 4), 1u);
	ASSERT_TRUE(chunks.next());
	// Chunk 2's payload starts at 22 and the file is 28 bytes long, so only 6 of the 10 claimed
	// bytes are there.
	EXPECT_EQ(chunks.getBytesLeft(), 6) << "the file ends before the chunk does";
	EXPECT_EQ(chunks.clampCount(7, 1), 6u);
	r->seekTo(long(bytes.size()));
	EXPECT_EQ(chunks.getBytesLeft(), 0);
	EXPECT_EQ(chunks.clampCount(1, 1), 0u);
	r->drop();
}

TEST(ChunkCursor, AWalkThatGoesOnFromTheReadPositionStillEndsWhenItStopsMoving)
{
	// Chunk 1 claims the whole record; its reader reads only its first int and lets the walk go
	// on from there, where the bytes of chunk 2 begin.
	const std::vector<u8> bytes = hxtest::writtenBytes([](CVeskSerializer* w) {
		writeRawHeader(w, 1, 20);
		w->writeInt(11);
		writeRawHeader(w, 2, 0);
		writeRawHeader(w, 3, 0);
	});
	struct Case { const char* what; bool stepBackInsteadOfOn; std::vector<u16> expected; };
	const Case cases[] = {
		{ "goes on from the read position", false, { 1, 2, 3 } },
		{ "a reader that moves back to its chunk's start", true, { 1 } },
	};
	for (const Case& c : cases)
	{
		CVeskDeserializer* r = readerOver(bytes);
		CVeskChunkCursor chunks(r, long(bytes.size()));
		std::vector<u16> tags;
		// The cap of 10 tags keeps a walk that never stops from looping forever.
		while (chunks.next() && tags.size() < 10)
		{
			tags.push_back(chunks.getTag());
			if (chunks.getTag() != 1)
				continue;
			r->readInt();
			if (c.stepBackInsteadOfOn)
				r->seekTo(chunks.getChunkStart());
			// The next chunk is taken from the reader's position, not from chunk 1's end. When
			// that position is back at the chunk's start, the walk has not moved forward, so it
			// ends after chunk 1.
			chunks.continueFromReadPosition();
		}
		EXPECT_EQ(tags, c.expected) << c.what;
		r->drop();
	}
}
