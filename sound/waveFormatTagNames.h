#ifndef ONDIX_WAVE_FORMAT_TAG_NAMES_H
#define ONDIX_WAVE_FORMAT_TAG_NAMES_H

#include <irrTypes.h>

namespace ondix
{

//! The name of a WAVE format tag, or null for a tag without one.
const char* getWaveFormatTagName(irr::u16 tag);

} // end namespace ondix

#endif
