// PBM, PGM and PPM, in their text and binary forms: every number is read with an overflow check
// and every sample is bounded by the bytes left, so a file claiming more than it holds is
// refused before its end is passed.
#include "format/veskByteOrder.h"
#include "format/veskImageDecoders.h"

using namespace irr;

namespace
{

//! The bytes of the file as a cursor over its header fields and text samples.
class CPnmReader
{
public:
	CPnmReader(const u8* bytes, u32 size) : Bytes(bytes), Size(size), Position(2) {}

	//! The next decimal number after white space and comments; false at the end, at anything
	//! else or when it exceeds limit.
	bool readNumber(u32 limit, u32& value)
	{
		skipSpaceAndComments();
		if (Position >= Size || !isDigit(Bytes[Position]))
			return false;
		u64 number = 0;
		while (Position < Size && isDigit(Bytes[Position]))
		{
			number = number * 10 + (Bytes[Position++] - '0');
			if (number > limit)
				return false;
		}
		value = u32(number);
		return true;
	}

	//! A text bitmap's next sample: its digits need no space between them.
	bool readBit(u32& value)
	{
		skipSpaceAndComments();
		if (Position >= Size || (Bytes[Position] != '0' && Bytes[Position] != '1'))
			return false;
		value = Bytes[Position++] - '0';
		return true;
	}

	//! Past the single white space byte that ends the header of the binary forms.
	bool endHeader()
	{
		if (Position >= Size || !isSpace(Bytes[Position]))
			return false;
		++Position;
		return true;
	}

	const u8* data() const { return Bytes + Position; }
	u32 left() const { return Size - Position; }

private:
	static bool isDigit(u8 c) { return c >= '0' && c <= '9'; }
	static bool isSpace(u8 c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

	void skipSpaceAndComments()
	{
		while (Position < Size)
		{
			if (isSpace(Bytes[Position]))
				++Position;
			else if (Bytes[Position] == '#')
				while (Position < Size && Bytes[Position] != '\n' && Bytes[Position] != '\r')
					++Position;
			else
				return;
		}
	}

	const u8* Bytes;
	const u32 Size;
	u32 Position;
};

u8 scaled(u32 sample, u32 maxValue)
{
	const u32 clamped = sample < maxValue ? sample : maxValue;
	return u8((clamped * 255 + maxValue / 2) / maxValue);
}

u32 greyPixel(u8 level)
{
	return 0xFF000000 | (u32(level) << 16) | (u32(level) << 8) | level;
}

bool endsEarly(core::stringc& error)
{
	error = "its PNM pixel data ends early";
	return false;
}

} // end anonymous namespace

bool decodeVeskPnm(const u8* bytes, u32 size, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	core::stringc& error)
{
	if (size < 2 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '6')
	{
		error = "it is no PNM image";
		return false;
	}
	const u32 kind = bytes[1] - '0';
	const bool bitmap = kind == 1 || kind == 4;
	const bool colour = kind == 3 || kind == 6;
	const bool text = kind <= 3;
	CPnmReader reader(bytes, size);
	u32 width = 0, height = 0, maxValue = 1;
	if (!reader.readNumber(0xFFFFFFFFu, width) || !reader.readNumber(0xFFFFFFFFu, height)
		|| (!bitmap && (!reader.readNumber(65535, maxValue) || maxValue == 0)))
	{
		error = "its PNM header is damaged";
		return false;
	}
	if (!fitsVeskImageLimits(width, height, limits, error))
		return false;
	if (!text && !reader.endHeader())
		return endsEarly(error);
	const u32 channels = colour ? 3 : 1;
	const u32 sampleBytes = maxValue > 255 ? 2 : 1;
	// Every sample of the binary forms must be there; a bitmap row is padded to whole bytes.
	const u64 dataBytes = bitmap ? u64((width + 7) / 8) * height : u64(width) * height * channels * sampleBytes;
	if (!text && dataBytes > reader.left())
		return endsEarly(error);
	// A text sample takes at least one byte: a file too short for its size is refused before
	// anything of that size is allocated.
	if (text && u64(width) * height * channels > reader.left())
		return endsEarly(error);
	SVeskDecodedImage decoded;
	if (!allocateVeskImagePixels(width, height, limits, decoded, error))
		return false;
	const u8* data = reader.data();
	for (u32 y = 0; y < height; ++y)
		for (u32 x = 0; x < width; ++x)
		{
			u8 level[3];
			for (u32 c = 0; c < channels; ++c)
			{
				u32 sample = 0;
				bool read = true;
				if (kind == 1)
					read = reader.readBit(sample);
				else if (text)
					read = reader.readNumber(65535, sample);
				else if (kind == 4)
					sample = (data[size_t(y) * ((width + 7) / 8) + x / 8] >> (7 - x % 8)) & 1;
				else
				{
					const u8* at = data + (size_t(y) * width * channels + size_t(x) * channels + c) * sampleBytes;
					sample = sampleBytes == 2 ? (u32(at[0]) << 8) | at[1] : at[0];
				}
				if (!read)
				{
					delete[] decoded.Pixels;
					return endsEarly(error);
				}
				// In a bitmap 1 is black.
				level[c] = bitmap ? (sample ? 0 : 255) : scaled(sample, maxValue);
			}
			const u32 pixel = colour ? 0xFF000000 | (u32(level[0]) << 16) | (u32(level[1]) << 8) | level[2]
									 : greyPixel(level[0]);
			veskStoreLittleEndian32(decoded.Pixels + 4 * (size_t(y) * width + x), pixel);
		}
	out = decoded;
	return true;
}
