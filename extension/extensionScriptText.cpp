/*
 * Turns values and class names into text that can be put into generated script. Strings become
 * escaped double-quoted literals, floats become fixed six-decimal numbers, and class names are
 * used only after a character-by-character identifier check.
 */
#include "extension/extensionScriptText.h"

#include "script/IScriptEngine.h"

#include <ILogger.h>
#include <IrrlichtDevice.h>

#include <cmath>
#include <cstdio>

using namespace irr;

core::stringc quoteScriptString(const core::stringc& text)
{
	core::stringc quoted("\"");
	for (u32 i = 0; i < text.size(); ++i)
	{
		const u8 c = u8(text[i]);
		switch (c)
		{
		case '"':
			quoted += "\\\"";
			break;
		case '\\':
			quoted += "\\\\";
			break;
		case '\n':
			quoted += "\\n";
			break;
		case '\r':
			quoted += "\\r";
			break;
		case '\t':
			quoted += "\\t";
			break;
		default:
			// Bytes from 0x80 up pass through unchanged, so UTF-8 text stays as it was. A control
			// byte, 0x7F or '<' becomes a two-digit hex escape, so '<' is written as \x3C.
			if (c < 0x20 || c == 0x7F || c == '<')
			{
				c8 escape[8];
				std::snprintf(escape, sizeof(escape), "\\x%02X", unsigned(c));
				quoted += escape;
			}
			else
				quoted.append(c8(c));
		}
	}
	quoted += "\"";
	return quoted;
}

core::stringc scriptNumber(f32 value)
{
	if (std::isnan(value))
		return "NaN";
	if (std::isinf(value))
		return value > 0 ? "Infinity" : "-Infinity";
	c8 number[64];
	std::snprintf(number, sizeof(number), "%0.6f", double(value));
	return number;
}

namespace
{

// atStart is true at the beginning and after each dot, where a part must begin with a letter, '_'
// or '$'. So "", ".a", "a..b", "a." and "game.2d" are rejected, and "game.Door2" is accepted.
bool isScriptClassName(const core::stringc& name)
{
	bool atStart = true;
	for (u32 i = 0; i < name.size(); ++i)
	{
		const c8 c = name[i];
		const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
		const bool digit = c >= '0' && c <= '9';
		if (c == '.' && !atStart)
			atStart = true;
		else if (letter || (digit && !atStart))
			atStart = false;
		else
			return false;
	}
	return !atStart;
}

} // end anonymous namespace

bool acceptScriptClassName(IScriptEngine* engine, const core::stringc& name, const c8* owner)
{
	if (isScriptClassName(name))
		return true;
	const core::stringc line = core::stringc(owner) + ": \"" + name + "\" is not a script class name";
	// The rejection is logged only when the engine has a device; the name is refused either way.
	if (engine->getDevice())
		engine->getDevice()->getLogger()->log(line.c_str(), ELL_ERROR);
	return false;
}
