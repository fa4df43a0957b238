#ifndef HX_I_VESK_SIDE_OBJECT_H
#define HX_I_VESK_SIDE_OBJECT_H

#include <IReferenceCounted.h>

//! State that a folder above render keeps beside a scene manager, in the side-object table of
//! the manager's extension (CVeskSideObjects). The table holds it as long as the manager lives
//! and tells it of the scene's frames and of the manager's end. The driver's extension has a
//! table of its own for state kept per driver, which is held as long as the driver lives.
class IVeskSideObject : public virtual irr::IReferenceCounted
{
public:
	//! Called after each frame of the scene is drawn, with the time given to drawAll.
	virtual void onFrameDrawn(irr::u32 timeMs) {}
	//! Called while the scene manager is destroyed; its nodes may still be alive.
	virtual void onSceneManagerGone() {}
};

#endif
