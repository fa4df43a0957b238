// Feeds arbitrary bytes to the program's image decoders with the limits documents get.
#include "format/veskImageDecoders.h"
#include "format/veskImageLoading.h"

#include <cstddef>
#include <cstdint>

using namespace irr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const SVeskImageLimits limits = { VESK_MAX_IMAGE_SIDE, VESK_DOCUMENT_IMAGE_BUDGET };
	SVeskDecodedImage image;
	core::stringc error;
	if (decodeVeskImage(data, u32(size), limits, image, error))
	{
		// The first and the last pixel must lie inside what was allocated.
		volatile u8 first = image.Pixels[0];
		volatile u8 last = image.Pixels[size_t(image.Width) * image.Height * 4 - 1];
		(void)first;
		(void)last;
		delete[] image.Pixels;
	}
	return 0;
}
