/*
 * Checks declared image sizes against the caller's limits, allocates decoded pixels, and picks a
 * format decoder from a file's first bytes. Decoders call fitsVeskImageLimits on a declared size
 * before reading the data it implies, then allocateVeskImagePixels, which checks again before
 * new[]; failures come back as text in error.
 */
#include "format/veskImageDecoders.h"

#include <cstring>
#include <new>

using namespace irr;

namespace
{

// For example, 5,500,000 bytes shows as 5 MiB, rounded down; below 1 MiB the exact count is shown.
core::stringc byteCountText(u64 bytes)
{
	if (bytes >= (u64(1) << 20))
		return core::stringc(u32(bytes >> 20)) + " MiB";
	return core::stringc(u32(bytes)) + " bytes";
}

} // end anonymous namespace

bool fitsVeskImageLimits(u32 width, u32 height, const SVeskImageLimits& limits, core::stringc& error)
{
	if (width == 0 || height == 0)
	{
		error = "it declares no pixels";
		return false;
	}
	if (width > limits.MaxSide || height > limits.MaxSide)
	{
		error = core::stringc("its size ") + core::stringc(width) + "x" + core::stringc(height) + " exceeds "
			+ core::stringc(limits.MaxSide) + " pixels on a side";
		return false;
	}
	// Computed in u64 so that 65535 × 65535 × 4, about 16 GiB, cannot wrap before the comparison.
	const u64 bytes = u64(width) * height * 4;
	if (bytes > limits.MaxBytes)
	{
		error = core::stringc("its ") + byteCountText(bytes) + " of pixels exceed the " + byteCountText(limits.MaxBytes)
			+ " left for images";
		return false;
	}
	return true;
}

bool allocateVeskImagePixels(u32 width, u32 height, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	core::stringc& error)
{
	if (!fitsVeskImageLimits(width, height, limits, error))
		return false;
	// The nothrow form returns null instead of throwing, so running out of memory becomes an error
	// text.
	u8* pixels = new (std::nothrow) u8[size_t(width) * height * 4];
	if (!pixels)
	{
		error = "there is no memory for its pixels";
		return false;
	}
	// out is written only after allocation succeeds, so any failure leaves it untouched.
	out.Width = width;
	out.Height = height;
	out.Pixels = pixels;
	return true;
}

bool decodeVeskImage(const u8* bytes, u32 size, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	core::stringc& error)
{
	static const u8 pngSignature[8] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
	// Each test reads only as many bytes as size allows, so a file shorter than a signature falls
	// through to the later tests.
	if (size >= 8 && memcmp(bytes, pngSignature, 8) == 0)
		return decodeVeskPng(bytes, size, limits, out, error);
	if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
		return decodeVeskJpeg(bytes, size, limits, out, error);
	if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
		return decodeVeskBmp(bytes, size, limits, out, error);
	if (size >= 4 && memcmp(bytes, "8BPS", 4) == 0)
		return decodeVeskPsd(bytes, size, limits, out, error);
	// 'P' followed by '1' to '6' covers the text and binary forms of PBM, PGM and PPM.
	if (size >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6')
		return decodeVeskPnm(bytes, size, limits, out, error);
	// A PCX version and encoding, which no TGA file decoded here starts with: its colour map
	// flag would be above 1, or its image type none or colour-mapped without a map.
	if (size >= 3 && bytes[0] == 0x0A && bytes[1] != 1 && bytes[1] <= 5 && bytes[2] <= 1)
		return decodeVeskPcx(bytes, size, limits, out, error);
	// TGA files carry no signature: the decoder refuses headers it does not know.
	return decodeVeskTga(bytes, size, limits, out, error);
}
