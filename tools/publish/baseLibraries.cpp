#include "baseLibraries.h"

namespace
{

const char* const BASE_LIBRARIES[] = {
	// The C library: a bundle runs on the same or a newer one.
	"libc.so.6", "libm.so.6", "libdl.so.2", "libpthread.so.0", "librt.so.1", "libresolv.so.2", "libutil.so.1",
	"libanl.so.1",
	// The compiler's run-time libraries. The system's OpenGL driver loads them in the versions it
	// was built for; an older copy from the bundle, loaded first, would keep the driver from
	// loading on a newer system.
	"libstdc++.so.6", "libgcc_s.so.1",
	// OpenGL and GLX, whose driver belongs to the machine's graphics.
	"libGL.so.1", "libGLX.so.0", "libGLdispatch.so.0", "libOpenGL.so.0", "libEGL.so.1",
	// The X11 client libraries.
	"libX11.so.6", "libX11-xcb.so.1", "libxcb.so.1", "libXau.so.6", "libXdmcp.so.6", "libXext.so.6", "libXxf86vm.so.1",
	"libXrandr.so.2", "libXrender.so.1", "libXi.so.6", "libXfixes.so.3", "libXcursor.so.1", "libXinerama.so.1",
	// ALSA, whose plug-ins and configuration belong to the machine's sound.
	"libasound.so.2",
};

} // end anonymous namespace

bool isBaseLibrary(const std::string& soname)
{
	// The loader itself, whatever the processor: ld-linux-x86-64.so.2, ld-linux-aarch64.so.1.
	if (soname.compare(0, 8, "ld-linux") == 0)
		return true;
	for (const char* base : BASE_LIBRARIES)
		if (soname == base)
			return true;
	return false;
}
