#ifndef ONDIX_TRACKER_MODULE_SAMPLES_H
#define ONDIX_TRACKER_MODULE_SAMPLES_H

#include "sound/trackerModuleKind.h"

#include <irrArray.h>

namespace ondix
{

class CTrackerModuleBytes;

//! Called for each instrument of a Fast Tracker 2 module with the offsets of its sample headers
//! and the offset where their data starts; it may change what the headers claim.
typedef void (*ExtendedInstrumentVisit)(CTrackerModuleBytes& module, const irr::core::array<irr::s64>& sampleHeaders,
	irr::s64 dataStart);

//! The offsets of the pattern headers of a Fast Tracker 2 module, in file order, as far as they
//! lie within the file; answers where the instruments start.
irr::s64 findExtendedPatterns(const CTrackerModuleBytes& module, irr::core::array<irr::s64>& outHeaders);

//! Visits the instruments of a Fast Tracker 2 module, in file order, as far as their headers lie
//! within the file; each next instrument follows the sample data its predecessor claims after
//! the visit.
void walkExtendedInstruments(CTrackerModuleBytes& module, ExtendedInstrumentVisit visit);

//! Shortens the samples of a module of that kind that claim more data than the file holds to
//! the data it holds, with their loops. The module player allocates what a sample claims before
//! it reads the data, and when the file ends first it either plays what the rest of that block
//! holds or returns no module and loses the block (up to 4 GiB for a forged length).
void makeSampleLengthsFit(irr::u8* bytes, irr::s32 size, ETrackerModuleKind kind);

} // end namespace ondix

#endif
