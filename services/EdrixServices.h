#ifndef HX_EDRIX_SERVICES_H
#define HX_EDRIX_SERVICES_H

#include <IReferenceCounted.h>
#include <IrrlichtDevice.h>

class CVeskDocument;
class IHXControlInterface;

namespace ondix
{
class ISoundEngine;
}

namespace irr
{
namespace physics
{
class IPhysicsSimulation;
}
namespace edrix
{

//! The services that behaviours, actions and scripts find without knowing the player. The
//! player makes the one object (CEdrixServices) at start-up; while it lives, getEdrixServices
//! answers it.
class EdrixServices : public virtual IReferenceCounted
{
public:
	//! Makes this the object getEdrixServices answers.
	EdrixServices();
	~EdrixServices() override;

	virtual void setDocument(CVeskDocument* document) = 0;
	virtual CVeskDocument* getDocument() = 0;
	//! The name of the document's scene at index; null past the last scene or without a document.
	//! Folders below the document reach its scene list through this.
	virtual const c8* getSceneName(s32 index) = 0;
	virtual IHXControlInterface* getControlInterface() = 0;
	virtual void setControlInterface(IHXControlInterface* controlInterface) = 0;
	virtual IrrlichtDevice* getDevice() = 0;
	//! The player's sound engine; null when no device plays sound.
	virtual ondix::ISoundEngine* getSoundEngine() = 0;
	virtual void setSoundEngine(ondix::ISoundEngine* soundEngine) = 0;
	//! A new physics world of that kind for the device (one reference for the caller), with
	//! gravity pulling toward -Y; null for a kind this player does not have.
	virtual physics::IPhysicsSimulation* createPhysicsSimulation(s32 kind, f32 gravity) = 0;
};

} // end namespace edrix
} // end namespace irr

//! The services object of this process, or null.
irr::edrix::EdrixServices* getEdrixServices();

#endif
