#ifndef HX_VESK_OPTIONAL_ATTRIBUTES_H
#define HX_VESK_OPTIONAL_ATTRIBUTES_H

#include <IAttributes.h>

//! Reads the attribute called name into value when the list has one; otherwise value keeps
//! what it held. For attribute readers that take only what they are given.
inline void readOptionalAttribute(irr::io::IAttributes* in, const irr::c8* name, irr::s32& value)
{
	if (in->existsAttribute(name))
		value = in->getAttributeAsInt(name);
}

inline void readOptionalAttribute(irr::io::IAttributes* in, const irr::c8* name, irr::f32& value)
{
	if (in->existsAttribute(name))
		value = in->getAttributeAsFloat(name);
}

inline void readOptionalAttribute(irr::io::IAttributes* in, const irr::c8* name, bool& value)
{
	if (in->existsAttribute(name))
		value = in->getAttributeAsBool(name);
}

inline void readOptionalAttribute(irr::io::IAttributes* in, const irr::c8* name, irr::video::SColor& value)
{
	if (in->existsAttribute(name))
		value = in->getAttributeAsColor(name);
}

inline void readOptionalAttribute(irr::io::IAttributes* in, const irr::c8* name, irr::core::vector3df& value)
{
	if (in->existsAttribute(name))
		value = in->getAttributeAsVector3d(name);
}

#endif
