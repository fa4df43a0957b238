#ifndef HX_WHOLE_FILE_H
#define HX_WHOLE_FILE_H

#include <cstddef>
#include <string>

namespace hx
{
namespace platform
{

//! Appends the whole file at path to text; false when it cannot be opened.
bool readWholeFile(const char* path, std::string& text);

//! Writes size bytes as the file at path, replacing what it held; false, with errno telling
//! why, when any of them did not reach the file, also when only closing it found that out.
bool writeWholeFile(const char* path, const void* bytes, size_t size);

} // end namespace platform
} // end namespace hx

#endif
