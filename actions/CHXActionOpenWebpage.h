#ifndef HX_C_HX_ACTION_OPEN_WEBPAGE_H
#define HX_C_HX_ACTION_OPEN_WEBPAGE_H

#include "actions/CHXStoredFieldsAction.h"

#include <irrString.h>

//! A web address the author attached. This player opens no web pages: the address and window
//! target are kept only so that documents load and save them.
class CHXActionOpenWebpage : public CHXStoredFieldsAction
{
public:
	CHXActionOpenWebpage() : Url("http://"), Target("_blank") {}

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override {}
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	irr::core::stringc Url;
	irr::core::stringc Target;
};

#endif
