#ifndef HX_WINDOW_FULL_SCREEN_H
#define HX_WINDOW_FULL_SCREEN_H

namespace hx
{
namespace platform
{

//! Asks the window manager of display (an X11 Display) to show window over the whole screen,
//! or to give it back the size it had. Answers false when no running window manager offers a
//! full-screen state: nothing was asked then.
bool requestWindowFullScreen(void* display, unsigned long window, bool fullScreen);

} // end namespace platform
} // end namespace hx

#endif
