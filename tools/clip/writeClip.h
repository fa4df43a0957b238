#ifndef HX_WRITE_CLIP_H
#define HX_WRITE_CLIP_H

#include "tools/clip/SClip.h"

//! Encodes clip into path through the system's FFmpeg libraries; false (with the reason on
//! standard error) when it cannot.
bool writeClip(const std::string& path, const SClip& clip);

#endif
