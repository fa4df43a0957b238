/*
 * Looks up the named variable through the control interface, creating it when missing, and builds
 * the operand from Value and ValueType with getVariableOperand. apply then changes the target, and
 * the control interface is told about the change. Both variables come back referenced and are
 * dropped at the end.
 */
#include "actions/CHXActionSetOrChangeAVariable.h"

#include "actions/CVeskVariable.h"
#include "actions/IHXVariable.h"
#include "actions/veskActionServices.h"
#include "actions/veskVariableOperand.h"
#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"
#include "services/IHXControlInterface.h"

using namespace irr;

namespace
{

// Listed in E_OPERATION order, so an enumeration index is the operation code; the null entry ends
// the list.
const c8* const OPERATION_NAMES[] = { "Set (=)", "Add (+)", "Substract (-)", "Divide (/)", "Divide integer ((int)/)",
	"Multiply (*)", "Multiply integer ((int)*)", 0 };
const c8* const VALUE_TYPE_NAMES[] = { "Value", "Variable", 0 };

// Both values are read as floats first, so arithmetic on ints goes through f32; EO_SET instead
// copies the source's kind and value. Example: EO_DIVIDE_INTEGER with 7 and 2 gives
// truncateToInt(3.5) = 3; a zero source makes both divides give 0. Unknown codes leave the target
// unchanged.
void apply(s32 operation, IHXVariable* target, IHXVariable* source)
{
	const f32 t = target->getValueAsFloat();
	const f32 s = source->getValueAsFloat();
	switch (operation)
	{
	case CHXActionSetOrChangeAVariable::EO_SET:
		target->setValue(source);
		break;
	case CHXActionSetOrChangeAVariable::EO_ADD:
		target->setValueAsFloat(t + s);
		break;
	case CHXActionSetOrChangeAVariable::EO_SUBTRACT:
		target->setValueAsFloat(t - s);
		break;
	case CHXActionSetOrChangeAVariable::EO_DIVIDE:
		target->setValueAsFloat(s == 0.f ? 0.f : t / s);
		break;
	case CHXActionSetOrChangeAVariable::EO_DIVIDE_INTEGER:
		target->setValueAsInt(s == 0.f ? 0 : CVeskVariable::truncateToInt(t / s));
		break;
	case CHXActionSetOrChangeAVariable::EO_MULTIPLY:
		target->setValueAsFloat(t * s);
		break;
	case CHXActionSetOrChangeAVariable::EO_MULTIPLY_INTEGER:
		target->setValueAsInt(CVeskVariable::truncateToInt(t * s));
		break;
	default:
		break;
	}
}

} // end anonymous namespace

s32 CHXActionSetOrChangeAVariable::getType() const
{
	return EHAT_SET_OR_CHANGE_A_VARIABLE;
}

IHXAction* CHXActionSetOrChangeAVariable::clone() const
{
	return copiedInto(new CHXActionSetOrChangeAVariable());
}

void CHXActionSetOrChangeAVariable::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager)
		return;
	IHXControlInterface* control = getActionControlInterface();
	if (!control || VariableName.size() == 0)
		return;
	IHXVariable* target = control->getVariable(VariableName.c_str(), true);
	if (!target)
		return;
	IHXVariable* source = getVariableOperand(control, ValueType, Value);
	// Without an operand nothing is applied and no change is reported, but the target is still
	// dropped.
	if (source)
	{
		apply(Operation, target, source);
		control->variableChanged(target);
		source->drop();
	}
	target->drop();
}

void CHXActionSetOrChangeAVariable::visitStoredFields(IVeskFieldVisitor& fields)
{
	fields.reserved("Reserved");
	fields.text(SVeskField("VariableName", "VariableName"), VariableName);
	fields.enumeration(SVeskField("Operation", "Operation", OPERATION_NAMES), Operation);
	fields.enumeration(SVeskField("ValueType", "ValueType", VALUE_TYPE_NAMES), ValueType);
	fields.text(SVeskField("Value", "Value"), Value);
}
