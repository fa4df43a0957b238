// Feeds arbitrary bytes to the reading of files that scripts name (marks, UTF-16, UTF-8 and
// 8-bit text). What was read is what a script writes back: reading those bytes must give the
// same text again.
#include "script/scriptFileText.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
	bool cutAtZero = false;
	const std::string text = decodeFileText(data, size, cutAtZero);
	// A text ends at its first zero character.
	if (std::memchr(text.data(), 0, text.size()))
		__builtin_trap();
	const std::string again = decodeFileText(reinterpret_cast<const unsigned char*>(text.data()), text.size(), cutAtZero);
	if (again != text || cutAtZero)
		__builtin_trap();
	return 0;
}
