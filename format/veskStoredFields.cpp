/*
 * Each public function here hands a record's visitStoredFields a visitor, which gets every field
 * as a kind and an untyped pointer and casts that pointer by kind: CFieldWriter and CFieldReader
 * move stored fields through the binary stream, CAttributeWriter and CAttributeReader through
 * named attributes, and the rest copy, renumber or describe fields. The binary stream holds no
 * names, so the reader takes values back in exactly the order and form the writer used. Copying
 * builds two collectors and pairs fields by position. The const functions reach the list through
 * walked.
 */
#include "format/veskStoredFields.h"

#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/IVeskFieldHook.h"
#include "format/SVeskNodeReference.h"
#include "services/EdrixServices.h"

#include <IAttributes.h>
#include <ITexture.h>

#include <algorithm>

using namespace irr;

namespace
{

// The list is one function for every use; only the visitors below change what they are given,
// so the const functions may walk a record's list.
IVeskStoredFields& walked(const IVeskStoredFields& record)
{
	// Only CAttributeWriter, CFieldCollector and CFieldDescriber are given a record through this
	// cast, and none of them writes through a field's pointer.
	return const_cast<IVeskStoredFields&>(record);
}

// Grabbing the new texture before dropping the old one keeps a texture alive when it is set to
// itself; either pointer may be null.
void holdTexture(video::ITexture*& held, video::ITexture* texture)
{
	if (texture)
		texture->grab();
	if (held)
		held->drop();
	held = texture;
}

// Counts the entries before the null that ends the list, so literals must be non-null and
// null-terminated.
s32 literalCount(const c8* const* literals)
{
	s32 count = 0;
	while (literals[count])
		++count;
	return count;
}

//! The choice among the scene names of the services' document, or plain text when there is no
//! document.
void serializeSceneName(io::IAttributes* out, const c8* name, const core::stringc& sceneName)
{
	// With no services, or a document with no first scene name, the name is kept as plain text.
	edrix::EdrixServices* services = getEdrixServices();
	if (!services || !services->getSceneName(0))
	{
		out->addString(name, sceneName.c_str());
		return;
	}
	// The names are copied into owned strings first, and their pointers taken only once this
	// vector stops growing, so no reallocation moves a string whose c_str is already listed.
	std::vector<core::stringc> names;
	for (s32 i = 0; services->getSceneName(i); ++i)
		names.push_back(services->getSceneName(i));
	std::vector<const c8*> literals;
	for (const core::stringc& sceneNameLiteral : names)
		literals.push_back(sceneNameLiteral.c_str());
	// addEnum takes a null-terminated list of literals.
	literals.push_back(0);
	out->addEnum(name, sceneName.c_str(), literals.data());
}

// Writes each stored field in list order; every case here must match CFieldReader's case of the
// same kind in form and order.
class CFieldWriter : public IVeskFieldVisitor
{
public:
	explicit CFieldWriter(CVeskSerializer* writer) : Writer(writer) {}

protected:
	void visit(const SVeskField& field, E_VESK_FIELD_KIND kind, void* value, bool stored) override
	{
		if (!stored)
			return;
		switch (kind)
		{
		case EVFK_INTEGER:
		case EVFK_ENUMERATION:
		case EVFK_CHOICE_OF_TWO:
		case EVFK_FLAG_WORD:
		case EVFK_NODE_ID:
			// These five kinds are all held as s32.
			Writer->writeInt(*static_cast<s32*>(value));
			break;
		case EVFK_FLAG:
		case EVFK_FLAG_CHOICE:
			Writer->writeBool(*static_cast<bool*>(value));
			break;
		case EVFK_NUMBER:
			Writer->writeFloat(*static_cast<f32*>(value));
			break;
		case EVFK_VECTOR:
			Writer->writeVector(*static_cast<core::vector3df*>(value));
			break;
		case EVFK_TEXT:
		case EVFK_SCENE_NAME:
			Writer->writeString(*static_cast<core::stringc*>(value));
			break;
		case EVFK_TEXTURE:
			Writer->writeTexture(*static_cast<video::ITexture**>(value));
			break;
		case EVFK_NODE_REFERENCE:
		{
			const SVeskNodeReference* reference = static_cast<SVeskNodeReference*>(value);
			// Id then flag, in the order CFieldReader reads them back.
			Writer->writeInt(reference->NodeId);
			Writer->writeBool(reference->UseCurrentNode);
			break;
		}
		case EVFK_FORMAT_WORD:
			// The current format's word is written whatever memory holds, and value may be null.
			Writer->writeInt(field.Written);
			// What is in memory now is what the current format writes; conditions later in the
			// list see that format.
			if (value)
				*static_cast<s32*>(value) = field.Written;
			break;
		case EVFK_HOOK:
			static_cast<IVeskFieldHook*>(value)->writeField(Writer);
			break;
		}
	}

private:
	CVeskSerializer* Writer;
};

// Mirrors CFieldWriter case by case; fields not stored keep their values.
class CFieldReader : public IVeskFieldVisitor
{
public:
	explicit CFieldReader(CVeskDeserializer* reader) : Reader(reader) {}

protected:
	void visit(const SVeskField& field, E_VESK_FIELD_KIND kind, void* value, bool stored) override
	{
		if (!stored)
			return;
		switch (kind)
		{
		case EVFK_INTEGER:
		case EVFK_ENUMERATION:
		case EVFK_CHOICE_OF_TWO:
		case EVFK_FLAG_WORD:
		case EVFK_NODE_ID:
			*static_cast<s32*>(value) = Reader->readInt();
			break;
		case EVFK_FLAG:
		case EVFK_FLAG_CHOICE:
			*static_cast<bool*>(value) = Reader->readBool();
			break;
		case EVFK_NUMBER:
			*static_cast<f32*>(value) = Reader->readFloat();
			break;
		case EVFK_VECTOR:
			*static_cast<core::vector3df*>(value) = Reader->readVector();
			break;
		case EVFK_TEXT:
		case EVFK_SCENE_NAME:
			Reader->readString(*static_cast<core::stringc*>(value));
			break;
		case EVFK_TEXTURE:
			// The texture read is grabbed and the one held before is dropped.
			holdTexture(*static_cast<video::ITexture**>(value), Reader->readTexture());
			break;
		case EVFK_NODE_REFERENCE:
		{
			SVeskNodeReference* reference = static_cast<SVeskNodeReference*>(value);
			reference->NodeId = Reader->readInt();
			reference->UseCurrentNode = Reader->readBool();
			break;
		}
		case EVFK_FORMAT_WORD:
		{
			// The word is read even when value is null, so the fields after it still read from
			// their own place in the stream.
			const s32 word = Reader->readInt();
			if (value)
				*static_cast<s32*>(value) = word;
			break;
		}
		case EVFK_HOOK:
			static_cast<IVeskFieldHook*>(value)->readField(Reader);
			break;
		}
	}

private:
	CVeskDeserializer* Reader;
};

//! One property as the record lists it, waiting for its place among the properties.
struct SListedProperty
{
	SVeskField Field;
	E_VESK_FIELD_KIND Kind;
	void* Value;
	s32 Place;
};

// Gathers the shown fields while the record is walked and adds them afterwards, so a field's
// ShownAt can move it. For fields A and B without ShownAt and C with ShownAt 0, places are 0, 1
// and 0, and the stable sort gives A, C, B.
class CAttributeWriter : public IVeskFieldVisitor
{
public:
	CAttributeWriter(io::IAttributes* out, scene::ISceneManager* sceneManager) : Out(out), SceneManager(sceneManager) {}

