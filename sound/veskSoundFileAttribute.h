#ifndef HX_VESK_SOUND_FILE_ATTRIBUTE_H
#define HX_VESK_SOUND_FILE_ATTRIBUTE_H

#include "sound/ISoundEngine.h"

#include <IAttributes.h>

//! The editor property "SoundFileName": with an engine, a choice among the names of its
//! sources, then an empty entry and, when the current name is not among them, "<select>";
//! without one, plain text.
void addSoundFileAttribute(irr::io::IAttributes* out, const irr::core::stringc& fileName,
	ondix::ISoundEngine* soundEngine);

#endif
