#ifndef HX_TRACKER_MODULE_TEST_SUPPORT_H
#define HX_TRACKER_MODULE_TEST_SUPPORT_H

#include <irrTypes.h>

#include <vector>

namespace hxtest
{

//! How the modules below move the pitch on every row after the first.
enum EPitchSlide
{
	EPS_NONE,
	EPS_UP,
	EPS_DOWN
};

//! Impulse Tracker: one pattern (64 rows at speed 6, 125 BPM) whose first row plays a looped
//! sample that claims c5Speed at note (0..119), sliding its pitch as far as the format lets an
//! effect slide it; with an instrument, the sample plays through one whose pitch envelope stays
//! at pitchEnvelope (the format allows -32..32).
std::vector<irr::u8> makeImpulseSampleModule(irr::u32 c5Speed, irr::u8 note, EPitchSlide slide, bool instrument = false,
	irr::s8 pitchEnvelope = 0);
//! Scream Tracker 3: the same with a sample of c2Speed at note (octave × 16 + semitone).
std::vector<irr::u8> makeScreamSampleModule(irr::u32 c2Speed, irr::u8 note, EPitchSlide slide);
//! The header of a Fast Tracker 2 module of one pattern of two channels, at speed 6 and
//! 125 BPM, that has that many instruments.
std::vector<irr::u8> makeExtendedModuleHeader(irr::u32 instruments);
//! Fast Tracker 2: the same with a sample relativeNote semitones from 8363 Hz at note (1..96).
std::vector<irr::u8> makeExtendedSampleModule(irr::s8 relativeNote, irr::u8 note, EPitchSlide slide);

} // end namespace hxtest

#endif
