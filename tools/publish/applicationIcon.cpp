/*
 * Turns a loading image into a square desktop icon using the engine's image functions without a
 * window. writeApplicationIcon starts a null-driver device, and drawIcon decodes the file, fits it
 * into APPLICATION_ICON_SIDE pixels with scaledImage, centres it on a transparent square and
 * writes it through the driver. Each step drops the images it made, and the device is dropped
 * after drawing whether drawing succeeded or not.
 */
#include "applicationIcon.h"

#include "format/veskImageLoading.h"

#include <irrlicht.h>

#include <vector>

using namespace irr;

namespace
{

//! image scaled into width × height. Shrinking averages every source pixel a target pixel
//! covers, so that a large logo's thin lines do not vanish; growing repeats pixels, so that a
//! small one stays sharp.
video::IImage* scaledImage(video::IVideoDriver* driver, video::IImage* image, u32 width, u32 height)
{
	const core::dimension2du source = image->getDimension();
	video::IImage* scaled = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(width, height));
	// For each target pixel, sums holds the added alpha, red, green and blue, and counts holds how
	// many source pixels fell into it.
	std::vector<u32> sums(size_t(width) * height * 4, 0);
	std::vector<u32> counts(size_t(width) * height, 0);
	for (u32 y = 0; y < source.Height; ++y)
		for (u32 x = 0; x < source.Width; ++x)
		{
			// Each source pixel lands in exactly one target pixel. Shrinking from 512 to 256 maps
			// x 0 and 1 to 0, so each target pixel averages a 2×2 block.
			const size_t target = size_t(u64(y) * height / source.Height) * width + size_t(u64(x) * width / source.Width);
			const video::SColor pixel = image->getPixel(x, y);
			sums[target * 4 + 0] += pixel.getAlpha();
			sums[target * 4 + 1] += pixel.getRed();
			sums[target * 4 + 2] += pixel.getGreen();
			sums[target * 4 + 3] += pixel.getBlue();
			++counts[target];
		}
	for (u32 y = 0; y < height; ++y)
		for (u32 x = 0; x < width; ++x)
		{
			const size_t target = size_t(y) * width + x;
			// This happens only when growing: from 64 to 256, target x 1 to 3 receive no source
			// pixel and take the nearest one, x*64/256 = 0.
			if (counts[target] == 0)
			{
				scaled->setPixel(x, y, image->getPixel(u32(u64(x) * source.Width / width), u32(u64(y) * source.Height / height)));
				continue;
			}
			const u32 n = counts[target];
			scaled->setPixel(x, y, video::SColor(sums[target * 4] / n, sums[target * 4 + 1] / n, sums[target * 4 + 2] / n,
				sums[target * 4 + 3] / n));
		}
	return scaled;
}

bool drawIcon(IrrlichtDevice* device, io::IReadFile* file, const std::string& path, std::string& error)
{
	u64 budget = VESK_DOCUMENT_IMAGE_BUDGET;
	video::IImage* image = createVeskImageFromFile(device, file, budget);
	if (!image)
	{
		error = "the loading image cannot be decoded, so no icon can be made from it";
		return false;
	}
	video::IVideoDriver* driver = device->getVideoDriver();
	const core::dimension2du size = image->getDimension();
	const u32 side = APPLICATION_ICON_SIDE;
	// The longer side becomes side and the other keeps the proportion, with a floor of 1, so
	// 512×256 gives 256×128.
	const u32 width = size.Width >= size.Height ? side : core::max_(1u, u32(u64(side) * size.Width / size.Height));
	const u32 height = size.Height >= size.Width ? side : core::max_(1u, u32(u64(side) * size.Height / size.Width));
	video::IImage* scaled = scaledImage(driver, image, width, height);
	image->drop();
	video::IImage* icon = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(side, side));
	icon->fill(video::SColor(0, 0, 0, 0));
	// Centres the scaled image, so a 256×128 image is placed at (0, 64).
	scaled->copyTo(icon, core::position2di(s32(side - width) / 2, s32(side - height) / 2));
	scaled->drop();
	const bool written = driver->writeImageToFile(icon, path.c_str());
	icon->drop();
	if (!written)
		error = "cannot write the icon '" + path + "'";
	return written;
}

} // end anonymous namespace

bool writeApplicationIcon(io::IReadFile* image, const std::string& path, std::string& error)
{
	SIrrlichtCreationParameters parameters;
	// The null driver provides createImage and writeImageToFile without opening a window.
	parameters.DriverType = video::EDT_NULL;
	parameters.LoggingLevel = ELL_NONE;
	IrrlichtDevice* device = createDeviceEx(parameters);
	if (!device)
	{
		error = "cannot start the engine to draw the icon";
		return false;
	}
	const bool drawn = drawIcon(device, image, path, error);
	device->drop();
	return drawn;
}
