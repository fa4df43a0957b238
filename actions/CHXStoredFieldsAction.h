#ifndef HX_C_HX_STORED_FIELDS_ACTION_H
#define HX_C_HX_STORED_FIELDS_ACTION_H

#include "actions/IHXAction.h"
#include "format/IVeskStoredFields.h"

//! An action whose payload, properties and node references all come from its field list.
class CHXStoredFieldsAction : public IHXAction, public IVeskStoredFields
{
public:
	void serializeAttributes(irr::io::IAttributes* out, irr::scene::ISceneManager* sceneManager) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::scene::ISceneManager* sceneManager) override;
	void replaceSceneNodeId(irr::s32 oldId, irr::s32 newId) override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

protected:
	//! copy, made by clone, takes every field of this action. Answers copy.
	IHXAction* copiedInto(CHXStoredFieldsAction* copy) const;
};

#endif
