#ifndef HX_C_HX_ACTION_STORE_LOAD_VARIABLE_H
#define HX_C_HX_ACTION_STORE_LOAD_VARIABLE_H

#include "actions/IHXAction.h"

#include <irrString.h>

//! Keeps a variable in the application's persistent store, or loads it from there.
class CHXActionStoreLoadVariable : public IHXAction
{
public:
	CHXActionStoreLoadVariable() : Load(true) {}

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void serializeAttributes(irr::io::IAttributes* out, irr::scene::ISceneManager* sceneManager) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::scene::ISceneManager* sceneManager) override;
	void replaceSceneNodeId(irr::s32 oldId, irr::s32 newId) override {}
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	irr::core::stringc VariableName;
	bool Load;
};

#endif
