#ifndef HX_VESK_MIP_MAP_LEVELS_H
#define HX_VESK_MIP_MAP_LEVELS_H

#include <IImage.h>
#include <IVideoDriver.h>

#include <vector>

//! True when the driver would make smaller levels for a texture of this image and takes them
//! from makeVeskMipMapLevels instead: OpenGL with 32-bit textures of the image's own size (for
//! sides that are no powers of two, a driver that keeps such sizes).
bool takesVeskMipMapLevels(irr::video::IVideoDriver* driver, const irr::video::IImage* image);

//! The smaller levels of an A8R8G8B8 image down to 1 × 1, one after the other, each side half
//! the one above rounded down: each pixel the rounded mean of the 2 × 2 pixels above it (2 × 1
//! or 1 × 2 once a side is down to one; an odd side's last row or column is left out). False,
//! leaving levels empty, for any other image.
bool makeVeskMipMapLevels(irr::video::IImage* image, std::vector<irr::u8>& levels);

#endif
