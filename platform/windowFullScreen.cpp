#include "platform/windowFullScreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace hx
{
namespace platform
{

namespace
{

const long NET_WM_STATE_REMOVE = 0;
const long NET_WM_STATE_ADD = 1;
const long SOURCE_IS_AN_APPLICATION = 1;

//! Whether the root window lists the state among those its window manager supports.
bool windowManagerSupports(Display* display, Atom state)
{
	const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
	if (supported == None)
		return false;
	Atom type = None;
	int format = 0;
	unsigned long count = 0, remaining = 0;
	unsigned char* data = 0;
	if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
		&count, &remaining, &data) != Success || !data)
		return false;
	bool found = false;
	if (type == XA_ATOM && format == 32)
	{
		const Atom* atoms = reinterpret_cast<const Atom*>(data);
		for (unsigned long i = 0; i < count && !found; ++i)
			found = atoms[i] == state;
	}
	XFree(data);
	return found;
}

} // end anonymous namespace

bool requestWindowFullScreen(void* display, unsigned long window, bool fullScreen)
{
	Display* x = static_cast<Display*>(display);
	if (!x || !window)
		return false;
	const Atom wmState = XInternAtom(x, "_NET_WM_STATE", False);
	const Atom fullScreenState = XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False);
	if (!windowManagerSupports(x, fullScreenState))
		return false;
	// A mapped window changes state only through a message to the root that the window
	// manager intercepts; changing the property itself would be ignored.
	XEvent message = {};
	message.xclient.type = ClientMessage;
	message.xclient.window = window;
	message.xclient.message_type = wmState;
	message.xclient.format = 32;
	message.xclient.data.l[0] = fullScreen ? NET_WM_STATE_ADD : NET_WM_STATE_REMOVE;
	message.xclient.data.l[1] = long(fullScreenState);
	message.xclient.data.l[2] = 0;
	message.xclient.data.l[3] = SOURCE_IS_AN_APPLICATION;
	const Status sent = XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask,
		&message);
	XFlush(x);
	return sent != 0;
}

} // end namespace platform
} // end namespace hx
