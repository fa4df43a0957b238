// TGA, plain and run-length: every packet is bounded by the pixels still to fill and by the
// bytes left in the file, so no packet writes or reads past either end.
#include "format/veskByteOrder.h"
#include "format/veskImageDecoders.h"

#include <algorithm>

using namespace irr;

namespace
{

const u32 HEADER_BYTES = 18;
const u8 ORIGIN_RIGHT = 0x10;
const u8 ORIGIN_TOP = 0x20;

enum
{
	TYPE_COLOR_MAPPED = 1,
	TYPE_TRUE_COLOR = 2,
	TYPE_GREY = 3,
	TYPE_RUN_LENGTH = 8
};

struct STgaHeader
{
	u32 IdLength;
	bool HasColorMap;
	u32 Type;
	u32 MapFirst;
	u32 MapLength;
	u32 MapEntryBits;
	u32 Width;
	u32 Height;
	u32 Bits;
	u8 Descriptor;
};

bool isColorDepth(u32 bits)
{
	return bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

//! Reads the header and tells whether it describes a TGA image decoded here.
bool readHeader(const u8* bytes, u32 size, STgaHeader& header)
{
	if (size < HEADER_BYTES || bytes[1] > 1)
		return false;
	header.IdLength = bytes[0];
	header.HasColorMap = bytes[1] == 1;
	header.Type = bytes[2];
	header.MapFirst = veskLittleEndian16(bytes + 3);
	header.MapLength = veskLittleEndian16(bytes + 5);
	header.MapEntryBits = bytes[7];
	header.Width = veskLittleEndian16(bytes + 12);
	header.Height = veskLittleEndian16(bytes + 14);
	header.Bits = bytes[16];
	header.Descriptor = bytes[17];
	if (header.HasColorMap && !isColorDepth(header.MapEntryBits))
		return false;
	switch (header.Type & ~u32(TYPE_RUN_LENGTH))
	{
	case TYPE_COLOR_MAPPED:
		return header.HasColorMap && header.Bits == 8;
	case TYPE_TRUE_COLOR:
		return isColorDepth(header.Bits);
	case TYPE_GREY:
		return header.Bits == 8;
	default:
		return false;
	}
}

u32 expandFiveBits(u32 value)
{
	return (value << 3) | (value >> 2);
}

//! One stored colour of the given depth as A8R8G8B8. alphaBits: the header's count of
//! attribute bits; 16-bit colours carry alpha only when it says so.
u32 colorOf(const u8* p, u32 bits, u32 alphaBits)
{
	switch (bits)
	{
	case 15:
	case 16:
	{
		const u32 v = veskLittleEndian16(p);
		const u32 alpha = (bits == 16 && alphaBits > 0 && !(v & 0x8000)) ? 0 : 0xFF;
		return (alpha << 24) | (expandFiveBits((v >> 10) & 0x1F) << 16) | (expandFiveBits((v >> 5) & 0x1F) << 8)
			| expandFiveBits(v & 0x1F);
	}
	case 24:
		return 0xFF000000 | (u32(p[2]) << 16) | (u32(p[1]) << 8) | p[0];
	default:
		return veskLittleEndian32(p);
	}
}

class CTgaPixelReader
{
public:
	CTgaPixelReader(const u8* bytes, const STgaHeader& header, u32 mapStart)
		: Bytes(bytes), Header(header), MapStart(mapStart), MapEntryBytes((header.MapEntryBits + 7) / 8)
	{
	}

	u32 bytesPerPixel() const { return (Header.Bits + 7) / 8; }

	//! The pixel stored at offset (its bytes lie inside the file) as A8R8G8B8.
	u32 pixelAt(u32 offset) const
	{
		const u8* p = Bytes + offset;
		const u32 alphaBits = Header.Descriptor & 0x0F;
		switch (Header.Type & ~u32(TYPE_RUN_LENGTH))
		{
		case TYPE_GREY:
			return 0xFF000000 | (u32(p[0]) << 16) | (u32(p[0]) << 8) | p[0];
		case TYPE_COLOR_MAPPED:
			if (p[0] < Header.MapFirst || p[0] - Header.MapFirst >= Header.MapLength)
				return 0xFF000000;
			return colorOf(Bytes + MapStart + (p[0] - Header.MapFirst) * MapEntryBytes, Header.MapEntryBits, alphaBits);
		default:
			return colorOf(p, Header.Bits, alphaBits);
		}
	}

private:
	const u8* Bytes;
	const STgaHeader& Header;
	u32 MapStart;
	u32 MapEntryBytes;
};

//! Fills count pixels in stored order from the data at start; false when the data ends first.
bool readPixels(const u8* bytes, u32 size, u32 start, const STgaHeader& header, const CTgaPixelReader& reader,
	u8* to, u32 count)
{
	const u32 pixelBytes = reader.bytesPerPixel();
	u32 position = start;
	if (!(header.Type & TYPE_RUN_LENGTH))
	{
		if (u64(count) * pixelBytes > size - position)
			return false;
		for (u32 i = 0; i < count; ++i, position += pixelBytes)
			veskStoreLittleEndian32(to + 4 * size_t(i), reader.pixelAt(position));
		return true;
	}
	u32 done = 0;
	while (done < count)
	{
		if (position >= size)
			return false;
		const u8 packet = bytes[position++];
		u32 length = (packet & 0x7F) + 1u;
		// A packet that runs past the last pixel is cut, not followed.
		if (length > count - done)
			length = count - done;
		const bool repeated = (packet & 0x80) != 0;
		const u32 stored = repeated ? 1 : length;
		if (u64(stored) * pixelBytes > size - position)
			return false;
		for (u32 i = 0; i < length; ++i)
			veskStoreLittleEndian32(to + 4 * size_t(done + i), reader.pixelAt(position + (repeated ? 0 : i * pixelBytes)));
		position += stored * pixelBytes;
		done += length;
	}
	return true;
}

//! The fewest data bytes that can hold count pixels: run-length packets cover at most 128.
u64 leastDataBytes(const STgaHeader& header, u32 count, u32 pixelBytes)
{
	if (header.Type & TYPE_RUN_LENGTH)
		return (u64(count) + 127) / 128 * (1 + pixelBytes);
	return u64(count) * pixelBytes;
}

//! Turns rows stored bottom first, or pixels stored right to left, into the engine's order.
void orient(u8* pixels, u32 width, u32 height, u8 descriptor)
{
	const size_t rowBytes = size_t(width) * 4;
	if (!(descriptor & ORIGIN_TOP))
		for (u32 y = 0; y < height / 2; ++y)
			std::swap_ranges(pixels + y * rowBytes, pixels + (y + 1) * rowBytes, pixels + (height - 1 - y) * rowBytes);
	if (descriptor & ORIGIN_RIGHT)
		for (u32 y = 0; y < height; ++y)
		{
			u8* row = pixels + y * rowBytes;
			for (u32 x = 0; x < width / 2; ++x)
				std::swap_ranges(row + 4 * x, row + 4 * x + 4, row + 4 * (width - 1 - x));
		}
}

} // end anonymous namespace

bool decodeVeskTga(const u8* bytes, u32 size, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	core::stringc& error)
{
	STgaHeader header;
	if (!readHeader(bytes, size, header))
	{
		error = "it is no PNG, JPEG, BMP, TGA, PCX, PNM or PSD image this player decodes";
		return false;
	}
	if (!fitsVeskImageLimits(header.Width, header.Height, limits, error))
		return false;
	const u32 mapStart = HEADER_BYTES + header.IdLength;
	const u32 mapBytes = header.HasColorMap ? header.MapLength * ((header.MapEntryBits + 7) / 8) : 0;
	const u32 dataStart = mapStart + mapBytes;
	if (u64(dataStart) > size)
	{
		error = "its TGA colour map lies past the end of the file";
		return false;
	}
	const u32 count = header.Width * header.Height;
	const CTgaPixelReader reader(bytes, header, mapStart);
	if (leastDataBytes(header, count, reader.bytesPerPixel()) > size - dataStart)
	{
		error = "its TGA pixel data ends early";
		return false;
	}
	SVeskDecodedImage decoded;
	if (!allocateVeskImagePixels(header.Width, header.Height, limits, decoded, error))
		return false;
	if (!readPixels(bytes, size, dataStart, header, reader, decoded.Pixels, count))
	{
		delete[] decoded.Pixels;
		error = "its TGA pixel data ends early";
		return false;
	}
	orient(decoded.Pixels, header.Width, header.Height, header.Descriptor);
	out = decoded;
	return true;
}
