/*
 * Reads a wrapped file through one 64 KiB block. Small reads are copied from the block, and the
 * block is refilled at the read position when a read steps outside it; reads of a whole block or
 * more go straight to the wrapped file.
 */
#include "format/CVeskBufferedReadFile.h"

#include <cstring>

using namespace irr;

CVeskBufferedReadFile::CVeskBufferedReadFile(io::IReadFile* file)
	: File(file), Block(BLOCK_BYTES), BlockStart(0), BlockLength(0), Position(file->getPos())
{
	File->grab();
}

CVeskBufferedReadFile::~CVeskBufferedReadFile()
{
	File->drop();
}

bool CVeskBufferedReadFile::fillBlock()
{
	BlockStart = Position;
	BlockLength = 0;
	// After a direct read or a seek, the wrapped file's own position may differ from Position, so
	// it is set first.
	if (!File->seek(Position))
		return false;
	const s32 got = File->read(Block.data(), BLOCK_BYTES);
	BlockLength = got > 0 ? got : 0;
	return BlockLength > 0;
}

s32 CVeskBufferedReadFile::read(void* buffer, u32 sizeToRead)
{
	u8* out = static_cast<u8*>(buffer);
	u32 done = 0;
	while (done < sizeToRead)
	{
		const long offset = Position - BlockStart;
		// Position 70000 with a block starting at 65536 and 65536 bytes long gives offset 4464 and
		// up to 61072 bytes from the block.
		if (offset >= 0 && offset < BlockLength)
		{
			const u32 wanted = sizeToRead - done;
			const u32 part = long(wanted) < BlockLength - offset ? wanted : u32(BlockLength - offset);
			memcpy(out + done, Block.data() + offset, part);
			done += part;
			Position += part;
			continue;
		}
		if (sizeToRead - done >= u32(BLOCK_BYTES))
		{
			// Large reads go to the wrapped file at once rather than through the block.
			if (!File->seek(Position))
				break;
			const s32 got = File->read(out + done, sizeToRead - done);
			if (got <= 0)
				break;
			done += u32(got);
			Position += got;
			break;
		}
		if (!fillBlock())
			break;
	}
	return s32(done);
}

bool CVeskBufferedReadFile::seek(long finalPos, bool relativeMovement)
{
	const long target = relativeMovement ? Position + finalPos : finalPos;
	if (!File->seek(target))
		return false;
	// The block is kept and stays keyed by BlockStart, so a seek back into it is served without
	// reading again.
	Position = File->getPos();
	return true;
}
