/*
 * Resolves Target, accepts only a node of the overlay type itself and sets its text. When Text
 * holds a "$", substituteVariables first replaces each "$name$" whose variable exists with that
 * variable's string value.
 */
#include "actions/CHXActionSetOverlayText.h"

#include "actions/IHXVariable.h"
#include "actions/veskActionServices.h"
#include "services/IHXControlInterface.h"
#include "scene/CVesk2DOverlayNode.h"
#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"

using namespace irr;

s32 CHXActionSetOverlayText::getType() const
{
	return EHAT_SET_OVERLAY_TEXT;
}

IHXAction* CHXActionSetOverlayText::clone() const
{
	return copiedInto(new CHXActionSetOverlayText());
}

core::stringc CHXActionSetOverlayText::substituteVariables(const core::stringc& text, IHXControlInterface* control)
{
	core::stringc copy(text);
	s32 index = 0;
	// Example: "a$x$b" with x = 5 finds opening 1 and closing 3, copy becomes "a5b" and the scan
	// resumes at 3. For an unknown name the scan resumes after its opening "$", so in "$a$b$" with
	// no a the second "$" opens "b".
	while (index <= s32(copy.size()))
	{
		const s32 opening = copy.findNext('$', u32(index));
		// A "$" as the last character cannot start a name, so the scan ends.
		if (opening < 0 || opening == s32(copy.size()) - 1)
			break;
		const s32 closing = copy.findNext('$', u32(opening + 1));
		if (closing < 0)
			break;
		const core::stringc name = copy.subString(u32(opening + 1), u32(closing - opening - 1));
		IHXVariable* variable = control->getVariable(name.c_str(), false);
		if (!variable)
		{
			index = opening + 1;
			continue;
		}
		const core::stringc before = copy.subString(0, u32(opening)) + variable->getValueAsString();
		copy = before + copy.subString(u32(closing + 1), copy.size() - u32(closing + 1));
		index = s32(before.size()) + 1;
		// getVariable hands out a reference, released once its text has been copied into before.
		variable->drop();
	}
	return copy;
}

void CHXActionSetOverlayText::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager)
		return;
	scene::ISceneNode* node = Target.resolve(currentNode, sceneManager);
	// Only the overlay itself, not the input controls built on it.
	if (!node || node->getType() != scene::ESCENE_NODE_TYPE(VESK_NODE_2D_OVERLAY))
		return;
	CVesk2DOverlayNode* overlay = static_cast<CVesk2DOverlayNode*>(node);
	// The control interface is only fetched when there is a "$" to substitute.
	IHXControlInterface* control = Text.findFirst('$') >= 0 ? getActionControlInterface() : 0;
	overlay->setText(control ? substituteVariables(Text, control).c_str() : Text.c_str());
}

void CHXActionSetOverlayText::visitStoredFields(IVeskFieldVisitor& fields)
{
	fields.reserved("Reserved");
	fields.nodeReference(SVeskField("Target", "Change which Overlay"), Target);
	fields.text(SVeskField("Text", "Text"), Text);
}
