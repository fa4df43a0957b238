/*
 * Fetches the named variable through the control interface and hands it to storeOrLoadVariable,
 * with Load choosing the direction. The reference from getVariable is dropped afterwards.
 */
#include "actions/CHXActionStoreLoadVariable.h"

#include "actions/IHXVariable.h"
#include "actions/veskActionServices.h"
#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"
#include "services/IHXControlInterface.h"

using namespace irr;

namespace
{

const c8* const MODE_NAMES[] = { "Load Variable", "Save Variable", 0 };

} // end anonymous namespace

s32 CHXActionStoreLoadVariable::getType() const
{
	return EHAT_STORE_LOAD_VARIABLE;
}

IHXAction* CHXActionStoreLoadVariable::clone() const
{
	return copiedInto(new CHXActionStoreLoadVariable());
}

void CHXActionStoreLoadVariable::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	// An empty name ends the action before any control interface is looked up.
	if (!currentNode || !sceneManager || VariableName.size() == 0)
		return;
	IHXControlInterface* control = getActionControlInterface();
	if (!control)
		return;
	// Loading creates the variable; a variable that does not exist is not stored.
	IHXVariable* variable = control->getVariable(VariableName.c_str(), Load);
	if (!variable)
		return;
	// The same Load flag chooses between loading and storing here.
	control->storeOrLoadVariable(variable, Load);
	variable->drop();
}

void CHXActionStoreLoadVariable::visitStoredFields(IVeskFieldVisitor& fields)
{
	fields.reserved("Reserved");
	fields.text(SVeskField("VariableName", "VariableName"), VariableName);
	// The mode is kept as the bool Load and shown as a choice between the two MODE_NAMES entries.
	fields.flagChoice(SVeskField("Load", "Mode", MODE_NAMES), Load);
}
