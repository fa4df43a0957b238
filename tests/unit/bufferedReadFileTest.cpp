// Documents are read through a block buffer: the same bytes, positions and ends as the file
// itself gives, with far fewer requests to it.
#include "format/CVeskBufferedReadFile.h"
#include "format/CVeskDeserializer.h"
#include "document/CVeskDocument.h"
#include "format/CVeskSerializer.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <vector>

using namespace irr;

namespace
{

//! Passes everything to the wrapped file and counts the reads and questions asked of it.
class CCountingReadFile : public io::IReadFile
{
public:
	explicit CCountingReadFile(io::IReadFile* file) : File(file), Reads(0), SizeQueries(0), NameQueries(0) { File->grab(); }
	~CCountingReadFile() override { File->drop(); }

	s32 read(void* buffer, u32 sizeToRead) override
	{
		++Reads;
		return File->read(buffer, sizeToRead);
	}
	bool seek(long finalPos, bool relativeMovement = false) override { return File->seek(finalPos, relativeMovement); }
	long getSize() const override
	{
		++SizeQueries;
		return File->getSize();
	}
	long getPos() const override { return File->getPos(); }
	const io::path& getFileName() const override
	{
		++NameQueries;
		return File->getFileName();
	}

	u32 getReads() const { return Reads; }
	u32 getSizeQueries() const { return SizeQueries; }
	u32 getNameQueries() const { return NameQueries; }

private:
	io::IReadFile* File;
	u32 Reads;
	mutable u32 SizeQueries;
	mutable u32 NameQueries;
};

//! One step: a read of Read bytes, or a seek (absolute or relative).
struct SStep
{
	bool IsRead;
	u32 Read;
	long Offset;
	bool Relative;
};

SStep seekTo(long offset) { return SStep{ false, 0, offset, false }; }
SStep seekBy(long offset) { return SStep{ false, 0, offset, true }; }
SStep readOf(u32 bytes) { return SStep{ true, bytes, 0, false }; }

//! An "archive" limited read file over the middle of a larger file, as a published player has.
io::IReadFile* createArchive(const std::vector<u8>& bytes, long start, long size)
{
	io::IReadFile* whole = hxtest::createReadFileFromBytes(bytes, "whole");
	io::IReadFile* archive = io::createLimitReadFile("archive", whole, start, size);
	whole->drop();
	return archive;
}

} // end anonymous namespace

TEST(BufferedReadFile, ReadsSeeksAndPositionsAreThoseOfTheWrappedFile)
{
	const long block = CVeskBufferedReadFile::BLOCK_BYTES;
	std::vector<u8> bytes(size_t(4 * block + 123));
	for (size_t i = 0; i < bytes.size(); ++i)
		bytes[i] = u8(i * 7 + i / 251);
	const long start = 17;
	const long size = 3 * block + 45;

	const std::vector<std::vector<SStep>> cases = {
		// small reads across a block's end, then back into the block read before
		{ readOf(4), seekTo(block - 3), readOf(8), readOf(2), seekBy(-20), readOf(30) },
		// one read larger than a block, from inside a block and past the end of the file
		{ readOf(10), readOf(u32(block + 100)), seekTo(2 * block), readOf(u32(2 * block)), readOf(4) },
		// seeks outside the file are clamped as the wrapped file clamps them
		{ seekTo(size + 1000), readOf(4), seekTo(-5), readOf(4), seekBy(-100), readOf(2), seekTo(size - 2), readOf(4) },
		// a read of nothing, and reads that end exactly at a block's end and at the file's end
		{ readOf(0), seekTo(block - 6), readOf(6), readOf(0), readOf(1), seekTo(size - 8), readOf(8), readOf(8) },
	};
	for (size_t c = 0; c < cases.size(); ++c)
	{
		io::IReadFile* direct = createArchive(bytes, start, size);
		io::IReadFile* archive = createArchive(bytes, start, size);
		CVeskBufferedReadFile* buffered = new CVeskBufferedReadFile(archive);
		archive->drop();
		EXPECT_EQ(buffered->getSize(), direct->getSize());
		EXPECT_EQ(buffered->getFileName(), direct->getFileName());
		for (size_t s = 0; s < cases[c].size(); ++s)
		{
			const SStep& step = cases[c][s];
			if (!step.IsRead)
				EXPECT_EQ(buffered->seek(step.Offset, step.Relative), direct->seek(step.Offset, step.Relative)) << c << "/" << s;
			else
			{
				std::vector<u8> expected(step.Read, 0xEE);
				std::vector<u8> got(step.Read, 0xEE);
				EXPECT_EQ(buffered->read(got.data(), step.Read), direct->read(expected.data(), step.Read)) << c << "/" << s;
				EXPECT_TRUE(got == expected) << c << "/" << s;
			}
			EXPECT_EQ(buffered->getPos(), direct->getPos()) << c << "/" << s;
		}
		buffered->drop();
		direct->drop();
	}
}

