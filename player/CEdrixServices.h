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
	ondix::ISoundEngine* getSoundEngine() override { return SoundEngine; }
	void setSoundEngine(ondix::ISoundEngine* soundEngine) override { SoundEngine = soundEngine; }

private:
	irr::IrrlichtDevice* Device;
	//! None is grabbed: the player owns them and takes each back before it lets it go.
	CVeskDocument* Document;
	IHXControlInterface* ControlInterface;
	ondix::ISoundEngine* SoundEngine;
};

#endif
