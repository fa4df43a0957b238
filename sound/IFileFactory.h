#ifndef ONDIX_I_FILE_FACTORY_H
#define ONDIX_I_FILE_FACTORY_H

#include "sound/IRefCounted.h"
#include "sound/IFileReader.h"

namespace ondix
{

//! Opens sound files by name before the library falls back to the disk.
class IFileFactory : public virtual IRefCounted
{
public:
	//! A new reader, or null to let the next factory (and at last the disk) try.
	virtual IFileReader* createFileReader(const char* fileName) = 0;
};

} // end namespace ondix

#endif
