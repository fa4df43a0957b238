#ifndef HX_C_HX_ACTION_SET_ACTIVE_CAMERA_H
#define HX_C_HX_ACTION_SET_ACTIVE_CAMERA_H

#include "actions/IHXAction.h"

//! Asks the player to make a camera of the scene the active one.
class CHXActionSetActiveCamera : public IHXAction
{
public:
	CHXActionSetActiveCamera() : CameraNodeId(-1) {}

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void serializeAttributes(irr::io::IAttributes* out, irr::scene::ISceneManager* sceneManager) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::scene::ISceneManager* sceneManager) override;
	void replaceSceneNodeId(irr::s32 oldId, irr::s32 newId) override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	irr::s32 CameraNodeId;
};

#endif
