#include "platform/CDisplayKeeper.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <unistd.h>

namespace hx
{
namespace platform
{

namespace
{

//! A display in the middle of a reset refuses connections for tens of milliseconds.
const int CONNECT_ATTEMPTS = 10;
const useconds_t CONNECT_PAUSE_MICROSECONDS = 20000;

} // end anonymous namespace

CDisplayKeeper::CDisplayKeeper() : Connection(XOpenDisplay(0))
{
	const char* display = std::getenv("DISPLAY");
	for (int attempt = 1; !Connection && display && display[0] && attempt < CONNECT_ATTEMPTS; ++attempt)
	{
		usleep(CONNECT_PAUSE_MICROSECONDS);
		Connection = XOpenDisplay(0);
	}
}

CDisplayKeeper::~CDisplayKeeper()
{
	if (Connection)
		XCloseDisplay(Connection);
}

} // end namespace platform
} // end namespace hx
