#ifndef HX_EXTENSION_SCRIPT_TEXT_H
#define HX_EXTENSION_SCRIPT_TEXT_H

#include <irrString.h>

//! text as a script string literal in double quotes that reads back as exactly text: quotes,
//! backslashes, line ends and other control characters are escaped, and so is '<', so that no
//! value can end the literal or the element a script sits in.
irr::core::stringc quoteScriptString(const irr::core::stringc& text);

//! value as a script number: six decimals, NaN and infinities by their script names.
irr::core::stringc scriptNumber(irr::f32 value);

namespace irr
{
class IScriptEngine;
}

//! True when name is a dotted path of script identifiers ("Bobbing", "game.Door"), the only
//! class names that are put into generated script text; otherwise logs through engine's device
//! that owner cannot use it.
bool acceptScriptClassName(irr::IScriptEngine* engine, const irr::core::stringc& name, const irr::c8* owner);

#endif
