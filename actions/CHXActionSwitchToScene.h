#ifndef HX_C_HX_ACTION_SWITCH_TO_SCENE_H
#define HX_C_HX_ACTION_SWITCH_TO_SCENE_H

#include "actions/CHXStoredFieldsAction.h"

#include <irrString.h>

//! Makes the scene of that name current; the player reports names it does not know.
class CHXActionSwitchToScene : public CHXStoredFieldsAction
{
public:
	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	irr::core::stringc SceneName;
};

#endif
