#include "format/veskMipMapLevels.h"

using namespace irr;

namespace
{

bool isPowerOfTwo(u32 n)
{
	return n && !(n & (n - 1));
}

//! One level below the one of width × height at above, written to below.
void halve(const u8* above, u32 width, u32 height, u8* below)
{
	const u32 columnStep = width > 1 ? 2 : 1;
	const u32 rowStep = height > 1 ? 2 : 1;
	const u32 nextWidth = width / columnStep;
	const u32 nextHeight = height / rowStep;
	// Offsets of the second column and row of each 2 × 2 block; zero where a side is one pixel.
	const u32 right = (columnStep - 1) * 4;
	const u32 down = (rowStep - 1) * width * 4;
	for (u32 y = 0; y < nextHeight; ++y)
		for (u32 x = 0; x < nextWidth; ++x)
		{
			const u8* block = above + (y * rowStep * width + x * columnStep) * 4;
			u8* out = below + (y * nextWidth + x) * 4;
			for (u32 channel = 0; channel < 4; ++channel)
				out[channel] = u8((block[channel] + block[right + channel] + block[down + channel]
					+ block[down + right + channel] + 2) / 4);
		}
}

} // end anonymous namespace

bool takesVeskMipMapLevels(video::IVideoDriver* driver, const video::IImage* image)
{
	if (!driver || !image || driver->getDriverType() != video::EDT_OPENGL
		|| !driver->getTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS))
		return false;
	// These flags make the driver store fewer bytes per pixel than the levels have.
	if (driver->getTextureCreationFlag(video::ETCF_ALWAYS_16_BIT) || driver->getTextureCreationFlag(video::ETCF_OPTIMIZED_FOR_SPEED)
		|| driver->getTextureCreationFlag(video::ETCF_NO_ALPHA_CHANNEL))
		return false;
	// A larger image is scaled to fit, and its levels with it; so are sides that are no powers
	// of two when the driver takes only those.
	const core::dimension2du size = image->getDimension();
	const core::dimension2du largest = driver->getMaxTextureSize();
	if (size.Width > largest.Width || size.Height > largest.Height)
		return false;
	return (isPowerOfTwo(size.Width) && isPowerOfTwo(size.Height)) || driver->queryFeature(video::EVDF_TEXTURE_NPOT);
}

bool makeVeskMipMapLevels(video::IImage* image, std::vector<u8>& levels)
{
	levels.clear();
	const core::dimension2du size = image ? image->getDimension() : core::dimension2du(0, 0);
	if (!image || image->getColorFormat() != video::ECF_A8R8G8B8 || size.Width == 0 || size.Height == 0)
		return false;
	// Each level holds at most half the pixels of the one above: all of them fit in the image's size.
	levels.resize(size_t(size.Width) * size.Height * 4);
	const u8* above = static_cast<const u8*>(image->lock());
	u32 width = size.Width;
	u32 height = size.Height;
	size_t used = 0;
	while (width > 1 || height > 1)
	{
		u8* below = levels.data() + used;
		halve(above, width, height, below);
		width = width > 1 ? width / 2 : 1;
		height = height > 1 ? height / 2 : 1;
		above = below;
		used += size_t(width) * height * 4;
	}
	image->unlock();
	levels.resize(used);
	return used > 0;
}
