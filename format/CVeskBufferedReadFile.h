#ifndef HX_C_VESK_BUFFERED_READ_FILE_H
#define HX_C_VESK_BUFFERED_READ_FILE_H

#include <IReadFile.h>

#include <vector>

//! Serves reads of a wrapped read file from a block it read ahead, so that a reader taking a
//! few bytes at a time does not go to the wrapped file (and the system) for each of them.
//! Seeks, positions, sizes and names are the wrapped file's; reads give what it would give.
//! The wrapped file must not change while this one reads it.
class CVeskBufferedReadFile : public irr::io::IReadFile
{
public:
	enum { BLOCK_BYTES = 65536 };

	explicit CVeskBufferedReadFile(irr::io::IReadFile* file);
	~CVeskBufferedReadFile() override;

	irr::s32 read(void* buffer, irr::u32 sizeToRead) override;
	bool seek(long finalPos, bool relativeMovement = false) override;
	long getSize() const override { return File->getSize(); }
	long getPos() const override { return Position; }
	const irr::io::path& getFileName() const override { return File->getFileName(); }

private:
	//! Reads the block that starts at the read position; false when nothing is left there.
	bool fillBlock();

	irr::io::IReadFile* File;
	std::vector<irr::u8> Block;
	long BlockStart;
	long BlockLength;
	long Position;
};

#endif
