/*
 * Builds, on first use, one static table of the offered key names and their engine codes, and
 * answers lookups in both directions by a linear search of it.
 */
#include "scene/veskKeyNames.h"

#include <cstring>

using namespace irr;

namespace
{

struct SKeyName
{
	const c8* Name;
	s32 Code;
};

// The order here is the offering order of the named keys.
const SKeyName NAMED_KEYS[] = { { "Left Mouse Button", 1 }, { "Right Mouse Button", 2 }, { "Escape", 27 },
	{ "Enter", 13 }, { "Tab", 9 }, { "Shift", 16 }, { "Control", 17 }, { "Space", 32 }, { "Left", 37 }, { "Up", 38 },
	{ "Right", 39 }, { "Down", 40 }, { "Delete", 46 }, { "App Menu Key", 93 } };
const u32 NAMED_KEY_COUNT = sizeof(NAMED_KEYS) / sizeof(NAMED_KEYS[0]);

//! The offered key names in offering order: the named keys, "A" to "Z", "0" to "9".
class CKeyNameTable
{
public:
	CKeyNameTable()
	{
		u32 n = 0;
		for (u32 i = 0; i < NAMED_KEY_COUNT; ++i, ++n)
		{
			Names[n] = NAMED_KEYS[i].Name;
			Codes[n] = NAMED_KEYS[i].Code;
		}
		// A letter or digit key's code is its character's own value, e.g. 'A' gives 65 and '0'
		// gives 48.
		for (u32 i = 0; i < 36; ++i, ++n)
		{
			const c8 letter = i < 26 ? c8('A' + i) : c8('0' + i - 26);
			Letters[i][0] = letter;
			Letters[i][1] = 0;
			Names[n] = Letters[i];
			Codes[n] = s32(u8(letter));
		}
		// The extra slot holds the ending null that getVeskKeyNames' callers walk to.
		Names[n] = 0;
	}

	enum
	{
		COUNT = NAMED_KEY_COUNT + 36
	};
	const c8* Names[COUNT + 1];
	s32 Codes[COUNT];

private:
	// Each Names entry for a letter or digit points into this storage, so the strings live as long
	// as the table.
	c8 Letters[36][2];
};

const CKeyNameTable& keyNames()
{
	static const CKeyNameTable table;
	return table;
}

} // end anonymous namespace

const c8* const* getVeskKeyNames()
{
	return keyNames().Names;
}

const c8* getVeskKeyName(s32 keyCode)
{
	const CKeyNameTable& table = keyNames();
	for (u32 i = 0; i < CKeyNameTable::COUNT; ++i)
		if (table.Codes[i] == keyCode)
			return table.Names[i];
	// An empty string rather than null, so callers can use the result without checking.
	return "";
}

s32 getVeskKeyCode(const c8* name)
{
	const CKeyNameTable& table = keyNames();
	// A null name matches nothing and reads as the unknown code.
	for (u32 i = 0; name && i < CKeyNameTable::COUNT; ++i)
		if (strcmp(table.Names[i], name) == 0)
			return table.Codes[i];
	return VESK_UNKNOWN_KEY_CODE;
}
