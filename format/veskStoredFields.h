#ifndef HX_VESK_STORED_FIELDS_H
#define HX_VESK_STORED_FIELDS_H

#include "format/IVeskFieldVisitor.h"
#include "format/IVeskStoredFields.h"

#include <vector>

class CVeskSerializer;
class CVeskDeserializer;

namespace irr
{
namespace io
{
class IAttributes;
}
namespace scene
{
class ISceneManager;
}
}

// What a record's field list gives: each of these walks the list once. Functions that only
// look take the record as const; the list itself is one non-const function for all uses.

void writeStoredFields(IVeskStoredFields& record, CVeskSerializer* writer);
//! Reads the fields in stored order; the reader's checks stop a damaged record at its end.
void readStoredFields(IVeskStoredFields& record, CVeskDeserializer* reader);
//! The fields that have an attribute name, as editor properties; node names are looked up
//! in sceneManager (may be null: no node has a name then).
void serializeStoredFieldAttributes(const IVeskStoredFields& record, irr::io::IAttributes* out,
	irr::scene::ISceneManager* sceneManager);
//! Takes the properties in; a field whose property is missing keeps its value.
void deserializeStoredFieldAttributes(IVeskStoredFields& record, irr::io::IAttributes* in,
	irr::scene::ISceneManager* sceneManager);
//! Gives copy, a record of the same class, every field of original.
void copyStoredFields(const IVeskStoredFields& original, IVeskStoredFields& copy);
//! Node ids oldId in node id and node reference fields, and in hooks, become newId.
void replaceStoredSceneNodeIds(IVeskStoredFields& record, irr::s32 oldId, irr::s32 newId);

//! One field as descriptions of a record show it.
struct SVeskFieldDescription
{
	const irr::c8* Name;
	const irr::c8* KindName;
	//! Null for a field that is no property.
	const irr::c8* Attribute;
	//! Whether the record's bytes hold the field, as the record is now.
	bool Stored;
};

//! The record's fields in stored order.
std::vector<SVeskFieldDescription> describeStoredFields(const IVeskStoredFields& record);

#endif
