#ifndef HX_BASE_LIBRARIES_H
#define HX_BASE_LIBRARIES_H

#include <string>

//! True for a shared library every Linux desktop has, which a bundle therefore leaves to the
//! system: the C library and its loader, the compiler's run-time libraries, OpenGL with GLX,
//! the X11 client libraries and ALSA's library. Named by the name programs ask for (soname).
bool isBaseLibrary(const std::string& soname);

#endif
