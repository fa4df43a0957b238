/*
 * Small colour helpers for movie tests: one expands a colour list frame by frame, the other
 * compares two colours within a tolerance.
 */
#include "tests/support/movieTestSupport.h"

#include <cstdlib>

using namespace irr;

namespace hxtest
{

std::vector<video::SColor> repeatColours(const std::vector<video::SColor>& colours, u32 count)
{
	std::vector<video::SColor> repeated;
	// Keeps the order, so {red, blue} with count 2 gives red, red, blue, blue.
	for (const video::SColor& colour : colours)
		repeated.insert(repeated.end(), count, colour);
	return repeated;
}

bool isNear(video::SColor a, video::SColor b, s32 tolerance)
{
	return std::abs(s32(a.getRed()) - s32(b.getRed())) <= tolerance &&
		std::abs(s32(a.getGreen()) - s32(b.getGreen())) <= tolerance &&
		std::abs(s32(a.getBlue()) - s32(b.getBlue())) <= tolerance;
}

} // end namespace hxtest
