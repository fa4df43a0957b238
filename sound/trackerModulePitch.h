#ifndef ONDIX_TRACKER_MODULE_PITCH_H
#define ONDIX_TRACKER_MODULE_PITCH_H

#include "sound/trackerModuleKind.h"

namespace ondix
{

//! The module player loops for ever once a voice's pitch outgrows the step its resampler
//! counts, and divides by zero once the step rounds to nothing. Notes, slides and pitch
//! envelopes at their extremes take a voice to 2,060 Hz below and 352,000 Hz above a sample's
//! rate at most (measured with each format's strongest of them); sample rates are kept within
//! these, which leave an octave of room to either end and hold every rate modules use.
const irr::u32 LOWEST_MODULE_SAMPLE_RATE = 4000;
const irr::u32 HIGHEST_MODULE_SAMPLE_RATE = 176000;

//! Brings what sets a sample's pitch in the header of a module of that kind within what the
//! module player can play: the samples' rates (IT, S3M) or their relative notes (XM) within
//! the rates above, and the pitch envelopes of IT instruments within their -32..32.
void makeSamplePitchesPlayable(irr::u8* bytes, irr::s32 size, ETrackerModuleKind kind);

} // end namespace ondix

#endif
