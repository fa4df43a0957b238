#include "platform/CDisplayKeeper.h"

#include <X11/Xlib.h>

namespace hx
{
namespace platform
{

CDisplayKeeper::CDisplayKeeper() : Connection(XOpenDisplay(0))
{
}

CDisplayKeeper::~CDisplayKeeper()
{
	if (Connection)
		XCloseDisplay(Connection);
}

} // end namespace platform
} // end namespace hx
