/*
 * Spells a packed type code as four characters, lowest byte first, showing any byte outside
 * printable ASCII as '?'.
 */
#include "format/veskTypeCodes.h"

void veskTypeCodeToText(irr::u32 typeCode, char text[5])
{
	for (int i = 0; i < 4; ++i)
	{
		const char c = char(typeCode >> (8 * i));
		text[i] = (c >= 32 && c < 127) ? c : '?';
	}
	text[4] = 0;
}
