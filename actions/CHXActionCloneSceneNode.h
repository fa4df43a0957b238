#ifndef HX_C_HX_ACTION_CLONE_SCENE_NODE_H
#define HX_C_HX_ACTION_CLONE_SCENE_NODE_H

#include "actions/CHXActionListField.h"
#include "actions/CHXStoredFieldsAction.h"
#include "actions/SHXNodeReference.h"

class IHXActionHandler;

//! Copies a node with its subtree beside it, gives the copies fresh ids, references to each
//! other and triangle selectors of their own, and runs its own list with the copy as the
//! current node.
class CHXActionCloneSceneNode : public CHXStoredFieldsAction
{
public:
	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	//! Grabs the list (null for none).
	void setActions(IHXActionHandler* actions) { Actions.set(actions); }
	IHXActionHandler* getActions() const { return Actions.get(); }

	SHXNodeReference Target;

private:
	//! Run on the copy, which it takes as its current node.
	CHXActionListField Actions;
};

#endif