TEST(BufferedReadFile, ADocumentLoadAsksItsFileForBlocksNotValues)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	ASSERT_NE(device, nullptr);
	CVeskDocument* sample = hxtest::createSampleDocument(device);
	const std::vector<u8> bytes = hxtest::documentFileBytes(sample);
	sample->drop();

	io::IReadFile* archive = hxtest::createReadFileFromBytes(bytes, "archive");
	CCountingReadFile* counted = new CCountingReadFile(archive);
	archive->drop();
	CVeskDocument* document = new CVeskDocument(device);
	EXPECT_EQ(document->load(counted), CVeskDocument::LOAD_OK);
	EXPECT_EQ(document->getSceneCount(), 2);
	EXPECT_STREQ(document->getFileName().c_str(), "archive");
	// The document is read twice (embedded files first, then the scenes), a block at a time;
	// its embedded images are decoded from the same blocks.
	const u32 blocks = u32(bytes.size() / CVeskBufferedReadFile::BLOCK_BYTES) + 1;
	EXPECT_LE(counted->getReads(), 4 * blocks) << bytes.size() << " bytes";
	// Every chunk's end is clamped to the file's size, which is asked once per reading.
	EXPECT_LE(counted->getSizeQueries(), 4u);
	document->drop();
	counted->drop();
	device->drop();
}

TEST(BufferedReadFile, TextureReferencesAreResolvedOncePerStoredName)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	ASSERT_NE(device, nullptr);
	video::IVideoDriver* driver = device->getVideoDriver();
	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(2, 2));
	video::ITexture* embedded = driver->addTexture("#embedded.png", image);
	video::ITexture* beside = driver->addTexture("/documents/beside.png", image);
	image->drop();

	// Names beside the document resolve against its file's name; empty ones name no texture.
	const char* const stored[] = { "#embedded.png", "", "beside.png", "", "#embedded.png", "beside.png" };
	video::ITexture* const expected[] = { embedded, 0, beside, 0, embedded, beside };
	const u32 rounds = 50;
	const std::vector<u8> bytes = hxtest::writtenBytes([&](CVeskSerializer* w) {
		for (u32 round = 0; round < rounds; ++round)
			for (const char* name : stored)
				w->writeString(name);
	});
	io::IReadFile* file = hxtest::createReadFileFromBytes(bytes, "/documents/archive");
	CCountingReadFile* counted = new CCountingReadFile(file);
	file->drop();
	CVeskDeserializer* reader = new CVeskDeserializer(counted, device);
	for (u32 round = 0; round < rounds; ++round)
		for (u32 i = 0; i < sizeof(stored) / sizeof(stored[0]); ++i)
			EXPECT_EQ(reader->readTexture(), expected[i]) << round << ": " << stored[i];
	EXPECT_TRUE(reader->isAtEnd());
	EXPECT_LE(counted->getNameQueries(), 2u);
	reader->drop();
	counted->drop();
	device->drop();
}
