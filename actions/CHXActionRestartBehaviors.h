#ifndef HX_C_HX_ACTION_RESTART_BEHAVIORS_H
#define HX_C_HX_ACTION_RESTART_BEHAVIORS_H

#include "actions/CHXStoredFieldsAction.h"
#include "actions/SHXNodeReference.h"

//! Starts the behaviours of a node over: each returns to its state just after loading and
//! keeps its configuration. The engine's own animators are left as they are; children are
//! not affected.
class CHXActionRestartBehaviors : public CHXStoredFieldsAction
{
public:
	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	SHXNodeReference Target;
};

#endif
