#ifndef HX_C_HX_ACTION_STORE_LOAD_VARIABLE_H
#define HX_C_HX_ACTION_STORE_LOAD_VARIABLE_H

#include "actions/CHXStoredFieldsAction.h"

#include <irrString.h>

//! Keeps a variable in the application's persistent store, or loads it from there.
class CHXActionStoreLoadVariable : public CHXStoredFieldsAction
{
public:
	CHXActionStoreLoadVariable() : Load(true) {}

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	irr::core::stringc VariableName;
	bool Load;
};

#endif
