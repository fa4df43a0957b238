#ifndef HX_SCREEN_SIZE_H
#define HX_SCREEN_SIZE_H

#include <dimension2d.h>

namespace hx
{
namespace platform
{

//! The size of the default screen of the display a window would open on (DISPLAY);
//! 0 × 0 when there is no display.
irr::core::dimension2du getDefaultScreenSize();

} // end namespace platform
} // end namespace hx

#endif
