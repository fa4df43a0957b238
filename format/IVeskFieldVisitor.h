#ifndef HX_I_VESK_FIELD_VISITOR_H
#define HX_I_VESK_FIELD_VISITOR_H

#include "format/SVeskField.h"

#include <irrString.h>
#include <vector3d.h>

class IVeskFieldHook;
struct SVeskNodeReference;

namespace irr
{
namespace video
{
class ITexture;
}
}

//! How a field is stored, shown as a property and copied.
enum E_VESK_FIELD_KIND
{
	//! An i32, shown as an integer.
	EVFK_INTEGER = 0,
	//! An i32, shown as a choice among the field's literals.
	EVFK_ENUMERATION,
	//! An i32 that is 1 or not, shown as a choice between the field's two literals (the
	//! second for 1); taken back as 1 or 0.
	EVFK_CHOICE_OF_TWO,
	//! An i32 whose bit 0 is shown as a bool; taken back as 1 or 0.
	EVFK_FLAG_WORD,
	//! A bool, shown as a bool.
	EVFK_FLAG,
	//! A bool, shown as a choice between the field's two literals, the first for true.
	EVFK_FLAG_CHOICE,
	//! An f32.
	EVFK_NUMBER,
	EVFK_VECTOR,
	EVFK_TEXT,
	//! Text, shown as a choice among the names of the document's scenes.
	EVFK_SCENE_NAME,
	//! A texture by name; the member holds a reference.
	EVFK_TEXTURE,
	//! An i32 node id, shown as the node's name; rewritten when nodes are copied.
	EVFK_NODE_ID,
	//! A node id and whether the current node is meant (SVeskNodeReference).
	EVFK_NODE_REFERENCE,
	//! An i32 whose written value is the field's: a reserved word (no member), or a format
	//! word (the member holds what was read, and what was written last).
	EVFK_FORMAT_WORD,
	//! A field that handles itself (IVeskFieldHook).
	EVFK_HOOK
};

//! Walks a record's field list. A record names each stored field once, in stored order, through
//! these calls; every use of the list (reading, writing, properties, copying, descriptions) is
//! a visitor. stored says whether the field is in the bytes of the record as it is now: a
//! condition on fields visited before, which are read by then. Every field is a property (when
//! it has an attribute name) and is copied whether stored or not.
class IVeskFieldVisitor
{
public:
	void integer(const SVeskField& field, irr::s32& value, bool stored = true) { visit(field, EVFK_INTEGER, &value, stored); }
	void enumeration(const SVeskField& field, irr::s32& value, bool stored = true) { visit(field, EVFK_ENUMERATION, &value, stored); }
	void choiceOfTwo(const SVeskField& field, irr::s32& value, bool stored = true) { visit(field, EVFK_CHOICE_OF_TWO, &value, stored); }
	void flagWord(const SVeskField& field, irr::s32& value, bool stored = true) { visit(field, EVFK_FLAG_WORD, &value, stored); }
	void flag(const SVeskField& field, bool& value, bool stored = true) { visit(field, EVFK_FLAG, &value, stored); }
	void flagChoice(const SVeskField& field, bool& value, bool stored = true) { visit(field, EVFK_FLAG_CHOICE, &value, stored); }
	void number(const SVeskField& field, irr::f32& value, bool stored = true) { visit(field, EVFK_NUMBER, &value, stored); }
	void vector(const SVeskField& field, irr::core::vector3df& value, bool stored = true) { visit(field, EVFK_VECTOR, &value, stored); }
	void text(const SVeskField& field, irr::core::stringc& value, bool stored = true) { visit(field, EVFK_TEXT, &value, stored); }
	void sceneName(const SVeskField& field, irr::core::stringc& value, bool stored = true) { visit(field, EVFK_SCENE_NAME, &value, stored); }
	void texture(const SVeskField& field, irr::video::ITexture*& value, bool stored = true) { visit(field, EVFK_TEXTURE, &value, stored); }
	void nodeId(const SVeskField& field, irr::s32& value, bool stored = true) { visit(field, EVFK_NODE_ID, &value, stored); }
	void nodeReference(const SVeskField& field, SVeskNodeReference& value, bool stored = true) { visit(field, EVFK_NODE_REFERENCE, &value, stored); }
	//! A word that writes field.Written and is read and dropped.
	void reserved(const irr::c8* name, irr::s32 written = 0) { visit(SVeskField(name, 0, 0, written), EVFK_FORMAT_WORD, 0, true); }
	//! A word that writes field.Written and keeps what was read in value, for later conditions.
	void formatWord(const SVeskField& field, irr::s32& value) { visit(field, EVFK_FORMAT_WORD, &value, true); }
	void hook(const SVeskField& field, IVeskFieldHook& value, bool stored = true) { visit(field, EVFK_HOOK, &value, stored); }

protected:
	~IVeskFieldVisitor() {}

	//! value points to the member of the kind's type (null for a reserved word).
	virtual void visit(const SVeskField& field, E_VESK_FIELD_KIND kind, void* value, bool stored) = 0;
};

#endif
