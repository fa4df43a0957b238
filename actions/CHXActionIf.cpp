/*
 * Carries out the if action. evaluate fetches the named variable and the second operand through
 * the action control interface, and compare applies Condition to the two. execute then runs the
 * then list or the else list with the same current node and scene manager. No list runs when the
 * interface, the name or either variable is missing. evaluate drops both variables once the
 * comparison is done.
 */
#include "actions/CHXActionIf.h"

#include "actions/CHXActionHandler.h"
#include "actions/IHXVariable.h"
#include "actions/veskActionServices.h"
#include "actions/veskVariableOperand.h"
#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"
#include "services/IHXControlInterface.h"

#include <cmath>

using namespace irr;

namespace
{

// Display names indexed by Condition and ValueType; their order must follow the enums, and null
// ends each list.
const c8* const CONDITION_NAMES[] = { "Is equal to (=)", "Is not equal to (<>)", "Is bigger than (>)",
	"Is smaller than (<)", 0 };
const c8* const VALUE_TYPE_NAMES[] = { "Value", "Variable", 0 };

bool compare(s32 condition, IHXVariable* a, IHXVariable* b)
{
	switch (condition)
	{
	case CHXActionIf::EC_EQUAL:
	case CHXActionIf::EC_NOT_EQUAL:
	{
		bool equal;
		// Text is compared exactly only when both sides are strings. Otherwise both sides are read
		// as floats and count as equal within 0.000001, so 0.1 and 0.1000005 are equal.
		if (a->isString() && b->isString())
			equal = core::stringc(a->getValueAsString()) == b->getValueAsString();
		else
			equal = std::fabs(b->getValueAsFloat() - a->getValueAsFloat()) <= 0.000001f;
		return condition == CHXActionIf::EC_EQUAL ? equal : !equal;
	}
	// Ordering always compares the float values, even when both sides are strings.
	case CHXActionIf::EC_BIGGER:
		return a->getValueAsFloat() > b->getValueAsFloat();
	case CHXActionIf::EC_SMALLER:
		return a->getValueAsFloat() < b->getValueAsFloat();
	// An unknown Condition yields false, so the else list runs.
	default:
		return false;
	}
}

} // end anonymous namespace

s32 CHXActionIf::getType() const
{
	return EHAT_IF;
}

IHXAction* CHXActionIf::clone() const
{
	return copiedInto(new CHXActionIf());
}

bool CHXActionIf::evaluate(bool& result) const
{
	IHXControlInterface* control = getActionControlInterface();
	if (!control || VariableName.size() == 0)
		return false;
	IHXVariable* a = control->getVariable(VariableName.c_str(), true);
	if (!a)
		return false;
	// Built from ValueType and Value; when it is null, result is left untouched and evaluate
	// reports failure.
	IHXVariable* b = getVariableOperand(control, ValueType, Value);
	if (b)
	{
		result = compare(Condition, a, b);
		b->drop();
	}
	a->drop();
	// True only when a comparison actually took place.
	return b != 0;
}

void CHXActionIf::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager)
		return;
	bool result = false;
	if (!evaluate(result))
		return;
	IHXActionHandler* actions = result ? ThenActions.get() : ElseActions.get();
	if (actions)
		actions->runActions(currentNode, sceneManager);
}

void CHXActionIf::visitStoredFields(IVeskFieldVisitor& fields)
{
	// The lists are edited as lists, not as properties.
	fields.formatWord(SVeskField("Format", 0, 0, FORMAT_WITH_ELSE), Format);
	fields.text(SVeskField("VariableName", "VariableName"), VariableName);
	fields.enumeration(SVeskField("Condition", "If", CONDITION_NAMES), Condition);
	fields.enumeration(SVeskField("ValueType", "ValueType", VALUE_TYPE_NAMES), ValueType);
	fields.text(SVeskField("Value", "Value"), Value);
	fields.hook(SVeskField("ThenActions", 0), ThenActions);
	fields.hook(SVeskField("ElseActions", 0), ElseActions, (Format & FORMAT_WITH_ELSE) != 0);
}
