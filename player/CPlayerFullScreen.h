#ifndef HX_C_PLAYER_FULL_SCREEN_H
#define HX_C_PLAYER_FULL_SCREEN_H

#include <IEventReceiver.h>
#include <IrrlichtDevice.h>

//! Switches the player's window between its size and the whole screen while it runs, on a
//! script's request or on Alt+Enter. The window keeps its contents: the driver follows the new
//! size, and everything laid out by fractions of the screen with it.
class CPlayerFullScreen
{
public:
	//! device is not held; it outlives this object.
	explicit CPlayerFullScreen(irr::IrrlichtDevice* device) : Device(device) {}

	//! Asks for the window over the whole screen or back at its size. A device that cannot do
	//! it (no window, no window manager, a device started in the engine's own full-screen mode)
	//! keeps its state and says why in the engine's log. Answers whether the request was made.
	bool request(bool fullScreen);
	bool isFullScreen() const { return FullScreen; }

	//! Follows the Alt keys and switches on Alt+Enter going down, unless the application reads
	//! keys itself. Answers true when the event was taken for the switch.
	bool takeKeyEvent(const irr::SEvent::SKeyInput& key, bool applicationReadsKeys);
	//! An Alt key let go while another window had the keyboard (Alt+Tab) never reaches this
	//! window: a later Return alone must not count as Alt+Enter.
	void forgetHeldKeys() { AltHeld = false; }

private:
	irr::IrrlichtDevice* Device;
	bool FullScreen = false;
	bool AltHeld = false;
};

#endif
