// Preloaded (LD_PRELOAD) into a program by the start-up benchmark, so that the program's
// start-up up to a given frame can be timed from outside without changing the program: the
// program ends right after that frame reached the display. Every window the program maps also
// gets the input focus at once, as a desktop's window manager would give it; a virtual display
// has no window manager, and a player draws only while its window is active.
#include "firstFrameProbe.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <cstdlib>
#include <unistd.h>

namespace
{

template <typename F> F findNext(const char* name)
{
	return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

int frameToEndAt()
{
	const char* value = std::getenv(FIRST_FRAME_PROBE_FRAME_VARIABLE);
	const int frame = value ? std::atoi(value) : 1;
	return frame > 0 ? frame : 1;
}

typedef int (*FMap)(Display*, Window);

int mapWithFocus(FMap map, Display* display, Window window)
{
	const int result = map(display, window);
	XSetInputFocus(display, window, RevertToParent, CurrentTime);
	return result;
}

} // end anonymous namespace

extern "C" {

void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
	typedef void (*FSwap)(Display*, GLXDrawable);
	static const FSwap swap = findNext<FSwap>("glXSwapBuffers");
	static const int lastFrame = frameToEndAt();
	static int presented = 0;
	swap(display, drawable);
	if (++presented < lastFrame)
		return;
	// The frame is on the display once the server has handled every request before it.
	XSync(display, False);
	_exit(FIRST_FRAME_PROBE_EXIT_STATUS);
}

int XMapRaised(Display* display, Window window)
{
	static const FMap map = findNext<FMap>("XMapRaised");
	return mapWithFocus(map, display, window);
}

int XMapWindow(Display* display, Window window)
{
	static const FMap map = findNext<FMap>("XMapWindow");
	return mapWithFocus(map, display, window);
}

} // extern "C"
