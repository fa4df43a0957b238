#ifndef HX_C_HX_ACTION_IF_H
#define HX_C_HX_ACTION_IF_H

#include "actions/CHXActionListField.h"
#include "actions/CHXStoredFieldsAction.h"

#include <irrString.h>

class IHXActionHandler;

//! Compares a variable with a value or another variable and runs one of its two lists.
class CHXActionIf : public CHXStoredFieldsAction
{
public:
	enum E_CONDITION
	{
		EC_EQUAL = 0,
		EC_NOT_EQUAL = 1,
		EC_BIGGER = 2,
		EC_SMALLER = 3
	};
	//! Bit of the stored format: an else list is stored.
	enum { FORMAT_WITH_ELSE = 1 };

	CHXActionIf() : Condition(EC_EQUAL), ValueType(0), Value("1"), Format(FORMAT_WITH_ELSE) {}

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	//! Both grab the list (null for none).
	void setThenActions(IHXActionHandler* actions) { ThenActions.set(actions); }
	void setElseActions(IHXActionHandler* actions) { ElseActions.set(actions); }
	IHXActionHandler* getThenActions() const { return ThenActions.get(); }
	IHXActionHandler* getElseActions() const { return ElseActions.get(); }

	irr::core::stringc VariableName;
	irr::s32 Condition;
	//! E_HX_VALUE_TYPE.
	irr::s32 ValueType;
	irr::core::stringc Value;

private:
	//! The comparison; false, and nothing compared, when the named second variable is missing.
	bool evaluate(bool& result) const;

	CHXActionListField ThenActions;
	CHXActionListField ElseActions;
	//! The format word of the record read, which says whether it stores an else list.
	irr::s32 Format;
};

#endif
