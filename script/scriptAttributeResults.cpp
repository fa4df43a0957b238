/*
 * Hands an attribute's value back to the script as the result of the native call in progress, with
 * the setter chosen by the attribute's type and false for types without one. The named variant
 * looks the attribute up by name, logs and answers false when it is missing, and drops the list in
 * every case, so it takes over the caller's reference.
 */
#include "script/scriptAttributeResults.h"

using namespace irr;

void returnScriptAttribute(IScriptEngine* engine, io::IAttributes* attributes, s32 index)
{
	switch (attributes->getAttributeType(index))
	{
	case io::EAT_INT:
		engine->setReturnValue(attributes->getAttributeAsInt(index));
		break;
	case io::EAT_FLOAT:
		engine->setReturnValue(attributes->getAttributeAsFloat(index));
		break;
	case io::EAT_STRING:
	case io::EAT_ENUM:
	case io::EAT_TEXTURE:
		engine->setReturnValue(attributes->getAttributeAsString(index).c_str());
		break;
	case io::EAT_BOOL:
		engine->setReturnValue(attributes->getAttributeAsBool(index));
		break;
	// Colours leave as vectors of their red, green and blue floats, and alpha is lost: opaque red
	// answers (1, 0, 0).
	case io::EAT_COLOR:
	case io::EAT_COLORF:
	{
		const video::SColorf colour = attributes->getAttributeAsColorf(index);
		engine->setReturnValue(core::vector3df(colour.r, colour.g, colour.b));
		break;
	}
	case io::EAT_VECTOR3D:
		engine->setReturnValue(attributes->getAttributeAsVector3d(index));
		break;
	default:
		engine->setReturnValue(false);
		break;
	}
}

void returnNamedScriptAttribute(IScriptEngine* engine, const CScriptArguments& arguments, io::IAttributes* attributes,
	const core::stringc& name)
{
	const s32 index = attributes->findAttribute(name.c_str());
	if (index < 0)
	{
		arguments.log("Property does not exist", name.c_str());
		engine->setReturnValue(false);
	}
	else
		returnScriptAttribute(engine, attributes, index);
	attributes->drop();
}
