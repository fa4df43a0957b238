#ifndef HX_C_EDRIX_SERVICES_H
#define HX_C_EDRIX_SERVICES_H

#include "services/EdrixServices.h"

//! The process-wide services object. The player makes it at start-up and drops it last but
//! a few; getEdrixServices answers null before and after.
class CEdrixServices : public irr::edrix::EdrixServices
{
public:
	//! Grabs the device.
	explicit CEdrixServices(irr::IrrlichtDevice* device);
	~CEdrixServices() override;

	void setDocument(CVeskDocument* document) override { Document = document; }
	CVeskDocument* getDocument() override { return Document; }
	const irr::c8* getSceneName(irr::s32 index) override;
	IHXControlInterface* getControlInterface() override { return ControlInterface; }
	void setControlInterface(IHXControlInterface* controlInterface) override { ControlInterface = controlInterface; }
	irr::IrrlichtDevice* getDevice() override { return Device; }
	irr::physics::IPhysicsSimulation* createPhysicsSimulation(irr::s32 kind, irr::f32 gravity) override;

private:
	irr::IrrlichtDevice* Device;
	//! Neither is grabbed: the player owns both and outlives the services' use of them.
	CVeskDocument* Document;
	IHXControlInterface* ControlInterface;
};

#endif
