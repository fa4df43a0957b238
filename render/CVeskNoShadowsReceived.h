#ifndef HX_C_VESK_NO_SHADOWS_RECEIVED_H
#define HX_C_VESK_NO_SHADOWS_RECEIVED_H

#include "render/CVeskDriverExtension.h"
#include "render/veskMaterialRenderers.h"

//! While it lives, what is drawn receives no real-time shadows; the driver's switch gets back
//! the value it had when this was made.
class CVeskNoShadowsReceived
{
public:
	explicit CVeskNoShadowsReceived(irr::video::IVideoDriver* driver)
		: Extension(getDriverExtension(driver)), Received(Extension && Extension->getReceivesShadows())
	{
		if (Extension)
			Extension->setReceivesShadows(false);
	}

	~CVeskNoShadowsReceived()
	{
		if (Extension)
			Extension->setReceivesShadows(Received);
	}

	CVeskNoShadowsReceived(const CVeskNoShadowsReceived&) = delete;
	CVeskNoShadowsReceived& operator=(const CVeskNoShadowsReceived&) = delete;

private:
	CVeskDriverExtension* Extension;
	bool Received;
};

#endif
