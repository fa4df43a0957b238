#ifndef HX_DEMO_SOUNDS_H
#define HX_DEMO_SOUNDS_H

#include <irrlicht.h>

#include <vector>

class CVeskDocument;

//! The demo's sounds, synthesised here as 16-bit mono WAV files that loop without a seam.
//! A soft A minor chord that swells and fades, for the lamp.
std::vector<irr::u8> createHummingChordWave();
//! Low-passed noise in slow gusts, for the courtyard's air.
std::vector<irr::u8> createWindWave();

//! Embeds wave as a sound file under name.
void embedSound(CVeskDocument* document, const char* name, const std::vector<irr::u8>& wave);

#endif
