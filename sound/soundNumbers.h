#ifndef ONDIX_SOUND_NUMBERS_H
#define ONDIX_SOUND_NUMBERS_H

#include "sound/COndixLogger.h"

#include <irrTypes.h>

namespace ondix
{

//! Whether a volume or a distance handed to the library is a finite number; one that is not is
//! logged as "Ignoring <what> that is not a number" and must be left out.
bool isUsableSoundNumber(irr::f32 value, const char* what, COndixLogger* logger);

} // end namespace ondix

#endif
