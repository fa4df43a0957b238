// Uncompressed BMP: every size and offset in the headers is checked against the file before a
// pixel is read. Run-length and unusual bit-field layouts are refused rather than decoded.
#include "format/veskByteOrder.h"
#include "format/veskImageDecoders.h"

using namespace irr;

namespace
{

const u32 FILE_HEADER_BYTES = 14;
const u32 COMPRESSION_NONE = 0;
const u32 COMPRESSION_BIT_FIELDS = 3;
//! Bit-field layouts are read only when they are the plain one of 32-bit files.
const u32 RED_MASK = 0x00FF0000;
const u32 GREEN_MASK = 0x0000FF00;
const u32 BLUE_MASK = 0x000000FF;

bool isKnownInfoHeaderSize(u32 size)
{
	return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

struct SBmpHeader
{
	u32 DataOffset;
	u32 InfoSize;
	u32 Width;
	u32 Height;
	bool TopDown;
	u32 Bits;
	u32 Compression;
	u32 PaletteEntries;
};

//! Reads and checks the headers; false with a reason in error.
bool readHeader(const u8* bytes, u32 size, SBmpHeader& header, core::stringc& error)
{
	if (size < FILE_HEADER_BYTES + 4)
	{
		error = "it is a truncated BMP";
		return false;
	}
	header.DataOffset = veskLittleEndian32(bytes + 10);
	header.InfoSize = veskLittleEndian32(bytes + 14);
	if (!isKnownInfoHeaderSize(header.InfoSize))
	{
		error = core::stringc("BMP files with a header of ") + core::stringc(header.InfoSize) + " bytes are not decoded here";
		return false;
	}
	if (size < FILE_HEADER_BYTES + header.InfoSize)
	{
		error = "it is a truncated BMP";
		return false;
	}
	const s32 width = s32(veskLittleEndian32(bytes + 18));
	const s32 height = s32(veskLittleEndian32(bytes + 22));
	header.Width = width > 0 ? u32(width) : 0;
	header.TopDown = height < 0;
	header.Height = height < 0 ? u32(-s64(height)) : u32(height);
	header.Bits = veskLittleEndian16(bytes + 28);
	header.Compression = veskLittleEndian32(bytes + 30);
	const u32 colorsUsed = veskLittleEndian32(bytes + 46);
	header.PaletteEntries = header.Bits == 8 ? (colorsUsed ? colorsUsed : 256) : 0;

	bool known = header.Compression == COMPRESSION_NONE && (header.Bits == 8 || header.Bits == 24 || header.Bits == 32);
	if (header.Bits == 32 && header.Compression == COMPRESSION_BIT_FIELDS)
	{
		// The masks follow the 40-byte header, or sit inside the longer ones at the same place.
		const u32 masks = FILE_HEADER_BYTES + 40;
		known = size >= masks + 12 && veskLittleEndian32(bytes + masks) == RED_MASK
			&& veskLittleEndian32(bytes + masks + 4) == GREEN_MASK && veskLittleEndian32(bytes + masks + 8) == BLUE_MASK;
	}
	if (!known)
	{
		error = core::stringc("BMP files of ") + core::stringc(header.Bits) + " bits in layout "
			+ core::stringc(header.Compression) + " are not decoded here";
		return false;
	}
	if (header.PaletteEntries > 256)
	{
		error = "its BMP palette has more than 256 colours";
		return false;
	}
	return true;
}

//! The palette as A8R8G8B8 values; entries past the stored ones stay opaque black.
bool readPalette(const u8* bytes, u32 size, const SBmpHeader& header, u32 palette[256], core::stringc& error)
{
	for (u32 i = 0; i < 256; ++i)
		palette[i] = 0xFF000000;
	const u64 start = FILE_HEADER_BYTES + u64(header.InfoSize);
	if (start + u64(header.PaletteEntries) * 4 > size)
	{
		error = "its BMP palette lies past the end of the file";
		return false;
	}
	for (u32 i = 0; i < header.PaletteEntries; ++i)
		palette[i] = 0xFF000000 | (veskLittleEndian32(bytes + start + 4 * i) & 0x00FFFFFF);
	return true;
}

} // end anonymous namespace

bool decodeVeskBmp(const u8* bytes, u32 size, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	core::stringc& error)
{
	SBmpHeader header;
	if (!readHeader(bytes, size, header, error) || !fitsVeskImageLimits(header.Width, header.Height, limits, error))
		return false;
	u32 palette[256];
	if (header.Bits == 8 && !readPalette(bytes, size, header, palette, error))
		return false;
	const u64 rowBytes = (u64(header.Width) * header.Bits + 7) / 8;
	const u64 stride = (u64(header.Width) * header.Bits + 31) / 32 * 4;
	if (header.DataOffset > size || stride * (header.Height - 1) + rowBytes > size - header.DataOffset)
	{
		error = "its BMP pixel data lies past the end of the file";
		return false;
	}
	SVeskDecodedImage decoded;
	if (!allocateVeskImagePixels(header.Width, header.Height, limits, decoded, error))
		return false;

	bool anyAlpha = false;
	for (u32 y = 0; y < header.Height; ++y)
	{
		const u32 storedRow = header.TopDown ? y : header.Height - 1 - y;
		const u8* from = bytes + header.DataOffset + stride * storedRow;
		u8* to = decoded.Pixels + size_t(y) * header.Width * 4;
		for (u32 x = 0; x < header.Width; ++x, to += 4)
		{
			switch (header.Bits)
			{
			case 8:
				veskStoreLittleEndian32(to, palette[from[x]]);
				break;
			case 24:
				veskStoreLittleEndian32(to, 0xFF000000 | (u32(from[3 * x + 2]) << 16) | (u32(from[3 * x + 1]) << 8) | from[3 * x]);
				break;
			default:
				veskStoreLittleEndian32(to, veskLittleEndian32(from + 4 * x));
				anyAlpha = anyAlpha || from[4 * x + 3] != 0;
				break;
			}
		}
	}
	// Most 32-bit files leave the fourth byte at zero and mean an opaque image.
	if (header.Bits == 32 && !anyAlpha)
		for (size_t i = 3; i < size_t(header.Width) * header.Height * 4; i += 4)
			decoded.Pixels[i] = 0xFF;
	out = decoded;
	return true;
}
