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
namespace edrix
{

//! The services that behaviours, actions and scripts find without knowing the player.
class EdrixServices : public virtual IReferenceCounted
{
public:
	~EdrixServices() override {}

	virtual void setDocument(CVeskDocument* document) = 0;
	virtual CVeskDocument* getDocument() = 0;
	virtual IHXControlInterface* getControlInterface() = 0;
	virtual void setControlInterface(IHXControlInterface* controlInterface) = 0;
	virtual IrrlichtDevice* getDevice() = 0;
	//! The player's sound engine; null when no device plays sound.
	virtual ondix::ISoundEngine* getSoundEngine() = 0;
	virtual void setSoundEngine(ondix::ISoundEngine* soundEngine) = 0;
};

} // end namespace edrix
} // end namespace irr

#endif
