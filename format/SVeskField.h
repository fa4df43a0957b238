#ifndef HX_S_VESK_FIELD_H
#define HX_S_VESK_FIELD_H

#include <irrTypes.h>

//! What a field list says about one stored field besides its member: how it is named, the
//! editor property it is shown as, the choices of an enumeration, and the word a format word
//! writes.
struct SVeskField
{
	SVeskField(const irr::c8* name, const irr::c8* attribute, const irr::c8* const* literals = 0, irr::s32 written = 0)
		: Name(name), Attribute(attribute), Literals(literals), Written(written), ShownAt(-1), Shown(true), NameOf(0),
		  ValueOf(0)
	{
	}

	//! The field's place among the record's properties, where that is not its place in the
	//! stored order (the editor shows them so).
	SVeskField& shownAt(irr::s32 place)
	{
		ShownAt = place;
		return *this;
	}

	//! Whether the record shows the property now (some are shown only in some modes); a
	//! property that is not shown is still taken back.
	SVeskField& shownWhen(bool shown)
	{
		Shown = shown;
		return *this;
	}

	//! An enumeration whose stored values are not the places of its texts: nameOf gives the
	//! text of a value, valueOf the value of a text.
	SVeskField& namedBy(const irr::c8* (*nameOf)(irr::s32), irr::s32 (*valueOf)(const irr::c8*))
	{
		NameOf = nameOf;
		ValueOf = valueOf;
		return *this;
	}

	//! The field's name in descriptions of the record.
	const irr::c8* Name;
	//! The editor property, or null for a field that is stored but not shown.
	const irr::c8* Attribute;
	//! An enumeration's (or a flag choice's) property texts, ending with null.
	const irr::c8* const* Literals;
	//! What a format word or a reserved word writes.
	irr::s32 Written;
	//! -1: the place in the stored order.
	irr::s32 ShownAt;
	bool Shown;
	const irr::c8* (*NameOf)(irr::s32);
	irr::s32 (*ValueOf)(const irr::c8*);
};

#endif
