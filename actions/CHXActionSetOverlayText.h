#ifndef HX_C_HX_ACTION_SET_OVERLAY_TEXT_H
#define HX_C_HX_ACTION_SET_OVERLAY_TEXT_H

#include "actions/CHXStoredFieldsAction.h"
#include "actions/SHXNodeReference.h"

#include <irrString.h>

class IHXControlInterface;

//! Gives an overlay node a text, with the values of variables put in for "$name$".
class CHXActionSetOverlayText : public CHXStoredFieldsAction
{
public:
	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	//! The text with "$name$" replaced by the value of each variable that exists; the search
	//! goes on one character after an inserted value.
	static irr::core::stringc substituteVariables(const irr::core::stringc& text, IHXControlInterface* control);

	SHXNodeReference Target;
	irr::core::stringc Text;
};

#endif
