/*
 * Declares the visibility action, which CHXActionDoInTheFuture inherits unchanged except for its
 * type and clone.
 */
#ifndef HX_C_HX_ACTION_MAKE_SCENE_NODE_INVISIBLE_H
#define HX_C_HX_ACTION_MAKE_SCENE_NODE_INVISIBLE_H

#include "actions/CHXStoredFieldsAction.h"
#include "actions/SHXNodeReference.h"

//! Hides, shows or toggles a node.
class CHXActionMakeSceneNodeInvisible : public CHXStoredFieldsAction
{
public:
	enum E_MODE
	{
		EM_MAKE_INVISIBLE = 0,
		EM_MAKE_VISIBLE = 1,
		EM_TOGGLE = 2
	};

	// Toggle is the default, so a new action flips its target.
	CHXActionMakeSceneNodeInvisible() : Mode(EM_TOGGLE) {}

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	// Kept as s32, so a stored value outside E_MODE is held and execute ignores it.
	irr::s32 Mode;
	SHXNodeReference Target;
};

#endif
