/*
 * Turns an action's operand into a variable. For EHVT_VARIABLE it is the control interface's
 * variable of that name. Otherwise it is a new variable holding the text as a string.
 */
#include "actions/veskVariableOperand.h"

#include "actions/CVeskVariable.h"
#include "services/IHXControlInterface.h"

using namespace irr;

IHXVariable* getVariableOperand(IHXControlInterface* control, s32 valueType, const core::stringc& value)
{
	if (valueType == EHVT_VARIABLE)
		return control->getVariable(value.c_str(), false);
	// A new object, so the caller holds its only reference.
	CVeskVariable* constant = new CVeskVariable();
	constant->setValueAsString(value.c_str());
	return constant;
}
