/*
 * Turns a file's raw bytes into the UTF-8 text a script gets. decodeFileText chooses a decoding by
 * the first two bytes. After a UTF-16 byte-order mark, decodeUtf16 joins surrogate pairs and
 * re-encodes each unit through appendUtf8. Otherwise the bytes before the first zero are checked
 * by isValidUtf8, which calls readUtf8 once per sequence; valid text is kept as it is, and
 * anything else is widened byte by byte. Every path stops at the first zero and sets cutAtZero
 * only when bytes follow it.
 */
#include "script/scriptFileText.h"

namespace
{

// UTF-8 cannot hold a surrogate code point, so an unpaired UTF-16 surrogate is written as this
// character instead.
const unsigned int REPLACEMENT_CHARACTER = 0xFFFD;

// Encodes one code point as 1 to 4 bytes; callers pass at most 0x10FFFF. Example: 0xE9 gives
// 0xC0|3 = C3, then 0x80|0x29 = A9.
void appendUtf8(std::string& text, unsigned int codePoint)
{
	if (codePoint < 0x80)
		text += char(codePoint);
	else if (codePoint < 0x800)
	{
		text += char(0xC0 | (codePoint >> 6));
		text += char(0x80 | (codePoint & 0x3F));
	}
	else if (codePoint < 0x10000)
	{
		text += char(0xE0 | (codePoint >> 12));
		text += char(0x80 | ((codePoint >> 6) & 0x3F));
		text += char(0x80 | (codePoint & 0x3F));
	}
	else
	{
		text += char(0xF0 | (codePoint >> 18));
		text += char(0x80 | ((codePoint >> 12) & 0x3F));
		text += char(0x80 | ((codePoint >> 6) & 0x3F));
		text += char(0x80 | (codePoint & 0x3F));
	}
}

//! Reads one UTF-8 sequence at position; false (position unchanged) when it is not a valid one.
bool readUtf8(const unsigned char* data, std::size_t size, std::size_t& position, unsigned int& codePoint)
{
	const unsigned char lead = data[position];
	std::size_t length = 0;
	unsigned int minimum = 0;
	if (lead < 0x80)
	{
		codePoint = lead;
		++position;
		return true;
	}
	if ((lead & 0xE0) == 0xC0)
	{
		length = 2;
		codePoint = lead & 0x1F;
		minimum = 0x80;
	}
	else if ((lead & 0xF0) == 0xE0)
	{
		length = 3;
		codePoint = lead & 0x0F;
		minimum = 0x800;
	}
	else if ((lead & 0xF8) == 0xF0)
	{
		length = 4;
		codePoint = lead & 0x07;
		minimum = 0x10000;
	}
	else
		return false;
	// A sequence cut off by the end of the data is invalid. For example, a lone E2 as the last
	// byte needs 3 bytes but has only 1.
	if (size - position < length)
		return false;
	for (std::size_t i = 1; i < length; ++i)
	{
		if ((data[position + i] & 0xC0) != 0x80)
			return false;
		codePoint = (codePoint << 6) | (data[position + i] & 0x3F);
	}
	// Rejects overlong forms, values beyond Unicode and surrogates. For example, C0 80 decodes to
	// 0, which is below the 0x80 minimum for two bytes.
	if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
		return false;
	position += length;
	return true;
}

bool isValidUtf8(const unsigned char* data, std::size_t size)
{
	std::size_t position = 0;
	unsigned int codePoint = 0;
	while (position < size)
		if (!readUtf8(data, size, position, codePoint))
			return false;
	return true;
}

std::string decodeUtf16(const unsigned char* data, std::size_t size, bool bigEndian, bool& cutAtZero)
{
	std::string text;
	// An odd last byte makes no whole unit and is dropped.
	const std::size_t units = size / 2;
	for (std::size_t i = 0; i < units; ++i)
	{
		const unsigned char* unit = data + 2 * i;
		unsigned int value = bigEndian ? (unit[0] << 8) | unit[1] : (unit[1] << 8) | unit[0];
		if (value == 0)
		{
			// A zero in the last unit only ends the text, so it is not reported as a cut.
			cutAtZero = i + 1 < units;
			return text;
		}
		if (value >= 0xD800 && value <= 0xDBFF && i + 1 < units)
		{
			const unsigned char* next = data + 2 * (i + 1);
			const unsigned int low = bigEndian ? (next[0] << 8) | next[1] : (next[1] << 8) | next[0];
			if (low >= 0xDC00 && low <= 0xDFFF)
			{
				// Example: D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
				value = 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
				++i;
			}
		}
		appendUtf8(text, value >= 0xD800 && value <= 0xDFFF ? REPLACEMENT_CHARACTER : value);
	}
	return text;
}

} // end anonymous namespace

std::string decodeFileText(const unsigned char* data, std::size_t size, bool& cutAtZero)
{
	cutAtZero = false;
	if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE)
		return decodeUtf16(data + 2, size - 2, false, cutAtZero);
	if (size >= 2 && data[0] == 0xFE && data[1] == 0xFF)
		return decodeUtf16(data + 2, size - 2, true, cutAtZero);
	std::size_t length = 0;
	while (length < size && data[length])
		++length;
	// For "ab" followed by a single 0 (size 3), length is 2 and 3 < 3 is false, so a lone trailing
	// zero is not reported.
	cutAtZero = length + 1 < size;
	if (isValidUtf8(data, length))
		return std::string(reinterpret_cast<const char*>(data), length);
	std::string text;
	// Each byte becomes the code point of the same value. A lone E9 byte becomes C3 A9.
	for (std::size_t i = 0; i < length; ++i)
		appendUtf8(text, data[i]);
	return text;
}
