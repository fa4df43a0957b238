#ifndef HX_S_VESK_VIEW_H
#define HX_S_VESK_VIEW_H

#include <ICameraSceneNode.h>
#include <rect.h>

//! One view of a screen drawn in parts: the camera it is seen through and the rectangle of the
//! screen it fills.
struct SVeskView
{
	irr::scene::ICameraSceneNode* Camera;
	irr::core::recti Viewport;
};

#endif
