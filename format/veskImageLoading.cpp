/*
 * Reads an image file whole into memory, decodes it under a side limit and the caller's running
 * byte budget, and gives the pixels to the driver as an A8R8G8B8 image. addVeskTexture turns that
 * image into a texture, passing its own mip levels when the driver takes them. getVeskTexture
 * reuses a driver texture of the same name before opening a file, and getVeskTextureNamedElsewhere
 * retries once with the name resolveForeignFileName gives. budgetLeft is shared by reference
 * across one caller's loads and is lowered only when an image is made.
 */
#include "format/veskImageLoading.h"

#include "format/veskImageDecoders.h"
#include "format/veskMipMapLevels.h"
#include "services/foreignFileNames.h"

#include <IFileSystem.h>
#include <IVideoDriver.h>

#include <new>
#include <vector>

using namespace irr;

namespace
{

//! Larger image files are refused unread: no image within the size limit needs that many bytes.
const long MAX_FILE_BYTES = 512L << 20;

void refuse(IrrlichtDevice* device, io::IReadFile* file, const core::stringc& reason)
{
	const core::stringc text = core::stringc(file->getFileName().c_str()) + ": " + reason;
	device->getLogger()->log("Image refused", text.c_str(), ELL_WARNING);
}

} // end anonymous namespace

video::IImage* createVeskImageFromFile(IrrlichtDevice* device, io::IReadFile* file, u64& budgetLeft)
{
	if (!device || !device->getVideoDriver() || !file)
		return 0;
	const long size = file->getSize();
	// Empty or failed sizes and sizes past the cap are refused before allocating; the cap also
	// keeps size within u32 and s32 for the read below.
	if (size <= 0 || size > MAX_FILE_BYTES)
	{
		refuse(device, file, size <= 0 ? "the file is empty" : "the file is larger than any image this player decodes");
		return 0;
	}
	u8* bytes = new (std::nothrow) u8[size_t(size)];
	if (!bytes)
	{
		refuse(device, file, "there is no memory to read it");
		return 0;
	}
	// Reads from the start even when the caller has already read part of the file.
	file->seek(0);
	const bool whole = file->read(bytes, u32(size)) == s32(size);
	const SVeskImageLimits limits = { VESK_MAX_IMAGE_SIDE, budgetLeft };
	SVeskDecodedImage decoded;
	core::stringc reason = "the file cannot be read";
	// A short read skips decoding and leaves the default reason; decodeVeskImage replaces it when
	// it refuses.
	const bool ok = whole && decodeVeskImage(bytes, u32(size), limits, decoded, reason);
	// Freed before the outcome is checked, so both paths release the file bytes.
	delete[] bytes;
	if (!ok)
	{
		refuse(device, file, reason);
		return 0;
	}
	// Four bytes per pixel: a 1024 × 1024 image lowers the budget by 4194304.
	budgetLeft -= u64(decoded.Width) * decoded.Height * 4;
	// The image takes over the pixels and frees them with delete[].
	return device->getVideoDriver()->createImageFromData(video::ECF_A8R8G8B8,
		core::dimension2du(decoded.Width, decoded.Height), decoded.Pixels, true, true);
}

video::ITexture* addVeskTexture(IrrlichtDevice* device, const io::path& name, io::IReadFile* file, u64& budgetLeft)
{
	video::IImage* image = createVeskImageFromFile(device, file, budgetLeft);
	if (!image)
		return 0;
	// A driver that makes the smaller levels itself compiles programs for that first, which costs
	// a software renderer more than a whole frame; these are the same means, made here.
	video::IVideoDriver* driver = device->getVideoDriver();
	std::vector<u8> levels;
	// When the driver does not take them, a null pointer lets it make its own levels; levels must
	// live until addTexture returns.
	const bool ownLevels = takesVeskMipMapLevels(driver, image) && makeVeskMipMapLevels(image, levels);
	video::ITexture* texture = driver->addTexture(name, image, ownLevels ? levels.data() : 0);
	image->drop();
	return texture;
}

video::ITexture* getVeskTexture(IrrlichtDevice* device, const io::path& name, u64& budgetLeft)
{
	if (!device || !device->getVideoDriver() || name.size() == 0)
		return 0;
	// A texture already loaded is returned without decoding and without touching the budget.
	video::ITexture* texture = device->getVideoDriver()->findTexture(name);
	if (texture)
		return texture;
	io::IFileSystem* fileSystem = device->getFileSystem();
	if (!fileSystem || !fileSystem->existFile(name))
		return 0;
	io::IReadFile* file = fileSystem->createAndOpenFile(name);
	if (!file)
		return 0;
	texture = addVeskTexture(device, name, file, budgetLeft);
	file->drop();
	return texture;
}

video::ITexture* getVeskTextureNamedElsewhere(IrrlichtDevice* device, const io::path& name, u64& budgetLeft)
{
	video::ITexture* texture = getVeskTexture(device, name, budgetLeft);
	if (texture || !device)
		return texture;
	const core::stringc found = resolveForeignFileName(core::stringc(name).c_str(), device->getLogger());
	// When resolution gives back the same name, a second attempt would only repeat the failure.
	return found == core::stringc(name) ? 0 : getVeskTexture(device, found.c_str(), budgetLeft);
}