	//! Adds the listed properties in their places.
	void addProperties()
	{
		std::stable_sort(Listed.begin(), Listed.end(),
			[](const SListedProperty& a, const SListedProperty& b) { return a.Place < b.Place; });
		for (const SListedProperty& property : Listed)
			addProperty(property.Field, property.Kind, property.Value);
	}

protected:
	void visit(const SVeskField& field, E_VESK_FIELD_KIND kind, void* value, bool stored) override
	{
		// Visited counts every field, shown or not, so a default place is the field's index in the
		// whole list.
		const s32 place = field.ShownAt >= 0 ? field.ShownAt : s32(Visited);
		++Visited;
		if (field.Attribute && field.Shown)
			Listed.push_back(SListedProperty{ field, kind, value, place });
	}

private:
	void addProperty(const SVeskField& field, E_VESK_FIELD_KIND kind, void* value)
	{
		const c8* name = field.Attribute;
		switch (kind)
		{
		case EVFK_INTEGER:
			Out->addInt(name, *static_cast<s32*>(value));
			break;
		case EVFK_ENUMERATION:
		{
			const s32 chosen = *static_cast<s32*>(value);
			// A NameOf function names the value itself; otherwise the value indexes Literals
			// directly.
			if (field.NameOf)
			{
				Out->addEnum(name, field.NameOf(chosen), field.Literals);
				break;
			}
			// A value outside the literals is shown with an empty name.
			const bool known = chosen >= 0 && chosen < literalCount(field.Literals);
			Out->addEnum(name, known ? field.Literals[chosen] : "", field.Literals);
			break;
		}
		case EVFK_CHOICE_OF_TWO:
			// Any value other than 1 shows as the first literal.
			Out->addEnum(name, *static_cast<s32*>(value) == 1 ? 1 : 0, field.Literals);
			break;
		case EVFK_FLAG_WORD:
			// Only the lowest bit of the word is shown.
			Out->addBool(name, (*static_cast<s32*>(value) & 1) != 0);
			break;
		case EVFK_FLAG:
			Out->addBool(name, *static_cast<bool*>(value));
			break;
		case EVFK_FLAG_CHOICE:
			// True is the first literal and false the second; CAttributeReader maps back with ==
			// 0.
			Out->addEnum(name, field.Literals[*static_cast<bool*>(value) ? 0 : 1], field.Literals);
			break;
		case EVFK_NUMBER:
			Out->addFloat(name, *static_cast<f32*>(value));
			break;
		case EVFK_VECTOR:
			Out->addVector3d(name, *static_cast<core::vector3df*>(value));
			break;
		case EVFK_TEXT:
			Out->addString(name, static_cast<core::stringc*>(value)->c_str());
			break;
		case EVFK_SCENE_NAME:
			serializeSceneName(Out, name, *static_cast<core::stringc*>(value));
			break;
		case EVFK_TEXTURE:
			Out->addTexture(name, *static_cast<video::ITexture**>(value));
			break;
		case EVFK_NODE_ID:
		{
			SVeskNodeReference reference;
			reference.NodeId = *static_cast<s32*>(value);
			reference.serializeAttribute(Out, name, SceneManager);
			break;
		}
		case EVFK_NODE_REFERENCE:
			static_cast<SVeskNodeReference*>(value)->serializeAttribute(Out, name, SceneManager);
			break;
		case EVFK_FORMAT_WORD:
		case EVFK_HOOK:
			break;
		}
	}

