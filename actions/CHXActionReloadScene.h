#ifndef HX_C_HX_ACTION_RELOAD_SCENE_H
#define HX_C_HX_ACTION_RELOAD_SCENE_H

#include "actions/CHXStoredFieldsAction.h"

#include <irrString.h>

//! Rebuilds the scene of that name from the document; it stays current when it was.
class CHXActionReloadScene : public CHXStoredFieldsAction
{
public:
	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	irr::core::stringc SceneName;
};

#endif
