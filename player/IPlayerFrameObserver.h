#ifndef HX_I_PLAYER_FRAME_OBSERVER_H
#define HX_I_PLAYER_FRAME_OBSERVER_H

#include <IVideoDriver.h>

//! Sees every frame the player draws when it is complete and not yet shown: the back buffer
//! still holds it then, while the shown buffer may read back black on a virtual display.
class IPlayerFrameObserver
{
public:
	virtual ~IPlayerFrameObserver() {}

	virtual void onFrameComplete(irr::video::IVideoDriver* driver) = 0;
};

#endif
