#include "platform/screenSize.h"

#include <X11/Xlib.h>
#include <cstdlib>
#include <unistd.h>

namespace hx
{
namespace platform
{

namespace
{

const int CONNECTION_TRIES = 10;
const useconds_t PAUSE_BETWEEN_TRIES_US = 50000;

} // end anonymous namespace

irr::core::dimension2du getDefaultScreenSize()
{
	// A display that has just closed a connection now and then refuses the next one for a
	// moment; without a display named there is nothing to wait for.
	const char* name = std::getenv("DISPLAY");
	for (int attempt = 0; attempt < CONNECTION_TRIES; ++attempt)
	{
		if (Display* display = XOpenDisplay(0))
		{
			const int screen = DefaultScreen(display);
			const irr::core::dimension2du size(irr::u32(DisplayWidth(display, screen)), irr::u32(DisplayHeight(display, screen)));
			XCloseDisplay(display);
			return size;
		}
		if (!name || !name[0])
			break;
		usleep(PAUSE_BETWEEN_TRIES_US);
	}
	return irr::core::dimension2du(0, 0);
}

} // end namespace platform
} // end namespace hx
