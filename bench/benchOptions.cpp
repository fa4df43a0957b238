/*
 * Compacts argv in place, keeping each argument that doesn't start with the option in its order
 * and parsing the rest; a bad number is reported but scanning goes on.
 */
#include "benchOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace irr;

bool takeNumberOption(int& argc, char** argv, const char* option, u32 minimum, u32 maximum, u32& value)
{
	const size_t optionLength = std::strlen(option);
	int kept = 1;
	bool good = true;
	for (int i = 1; i < argc; ++i)
	{
		if (std::strncmp(argv[i], option, optionLength) != 0)
		{
			argv[kept++] = argv[i];
			continue;
		}
		char* end = 0;
		const long long number = std::strtoll(argv[i] + optionLength, &end, 10);
		// Rejects no digits, trailing text or out-of-range values: "--frames=12x" fails, as does
		// "--frames=0" for minimum 1.
		if (end == argv[i] + optionLength || *end || number < minimum || number > maximum)
		{
			std::fprintf(stderr, "%s: a number from %u to %u is needed\n", argv[i], minimum, maximum);
			good = false;
		}
		else
			value = u32(number);
	}
	argc = kept;
	argv[argc] = 0;
	return good;
}
