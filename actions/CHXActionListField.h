#ifndef HX_C_HX_ACTION_LIST_FIELD_H
#define HX_C_HX_ACTION_LIST_FIELD_H

#include "format/IVeskFieldHook.h"

class IHXActionHandler;

//! An action list held by a record: stored as a presence flag and the list record, copied as a
//! copy of the list, and never shown as a property (lists are edited as lists).
class CHXActionListField : public IVeskFieldHook
{
public:
	CHXActionListField() : List(0) {}
	~CHXActionListField();

	IHXActionHandler* get() const { return List; }
	//! Grabs the list (null for none).
	void set(IHXActionHandler* list);

	void writeField(CVeskSerializer* writer) const override;
	void readField(CVeskDeserializer* reader) override;
	void copyField(const IVeskFieldHook& other) override;
	void replaceSceneNodeId(irr::s32 oldId, irr::s32 newId) override;
	const irr::c8* getFieldKindName() const override { return "action list"; }

private:
	CHXActionListField(const CHXActionListField&);
	CHXActionListField& operator=(const CHXActionListField&);

	IHXActionHandler* List;
};

#endif
