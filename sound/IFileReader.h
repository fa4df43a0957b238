#ifndef ONDIX_I_FILE_READER_H
#define ONDIX_I_FILE_READER_H

#include "sound/IRefCounted.h"
#include <irrTypes.h>

namespace ondix
{

//! Bytes of a sound file, from disk or from memory.
class IFileReader : public virtual IRefCounted
{
public:
	//! Reads up to byteCount bytes; answers the bytes read.
	virtual irr::s32 read(void* buffer, irr::s32 byteCount) = 0;
	//! Moves to position, counted from the start or, when relative, from the current position.
	virtual bool seek(irr::s32 position, bool relative = false) = 0;
	virtual irr::s32 getSize() const = 0;
	virtual irr::s32 getPos() const = 0;
	virtual const char* getFileName() const = 0;
};

} // end namespace ondix

#endif