	io::IAttributes* Out;
	scene::ISceneManager* SceneManager;
	std::vector<SListedProperty> Listed;
	u32 Visited = 0;
};

class CAttributeReader : public IVeskFieldVisitor
{
public:
	CAttributeReader(io::IAttributes* in, scene::ISceneManager* sceneManager) : In(in), SceneManager(sceneManager) {}

protected:
	// Sets only fields that have an attribute name present in the input, whether stored or not;
	// the others keep their values.
	void visit(const SVeskField& field, E_VESK_FIELD_KIND kind, void* value, bool stored) override
	{
		const c8* name = field.Attribute;
		if (!name || !In->existsAttribute(name))
			return;
		switch (kind)
		{
		case EVFK_INTEGER:
			*static_cast<s32*>(value) = In->getAttributeAsInt(name);
			break;
		case EVFK_ENUMERATION:
			*static_cast<s32*>(value) =
				field.ValueOf ? field.ValueOf(In->getAttributeAsEnumeration(name)) : In->getAttributeAsEnumeration(name, field.Literals);
			break;
		case EVFK_CHOICE_OF_TWO:
			*static_cast<s32*>(value) = In->getAttributeAsEnumeration(name, field.Literals) == 1 ? 1 : 0;
			break;
		case EVFK_FLAG_WORD:
			*static_cast<s32*>(value) = In->getAttributeAsBool(name) ? 1 : 0;
			break;
		case EVFK_FLAG:
			*static_cast<bool*>(value) = In->getAttributeAsBool(name);
			break;
		case EVFK_FLAG_CHOICE:
			*static_cast<bool*>(value) = In->getAttributeAsEnumeration(name, field.Literals) == 0;
			break;
		case EVFK_NUMBER:
			*static_cast<f32*>(value) = In->getAttributeAsFloat(name);
			break;
		case EVFK_VECTOR:
			*static_cast<core::vector3df*>(value) = In->getAttributeAsVector3d(name);
			break;
		case EVFK_TEXT:
		case EVFK_SCENE_NAME:
			*static_cast<core::stringc*>(value) = In->getAttributeAsString(name);
			break;
		case EVFK_TEXTURE:
			holdTexture(*static_cast<video::ITexture**>(value), In->getAttributeAsTexture(name));
			break;
		case EVFK_NODE_ID:
		{
			// Seeded with the current id, so the reference starts from it; the result is kept only
			// when it names a node rather than the current one.
			SVeskNodeReference reference;
			reference.NodeId = *static_cast<s32*>(value);
			reference.deserializeAttribute(In, name, SceneManager);
			// A bare node id always names its node; the current node is no choice here.
			if (!reference.UseCurrentNode)
				*static_cast<s32*>(value) = reference.NodeId;
			break;
		}
		case EVFK_NODE_REFERENCE:
			static_cast<SVeskNodeReference*>(value)->deserializeAttribute(In, name, SceneManager);
			break;
		case EVFK_FORMAT_WORD:
		case EVFK_HOOK:
			break;
		}
	}

private:
	io::IAttributes* In;
	scene::ISceneManager* SceneManager;
};

struct SVisitedField
{
	E_VESK_FIELD_KIND Kind;
	void* Value;
};

// Fields with a null pointer are left out, so positions in Fields count only fields with values.
class CFieldCollector : public IVeskFieldVisitor
{
public:
	std::vector<SVisitedField> Fields;

protected:
	void visit(const SVeskField& field, E_VESK_FIELD_KIND kind, void* value, bool stored) override
	{
		if (value)
			Fields.push_back(SVisitedField{ kind, value });
	}
};

// Dispatches on from's kind; the caller pairs only fields of equal kind.
void copyField(const SVisitedField& from, const SVisitedField& to)
{
	switch (from.Kind)
	{
	case EVFK_INTEGER:
	case EVFK_ENUMERATION:
	case EVFK_CHOICE_OF_TWO:
	case EVFK_FLAG_WORD:
	case EVFK_NODE_ID:
	case EVFK_FORMAT_WORD:
		*static_cast<s32*>(to.Value) = *static_cast<const s32*>(from.Value);
		break;
	case EVFK_FLAG:
	case EVFK_FLAG_CHOICE:
		*static_cast<bool*>(to.Value) = *static_cast<const bool*>(from.Value);
		break;
	case EVFK_NUMBER:
		*static_cast<f32*>(to.Value) = *static_cast<const f32*>(from.Value);
		break;
	case EVFK_VECTOR:
		*static_cast<core::vector3df*>(to.Value) = *static_cast<const core::vector3df*>(from.Value);
		break;
	case EVFK_TEXT:
	case EVFK_SCENE_NAME:
		*static_cast<core::stringc*>(to.Value) = *static_cast<const core::stringc*>(from.Value);
		break;
	case EVFK_TEXTURE:
		holdTexture(*static_cast<video::ITexture**>(to.Value), *static_cast<video::ITexture* const*>(from.Value));
		break;
	case EVFK_NODE_REFERENCE:
		*static_cast<SVeskNodeReference*>(to.Value) = *static_cast<const SVeskNodeReference*>(from.Value);
		break;
	case EVFK_HOOK:
		static_cast<IVeskFieldHook*>(to.Value)->copyField(*static_cast<const IVeskFieldHook*>(from.Value));
		break;
	}
}

// Renumbers bare node ids equal to OldId and passes the change on to references and hooks, which
// keep their own rules.
class CNodeIdReplacer : public IVeskFieldVisitor
{
public:
	CNodeIdReplacer(s32 oldId, s32 newId) : OldId(oldId), NewId(newId) {}

protected:
	void visit(const SVeskField& field, E_VESK_FIELD_KIND kind, void* value, bool stored) override
	{
		if (kind == EVFK_NODE_ID && *static_cast<s32*>(value) == OldId)
			*static_cast<s32*>(value) = NewId;
		else if (kind == EVFK_NODE_REFERENCE)
			static_cast<SVeskNodeReference*>(value)->replaceSceneNodeId(OldId, NewId);
		else if (kind == EVFK_HOOK)
			static_cast<IVeskFieldHook*>(value)->replaceSceneNodeId(OldId, NewId);
	}

private:
	s32 OldId;
	s32 NewId;
};

// Indexed by the kind, so the entries follow the order of E_VESK_FIELD_KIND; hooks name their kind
// themselves.
const c8* const KIND_NAMES[] = { "integer", "enumeration", "choice of two", "flag word", "bool", "bool choice", "float", "vector", "text", "scene name",
	"texture", "node id", "node reference", "format word" };

class CFieldDescriber : public IVeskFieldVisitor
{
public:
	std::vector<SVeskFieldDescription> Fields;

protected:
	void visit(const SVeskField& field, E_VESK_FIELD_KIND kind, void* value, bool stored) override
	{
		const c8* kindName = kind == EVFK_HOOK ? static_cast<IVeskFieldHook*>(value)->getFieldKindName() : KIND_NAMES[kind];
		Fields.push_back(SVeskFieldDescription{ field.Name, kindName, field.Attribute, stored });
	}
};

} // end anonymous namespace

