#ifndef HX_C_HX_ACTION_SET_SCENE_NODE_ANIMATION_H
#define HX_C_HX_ACTION_SET_SCENE_NODE_ANIMATION_H

#include "actions/CHXStoredFieldsAction.h"
#include "actions/SHXNodeReference.h"

#include <irrString.h>

//! Plays a named animation of a skinned animated mesh node, all its frames ("All") or none
//! ("None").
class CHXActionSetSceneNodeAnimation : public CHXStoredFieldsAction
{
public:
	CHXActionSetSceneNodeAnimation() : Loop(false), AnimationName("All") {}

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	SHXNodeReference Target;
	bool Loop;
	irr::core::stringc AnimationName;
};

#endif
