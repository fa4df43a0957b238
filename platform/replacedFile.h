#ifndef HX_REPLACED_FILE_H
#define HX_REPLACED_FILE_H

#include <cstddef>
#include <string>

namespace hx
{
namespace platform
{

//! Writes size bytes to a new temporary file in path's folder, named after temporaryTemplate
//! (ending in "XXXXXX"), flushes it to the disk and renames it over path. A reader of path sees
//! the old file or the new one, never a part of either. False when any step failed; the
//! temporary file is removed then.
bool replaceWholeFile(const std::string& path, const void* bytes, size_t size, const char* temporaryTemplate);

//! 64-bit FNV-1a of size bytes.
unsigned long long hashFnv1a64(const void* bytes, size_t size);

} // end namespace platform
} // end namespace hx

#endif
