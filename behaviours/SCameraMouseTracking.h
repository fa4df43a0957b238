#ifndef HX_S_CAMERA_MOUSE_TRACKING_H
#define HX_S_CAMERA_MOUSE_TRACKING_H

#include <ICursorControl.h>
#include <IEventReceiver.h>
#include <position2d.h>

namespace irr
{
namespace scene
{

class ISceneManager;

//! The left button and the cursor as the camera behaviours follow them, what telling a click
//! from a drag needs, and whether the camera was away while the cursor moved on.
struct SCameraMouseTracking
{
	SCameraMouseTracking() : LeftButtonDown(false), LastActiveFrame(0) {}

	//! Follows left-button and motion events; answers whether the event was one of them, and in
	//! consumed whether the camera keeps it from the behaviours behind it: a press that starts
	//! looking, a release that ends a drag, and every motion.
	bool onMouseEvent(const SEvent& event, gui::ICursorControl* cursorControl, bool lookOnlyWhenMouseDown, bool& consumed);

	//! Call in every frame in which the camera acts as the active camera of sceneManager: true
	//! when frames of any scene were drawn since the last such call (another camera was active,
	//! the camera was hidden or its scene was not the one drawn). The cursor and the button went
	//! their own way meanwhile, and their events went elsewhere.
	bool comesBack(ISceneManager* sceneManager);
	//! Takes the cursor where it is now as the start of any looking; the button counts as up.
	void restart(gui::ICursorControl* cursorControl);

	core::position2df CursorPos;
	//! Where looking starts from; moved along while dragging.
	core::position2df MouseDownPos;
	//! Where the left button went down; decides between a click and a drag.
	core::position2df PressPos;
	bool LeftButtonDown;
	u32 LastActiveFrame;
};

} // end namespace scene
} // end namespace irr

#endif
