// PCX, run-length and plain: one scan line of every plane is decoded at a time into a buffer of
// the header's line size, and a run never writes past that line nor reads past the file.
#include "format/veskByteOrder.h"
#include "format/veskImageDecoders.h"

#include <vector>

using namespace irr;

namespace
{

const u32 HEADER_BYTES = 128;
const u8 MANUFACTURER = 0x0A;
//! The 256-colour palette: this marker and 768 bytes at the end of the file.
const u8 PALETTE_MARKER = 0x0C;
const u32 PALETTE_BYTES = 769;

struct SPcxHeader
{
	bool RunLength;
	u32 Bits;
	u32 Planes;
	u32 Width;
	u32 Height;
	u32 LineBytes;
};

//! Reads and checks the header; false with a reason in error.
bool readHeader(const u8* bytes, u32 size, SPcxHeader& header, core::stringc& error)
{
	if (size < HEADER_BYTES)
	{
		error = "it is a truncated PCX";
		return false;
	}
	header.RunLength = bytes[2] == 1;
	header.Bits = bytes[3];
	const u32 left = veskLittleEndian16(bytes + 4);
	const u32 top = veskLittleEndian16(bytes + 6);
	const u32 right = veskLittleEndian16(bytes + 8);
	const u32 bottom = veskLittleEndian16(bytes + 10);
	header.Planes = bytes[65];
	header.LineBytes = veskLittleEndian16(bytes + 66);
	header.Width = right >= left ? right - left + 1 : 0;
	header.Height = bottom >= top ? bottom - top + 1 : 0;
	const bool known = (header.Bits == 8 && (header.Planes == 1 || header.Planes == 3 || header.Planes == 4))
		|| (header.Bits == 1 && (header.Planes == 1 || header.Planes == 4));
	if (!known)
	{
		error = core::stringc("PCX files of ") + core::stringc(header.Bits) + " bits in " + core::stringc(header.Planes)
			+ " planes are not decoded here";
		return false;
	}
	if (u64(header.LineBytes) * 8 < u64(header.Width) * header.Bits)
	{
		error = "its PCX lines are shorter than its width";
		return false;
	}
	return true;
}

//! The scan lines' bytes, one line of every plane at a time; a run may go on into the next line.
class CPcxLineReader
{
public:
	CPcxLineReader(const u8* bytes, u32 end, bool runLength) : Bytes(bytes), End(end), Position(HEADER_BYTES), RunLength(runLength) {}

	//! Fills line; false when the data ends first.
	bool readLine(std::vector<u8>& line)
	{
		size_t filled = 0;
		while (filled < line.size())
		{
			if (RunLeft == 0)
			{
				if (Position >= End)
					return false;
				const u8 c = Bytes[Position++];
				if (RunLength && (c & 0xC0) == 0xC0)
				{
					if (Position >= End)
						return false;
					RunLeft = c & 0x3F;
					RunValue = Bytes[Position++];
					continue;
				}
				RunLeft = 1;
				RunValue = c;
			}
			const size_t count = RunLeft < line.size() - filled ? RunLeft : line.size() - filled;
			for (size_t i = 0; i < count; ++i)
				line[filled + i] = RunValue;
			filled += count;
			RunLeft -= u32(count);
		}
		return true;
	}

private:
	const u8* Bytes;
	const u32 End;
	u32 Position;
	const bool RunLength;
	u32 RunLeft = 0;
	u8 RunValue = 0;
};

} // end anonymous namespace

bool decodeVeskPcx(const u8* bytes, u32 size, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	core::stringc& error)
{
	SPcxHeader header;
	if (!readHeader(bytes, size, header, error) || !fitsVeskImageLimits(header.Width, header.Height, limits, error))
		return false;
	u32 palette[256];
	for (u32 i = 0; i < 256; ++i)
		palette[i] = 0xFF000000;
	u32 dataEnd = size;
	if (header.Bits == 8 && header.Planes == 1)
	{
		if (size < HEADER_BYTES + PALETTE_BYTES || bytes[size - PALETTE_BYTES] != PALETTE_MARKER)
		{
			error = "its PCX palette is missing";
			return false;
		}
		dataEnd = size - PALETTE_BYTES;
		const u8* from = bytes + dataEnd + 1;
		for (u32 i = 0; i < 256; ++i)
			palette[i] = 0xFF000000 | (u32(from[3 * i]) << 16) | (u32(from[3 * i + 1]) << 8) | from[3 * i + 2];
	}
	else if (header.Bits == 1)
	{
		// Two or sixteen colours from the header's own palette.
		for (u32 i = 0; i < 16; ++i)
			palette[i] = 0xFF000000 | (u32(bytes[16 + 3 * i]) << 16) | (u32(bytes[17 + 3 * i]) << 8) | bytes[18 + 3 * i];
		// A two-colour file with an empty palette means black on white.
		if (header.Planes == 1 && (palette[0] & 0xFFFFFF) == 0 && (palette[1] & 0xFFFFFF) == 0)
			palette[1] = 0xFFFFFFFF;
	}
	// A run holds at most 63 bytes (plain data one): a file too short for its size is refused
	// before anything of that size is allocated.
	const u64 lineBytes = u64(header.LineBytes) * header.Planes;
	const u64 bytesPerStoredByte = header.RunLength ? 63 : 1;
	if ((lineBytes * header.Height + bytesPerStoredByte - 1) / bytesPerStoredByte > dataEnd - HEADER_BYTES)
	{
		error = "its PCX pixel data ends early";
		return false;
	}
	SVeskDecodedImage decoded;
	if (!allocateVeskImagePixels(header.Width, header.Height, limits, decoded, error))
		return false;
	CPcxLineReader reader(bytes, dataEnd, header.RunLength);
	std::vector<u8> line(static_cast<size_t>(lineBytes));
	for (u32 y = 0; y < header.Height; ++y)
	{
		if (!reader.readLine(line))
		{
			delete[] decoded.Pixels;
			error = "its PCX pixel data ends early";
			return false;
		}
		u8* to = decoded.Pixels + size_t(y) * header.Width * 4;
		for (u32 x = 0; x < header.Width; ++x, to += 4)
		{
			u32 pixel;
			if (header.Bits == 1)
			{
				u32 index = 0;
				for (u32 plane = 0; plane < header.Planes; ++plane)
					index |= ((line[plane * header.LineBytes + x / 8] >> (7 - x % 8)) & 1u) << plane;
				pixel = palette[index];
			}
			else if (header.Planes == 1)
				pixel = palette[line[x]];
			else
			{
				const u32 alpha = header.Planes == 4 ? line[3 * header.LineBytes + x] : 0xFF;
				pixel = (alpha << 24) | (u32(line[x]) << 16) | (u32(line[header.LineBytes + x]) << 8)
					| line[2 * header.LineBytes + x];
			}
			veskStoreLittleEndian32(to, pixel);
		}
	}
	out = decoded;
	return true;
}
