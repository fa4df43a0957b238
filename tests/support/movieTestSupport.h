#ifndef HX_MOVIE_TEST_SUPPORT_H
#define HX_MOVIE_TEST_SUPPORT_H

#include "tools/clip/writeClip.h"

#include <irrlicht.h>

#include <string>
#include <vector>

namespace hxtest
{

//! colours, each repeated count times.
std::vector<irr::video::SColor> repeatColours(const std::vector<irr::video::SColor>& colours, irr::u32 count);

//! Whether two colours differ by at most tolerance in each of red, green and blue: lossy
//! codecs and colour conversions move solid colours a little.
bool isNear(irr::video::SColor a, irr::video::SColor b, irr::s32 tolerance = 24);

} // end namespace hxtest

#endif
