#include "platform/wholeFile.h"

#include <cstdio>

namespace hx
{
namespace platform
{

bool readWholeFile(const char* path, std::string& text)
{
	FILE* file = fopen(path, "rb");
	if (!file)
		return false;
	char buffer[4096];
	size_t got;
	while ((got = fread(buffer, 1, sizeof(buffer), file)) > 0)
		text.append(buffer, got);
	fclose(file);
	return true;
}

bool writeWholeFile(const char* path, const void* bytes, size_t size)
{
	FILE* file = fopen(path, "wb");
	if (!file)
		return false;
	const bool written = fwrite(bytes, 1, size, file) == size;
	// The library keeps what it was given until the file is closed: a full disk shows there.
	const bool closed = fclose(file) == 0;
	return written && closed;
}

} // end namespace platform
} // end namespace hx
