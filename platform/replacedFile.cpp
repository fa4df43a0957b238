/*
 * Replaces a file atomically by writing a mkstemp file in the same folder and renaming it over the
 * target. It also hashes byte ranges with 64-bit FNV-1a.
 */
#include "platform/replacedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace hx
{
namespace platform
{

namespace
{

bool writeAll(int descriptor, const unsigned char* bytes, size_t size)
{
	size_t written = 0;
	while (written < size)
	{
		const ssize_t n = write(descriptor, bytes + written, size - written);
		// A write interrupted before writing anything is retried; a short write resumes where it
		// stopped.
		if (n < 0 && errno == EINTR)
			continue;
		// A result of 0 counts as failure, so the loop cannot spin without progress.
		if (n <= 0)
			return false;
		written += size_t(n);
	}
	return true;
}

} // end anonymous namespace

bool replaceWholeFile(const std::string& path, const void* bytes, size_t size, const char* temporaryTemplate)
{
	const size_t slash = path.rfind('/');
	// Using path's folder keeps the rename within one file system; a path without a slash puts the
	// temporary in the current folder.
	std::string temporary = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + temporaryTemplate;
	const int descriptor = mkstemp(&temporary[0]);
	if (descriptor < 0)
		return false;
	const bool written = writeAll(descriptor, static_cast<const unsigned char*>(bytes), size) && fsync(descriptor) == 0;
	// The result of close counts too, since close can report a failed delayed write.
	const bool closed = ::close(descriptor) == 0;
	if (written && closed && rename(temporary.c_str(), path.c_str()) == 0)
		return true;
	unlink(temporary.c_str());
	return false;
}

unsigned long long hashFnv1a64(const void* bytes, size_t size)
{
	unsigned long long hash = 14695981039346656037ull;
	const unsigned char* byte = static_cast<const unsigned char*>(bytes);
	for (size_t i = 0; i < size; ++i)
	{
		// Each byte is XORed in before the multiply, which is the FNV-1a order; an empty range
		// returns the starting value unchanged.
		hash ^= byte[i];
		hash *= 1099511628211ull;
	}
	return hash;
}

} // end namespace platform
} // end namespace hx
