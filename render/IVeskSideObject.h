#ifndef HX_I_VESK_SIDE_OBJECT_H
#define HX_I_VESK_SIDE_OBJECT_H

#include <IReferenceCounted.h>

//! State that a folder keeps beside a scene manager, in the side-object table of the manager's
//! extension (CVeskSideObjects), or beside a video driver, in the table of the driver's program
//! state. The table holds it as long as the manager or the driver lives; a manager's table tells
//! it of the scene's frames and of the manager's end.
class IVeskSideObject : public virtual irr::IReferenceCounted
{
public:
	//! Called after each frame of the scene is drawn, with the time given to drawAll.
	virtual void onFrameDrawn(irr::u32 timeMs) {}
	//! Called while the scene manager is destroyed; its nodes may still be alive.
	virtual void onSceneManagerGone() {}
};

#endif
