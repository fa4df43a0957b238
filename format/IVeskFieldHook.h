#ifndef HX_I_VESK_FIELD_HOOK_H
#define HX_I_VESK_FIELD_HOOK_H

#include <irrTypes.h>

class CVeskSerializer;
class CVeskDeserializer;

//! A stored field whose handling is the field's own (an action list): the field lists call it
//! where they would read, write or copy a plain value. It is no editor property.
class IVeskFieldHook
{
public:
	virtual void writeField(CVeskSerializer* writer) const = 0;
	virtual void readField(CVeskDeserializer* reader) = 0;
	//! Takes what other, a hook of the same class, holds; a copy never shares what it owns.
	virtual void copyField(const IVeskFieldHook& other) = 0;
	//! Stored references to node oldId refer to newId afterwards.
	virtual void replaceSceneNodeId(irr::s32 oldId, irr::s32 newId) = 0;
	//! The kind of field, for descriptions of the record.
	virtual const irr::c8* getFieldKindName() const = 0;

protected:
	~IVeskFieldHook() {}
};

#endif
