// Feeds arbitrary bytes to the player's loading-image path as the image of a published
// executable: the trailer's range, the "logo" read file and the texture made from it.
#include "document/SPublishedTrailer.h"
#include "document/publishedExecutable.h"
#include "player/CLoadingScreen.h"
#include "fuzz/fuzzNullDevice.h"

#include <irrlicht.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace irr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	IrrlichtDevice* device = fuzzNullDevice();
	SPublishedTrailer trailer;
	trailer.magic = SPublishedTrailer::MAGIC;
	trailer.documentOffset = 0;
	trailer.documentSize = 0;
	trailer.loadingImageSize = u32(size);
	u8* executable = new u8[size + SPublishedTrailer::BYTE_SIZE];
	if (size)
		memcpy(executable, data, size);
	trailer.toBytes(executable + size);
	io::IReadFile* file = io::createMemoryReadFile(executable, long(size + SPublishedTrailer::BYTE_SIZE), "exe", true);
	SPublishedTrailer read;
	readPublishedTrailer(file, read);
	io::IReadFile* image = openLoadingImageFile(file, read);
	if (image)
	{
		CLoadingScreen::loadImage(device, image);
		image->drop();
	}
	file->drop();
	device->getVideoDriver()->removeAllTextures();
	return 0;
}
