#ifndef HX_C_HX_ACTION_SET_OR_CHANGE_A_VARIABLE_H
#define HX_C_HX_ACTION_SET_OR_CHANGE_A_VARIABLE_H

#include "actions/CHXStoredFieldsAction.h"

#include <irrString.h>

//! Sets a variable to a value or another variable, or does arithmetic on it. An unknown
//! variable is created.
class CHXActionSetOrChangeAVariable : public CHXStoredFieldsAction
{
public:
	enum E_OPERATION
	{
		EO_SET = 0,
		EO_ADD = 1,
		EO_SUBTRACT = 2,
		EO_DIVIDE = 3,
		EO_DIVIDE_INTEGER = 4,
		EO_MULTIPLY = 5,
		EO_MULTIPLY_INTEGER = 6
	};

	CHXActionSetOrChangeAVariable() : Operation(EO_SET), ValueType(0), Value("0") {}

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	irr::core::stringc VariableName;
	irr::s32 Operation;
	//! E_HX_VALUE_TYPE.
	irr::s32 ValueType;
	irr::core::stringc Value;
};

#endif
