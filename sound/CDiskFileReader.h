#ifndef ONDIX_C_DISK_FILE_READER_H
#define ONDIX_C_DISK_FILE_READER_H

#include "sound/IFileReader.h"

#include <irrString.h>

#include <cstdio>

namespace ondix
{

//! Reads a file from disk through the C library's buffered file calls.
class CDiskFileReader : public IFileReader
{
public:
	//! Null when the file does not open.
	static CDiskFileReader* open(const char* fileName);
	~CDiskFileReader() override;

	irr::s32 read(void* buffer, irr::s32 byteCount) override;
	bool seek(irr::s32 position, bool relative = false) override;
	irr::s32 getSize() const override { return Size; }
	irr::s32 getPos() const override;
	const char* getFileName() const override { return FileName.c_str(); }

private:
	CDiskFileReader(FILE* file, irr::s32 size, const char* fileName);

	FILE* File;
	irr::s32 Size;
	irr::core::stringc FileName;
};

} // end namespace ondix

#endif
