#include "format/veskUtf8.h"

using namespace irr;

namespace
{

const u32 REPLACEMENT_CHARACTER = 0xFFFD;

//! Length of the sequence that lead starts, 0 for a byte that cannot start one.
u32 sequenceLength(u8 lead)
{
	if (lead < 0x80)
		return 1;
	if (lead >= 0xC2 && lead <= 0xDF)
		return 2;
	if (lead >= 0xE0 && lead <= 0xEF)
		return 3;
	if (lead >= 0xF0 && lead <= 0xF4)
		return 4;
	return 0;
}

u32 smallestCodeOfLength(u32 length)
{
	return length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
}

//! Decodes the sequence at bytes[i] into code and moves i past the bytes it used; false (with
//! i past at least one byte) when they form no valid sequence.
bool decodeSequence(const u8* bytes, u32 size, u32& i, u32& code)
{
	const u32 length = sequenceLength(bytes[i]);
	if (length == 1)
	{
		code = bytes[i++];
		return true;
	}
	code = length ? u32(bytes[i]) & (0x7Fu >> length) : 0;
	u32 used = 1;
	while (length && used < length && i + used < size && (bytes[i + used] & 0xC0) == 0x80)
		code = (code << 6) | (bytes[i + used++] & 0x3F);
	i += used;
	const bool complete = length && used == length;
	return complete && code >= smallestCodeOfLength(length) && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

} // end anonymous namespace

void decodeVeskUtf8(const core::stringc& text, core::stringw& out)
{
	out = L"";
	out.reserve(text.size() + 1);
	const u8* bytes = reinterpret_cast<const u8*>(text.c_str());
	const u32 size = text.size();
	u32 i = 0;
	while (i < size)
	{
		u32 code = 0;
		const bool valid = decodeSequence(bytes, size, i, code);
		out.append(wchar_t(valid ? code : REPLACEMENT_CHARACTER));
	}
}

bool isValidVeskUtf8(const core::stringc& text)
{
	const u8* bytes = reinterpret_cast<const u8*>(text.c_str());
	const u32 size = text.size();
	u32 i = 0;
	u32 code = 0;
	while (i < size)
		if (!decodeSequence(bytes, size, i, code))
			return false;
	return true;
}
