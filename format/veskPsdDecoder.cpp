// PSD, the merged picture of grey, indexed and RGB files of 8 or 16 bits, raw or packed: every
// section length is checked against the file, and every packed row is unpacked from its own
// stored bytes into a row of exactly the picture's width.
#include "format/veskImageDecoders.h"

#include <vector>

using namespace irr;

namespace
{

const u32 HEADER_BYTES = 26;

enum
{
	MODE_GREY = 1,
	MODE_INDEXED = 2,
	MODE_RGB = 3
};

u32 bigEndian16(const u8* p)
{
	return (u32(p[0]) << 8) | p[1];
}

u32 bigEndian32(const u8* p)
{
	return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | p[3];
}

struct SPsdHeader
{
	u32 Channels;
	u32 Width;
	u32 Height;
	u32 Depth;
	u32 Mode;
};

bool readHeader(const u8* bytes, u32 size, SPsdHeader& header, core::stringc& error)
{
	if (size < HEADER_BYTES || bigEndian16(bytes + 4) != 1)
	{
		error = "it is no PSD file of version 1";
		return false;
	}
	header.Channels = bigEndian16(bytes + 12);
	header.Height = bigEndian32(bytes + 14);
	header.Width = bigEndian32(bytes + 18);
	header.Depth = bigEndian16(bytes + 22);
	header.Mode = bigEndian16(bytes + 24);
	const u32 needed = header.Mode == MODE_RGB ? 3 : 1;
	const bool known = (header.Depth == 8 || header.Depth == 16)
		&& (header.Mode == MODE_GREY || header.Mode == MODE_RGB || (header.Mode == MODE_INDEXED && header.Depth == 8))
		&& header.Channels >= needed && header.Channels <= 56;
	if (!known)
	{
		error = core::stringc("PSD files of mode ") + core::stringc(header.Mode) + " with " + core::stringc(header.Depth)
			+ " bits in " + core::stringc(header.Channels) + " channels are not decoded here";
		return false;
	}
	return true;
}

//! Moves position past a section that starts with its length; false when it ends past the file.
bool skipSection(const u8* bytes, u32 size, u64& position)
{
	if (position + 4 > size)
		return false;
	position += 4 + u64(bigEndian32(bytes + position));
	return position <= size;
}

//! Unpacks one packed row from [from, end) into row; false when it does not fill the row exactly.
bool unpackRow(const u8* from, const u8* end, std::vector<u8>& row)
{
	size_t filled = 0;
	while (from < end && filled < row.size())
	{
		const s32 n = s8(*from++);
		if (n >= 0)
		{
			const size_t count = size_t(n) + 1;
			if (count > size_t(end - from) || count > row.size() - filled)
				return false;
			for (size_t i = 0; i < count; ++i)
				row[filled++] = from[i];
			from += count;
		}
		else if (n != -128)
		{
			const size_t count = size_t(1 - n);
			if (from >= end || count > row.size() - filled)
				return false;
			const u8 value = *from++;
			for (size_t i = 0; i < count; ++i)
				row[filled++] = value;
		}
	}
	return filled == row.size();
}

} // end anonymous namespace

bool decodeVeskPsd(const u8* bytes, u32 size, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	core::stringc& error)
{
	SPsdHeader header;
	if (!readHeader(bytes, size, header, error) || !fitsVeskImageLimits(header.Width, header.Height, limits, error))
		return false;
	u64 position = HEADER_BYTES;
	const u64 paletteAt = position + 4;
	// Colour mode data (an indexed file's palette), image resources, layers and masks.
	if (!skipSection(bytes, size, position) || (header.Mode == MODE_INDEXED && position - paletteAt < 768)
		|| !skipSection(bytes, size, position) || !skipSection(bytes, size, position) || position + 2 > size)
	{
		error = "its PSD sections lie past the end of the file";
		return false;
	}
	const u32 compression = bigEndian16(bytes + position);
	position += 2;
	if (compression > 1)
	{
		error = core::stringc("PSD pictures compressed in way ") + core::stringc(compression) + " are not decoded here";
		return false;
	}
	// Grey and indexed files use their first channel, RGB files their first three and a fourth
	// as alpha.
	const u32 used = header.Mode == MODE_RGB ? (header.Channels >= 4 ? 4 : 3) : 1;
	const u32 sampleBytes = header.Depth / 8;
	const u64 rowBytes = u64(header.Width) * sampleBytes;
	const u64 rows = u64(header.Height) * header.Channels;
	const u64 countsAt = position;
	u64 dataAt = position;
	if (compression == 1)
	{
		dataAt += rows * 2;
		// A packet unpacks to at most 128 bytes: a row stored shorter cannot fill its width, and
		// is refused before anything of the picture's size is allocated.
		const u64 shortestRow = (rowBytes + 127) / 128 * 2;
		u64 stored = 0;
		bool rowsFit = dataAt <= size;
		for (u64 row = 0; rowsFit && row < u64(header.Height) * used; ++row)
		{
			const u32 count = bigEndian16(bytes + countsAt + row * 2);
			rowsFit = count >= shortestRow;
			stored += count;
		}
		if (!rowsFit || dataAt + stored > size)
		{
			error = "its PSD picture lies past the end of the file";
			return false;
		}
	}
	else if (dataAt + rowBytes * header.Height * used > size)
	{
		error = "its PSD picture lies past the end of the file";
		return false;
	}
	SVeskDecodedImage decoded;
	if (!allocateVeskImagePixels(header.Width, header.Height, limits, decoded, error))
		return false;
	for (size_t i = 0; i < size_t(header.Width) * header.Height; ++i)
		decoded.Pixels[4 * i + 3] = 0xFF;
	std::vector<u8> row(static_cast<size_t>(rowBytes));
	u64 packedAt = dataAt;
	// Where each channel's bytes land in a pixel: blue, green, red, alpha in memory.
	const size_t rgbOffsets[4] = { 2, 1, 0, 3 };
	for (u32 channel = 0; channel < used; ++channel)
		for (u32 y = 0; y < header.Height; ++y)
		{
			const u8* from;
			if (compression == 1)
			{
				const u32 stored = bigEndian16(bytes + countsAt + (u64(channel) * header.Height + y) * 2);
				if (!unpackRow(bytes + packedAt, bytes + packedAt + stored, row))
				{
					delete[] decoded.Pixels;
					error = "a packed PSD row does not fill its width";
					return false;
				}
				packedAt += stored;
				from = row.data();
			}
			else
				from = bytes + dataAt + (u64(channel) * header.Height + y) * rowBytes;
			u8* to = decoded.Pixels + size_t(y) * header.Width * 4;
			for (u32 x = 0; x < header.Width; ++x, to += 4)
			{
				// Of 16-bit samples the high byte.
				const u8 value = from[size_t(x) * sampleBytes];
				if (header.Mode == MODE_RGB)
					to[rgbOffsets[channel]] = value;
				else if (header.Mode == MODE_GREY)
					to[0] = to[1] = to[2] = value;
				else
				{
					const u8* entry = bytes + paletteAt;
					// The palette holds 256 reds, then 256 greens, then 256 blues.
					to[0] = entry[512 + value];
					to[1] = entry[256 + value];
					to[2] = entry[value];
				}
			}
		}
	out = decoded;
	return true;
}
