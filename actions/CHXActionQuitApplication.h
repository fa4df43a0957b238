#ifndef HX_C_HX_ACTION_QUIT_APPLICATION_H
#define HX_C_HX_ACTION_QUIT_APPLICATION_H

#include "actions/CHXStoredFieldsAction.h"

#include <IrrlichtDevice.h>

//! Closes the device that the list handed it, which ends the player.
class CHXActionQuitApplication : public CHXStoredFieldsAction
{
public:
	//! The device may be null (the action then does nothing); it is not grabbed.
	explicit CHXActionQuitApplication(irr::IrrlichtDevice* device) : Device(device) {}

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	//! Needs neither a current node nor a scene manager.
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	irr::IrrlichtDevice* getDevice() const { return Device; }

private:
	irr::IrrlichtDevice* Device;
};

#endif