void writeStoredFields(IVeskStoredFields& record, CVeskSerializer* writer)
{
	CFieldWriter visitor(writer);
	record.visitStoredFields(visitor);
}

void readStoredFields(IVeskStoredFields& record, CVeskDeserializer* reader)
{
	CFieldReader visitor(reader);
	record.visitStoredFields(visitor);
}

// The properties are added only after the whole list is walked, when every place is known.
void serializeStoredFieldAttributes(const IVeskStoredFields& record, io::IAttributes* out, scene::ISceneManager* sceneManager)
{
	CAttributeWriter visitor(out, sceneManager);
	walked(record).visitStoredFields(visitor);
	visitor.addProperties();
}

void deserializeStoredFieldAttributes(IVeskStoredFields& record, io::IAttributes* in, scene::ISceneManager* sceneManager)
{
	CAttributeReader visitor(in, sceneManager);
	record.visitStoredFields(visitor);
}

// Fields are paired by position among those with values; a pair of unequal kinds is skipped, and
// fields past the shorter list are left as they are.
void copyStoredFields(const IVeskStoredFields& original, IVeskStoredFields& copy)
{
	CFieldCollector from;
	walked(original).visitStoredFields(from);
	CFieldCollector to;
	copy.visitStoredFields(to);
	// Records of one class list the same fields; a condition never leaves a field out here.
	for (size_t i = 0; i < from.Fields.size() && i < to.Fields.size(); ++i)
		if (from.Fields[i].Kind == to.Fields[i].Kind)
			copyField(from.Fields[i], to.Fields[i]);
}

void replaceStoredSceneNodeIds(IVeskStoredFields& record, s32 oldId, s32 newId)
{
	CNodeIdReplacer visitor(oldId, newId);
	record.visitStoredFields(visitor);
}

// One description per visited field, in list order, with whether it is stored.
std::vector<SVeskFieldDescription> describeStoredFields(const IVeskStoredFields& record)
{
	CFieldDescriber visitor;
	walked(record).visitStoredFields(visitor);
	return visitor.Fields;
}
