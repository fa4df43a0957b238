#ifndef HX_SCRIPT_ATTRIBUTE_RESULTS_H
#define HX_SCRIPT_ATTRIBUTE_RESULTS_H

#include "script/CScriptArguments.h"
#include "script/IScriptEngine.h"

#include <IAttributes.h>

//! Answers the attribute at index as scripts see node and material properties: numbers,
//! texts (enumerations and textures by name), booleans, and colours (channels 0 to 1) and
//! vectors as vector3d; false for any other type.
void returnScriptAttribute(irr::IScriptEngine* engine, irr::io::IAttributes* attributes, irr::s32 index);

//! Answers the attribute of that name as above; false, with "Property does not exist" logged
//! through arguments, when there is none. Drops attributes.
void returnNamedScriptAttribute(irr::IScriptEngine* engine, const CScriptArguments& arguments,
	irr::io::IAttributes* attributes, const irr::core::stringc& name);

#endif
