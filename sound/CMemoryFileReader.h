#ifndef ONDIX_C_MEMORY_FILE_READER_H
#define ONDIX_C_MEMORY_FILE_READER_H

#include "sound/IFileReader.h"

#include <irrString.h>

namespace ondix
{

//! Reads bytes held in memory as a file of the given name.
class CMemoryFileReader : public IFileReader
{
public:
	//! With deleteWhenDone the reader owns data (allocated with new[]) and deletes it.
	CMemoryFileReader(const void* data, irr::s32 size, const char* fileName, bool deleteWhenDone);
	~CMemoryFileReader() override;

	irr::s32 read(void* buffer, irr::s32 byteCount) override;
	//! Fails for a target before the start or beyond the end; the end itself is a position.
	bool seek(irr::s32 position, bool relative = false) override;
	irr::s32 getSize() const override { return Size; }
	irr::s32 getPos() const override { return irr::s32(Pos); }
	const char* getFileName() const override { return FileName.c_str(); }

private:
	const irr::u8* Data;
	irr::s32 Size;
	irr::u32 Pos;
	bool DeleteWhenDone;
	irr::core::stringc FileName;
};

} // end namespace ondix

#endif
