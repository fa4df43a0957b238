#ifndef HX_C_HX_ACTION_SET_ACTIVE_CAMERA_H
#define HX_C_HX_ACTION_SET_ACTIVE_CAMERA_H

#include "actions/CHXStoredFieldsAction.h"

//! Asks the player to make a camera of the scene the active one.
class CHXActionSetActiveCamera : public CHXStoredFieldsAction
{
public:
	CHXActionSetActiveCamera() : CameraNodeId(-1) {}

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	irr::s32 CameraNodeId;
};

#endif
