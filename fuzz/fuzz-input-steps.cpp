// The steps file of a headless run: any bytes are read or refused with a line and a column,
// never crash, and what is read is in order of frames.
#include "runner/CInputStepsReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	CInputStepsReader reader;
	if (!reader.read(std::string(reinterpret_cast<const char*>(data), size)))
	{
		if (reader.getErrorLine() == 0 || reader.getErrorColumn() == 0 || reader.getErrorMessage().empty())
			std::abort();
		return 0;
	}
	const std::vector<SInputStep>& steps = reader.getSteps();
	for (size_t i = 0; i < steps.size(); ++i)
		if (steps[i].Frame == 0 || (i > 0 && steps[i - 1].Frame > steps[i].Frame))
			std::abort();
	return 0;
}
