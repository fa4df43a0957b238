#ifndef HX_C_HX_ACTION_DELETE_SCENE_NODE_H
#define HX_C_HX_ACTION_DELETE_SCENE_NODE_H

#include "actions/CHXStoredFieldsAction.h"
#include "actions/SHXNodeReference.h"

//! Removes a node from its scene after a delay. The node goes through the scene's deletion
//! queue, so it stays valid for the rest of the running list.
class CHXActionDeleteSceneNode : public CHXStoredFieldsAction
{
public:
	CHXActionDeleteSceneNode() : DelayMs(0) {}

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	SHXNodeReference Target;
	irr::s32 DelayMs;
};

#endif
