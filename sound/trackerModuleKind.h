#ifndef ONDIX_TRACKER_MODULE_KIND_H
#define ONDIX_TRACKER_MODULE_KIND_H

#include <irrTypes.h>

namespace ondix
{

enum ETrackerModuleKind
{
	ETMK_MOD,
	ETMK_XM,
	ETMK_S3M,
	ETMK_IT
};

//! The module kind that the first bytes of a file name by their signature. Old MODs carry none,
//! so whatever names no other kind is taken for a MOD.
ETrackerModuleKind getTrackerModuleKind(const irr::u8* bytes, irr::s32 size);

//! Replaces an initial tempo of 0 in the header of a module of that kind by the usual 125:
//! the module player divides by it.
void makeInitialTempoPlayable(irr::u8* bytes, irr::s32 size, ETrackerModuleKind kind);

//! Gives every pattern without rows of a module of that kind one empty row: the module player's
//! first run through the song, which finds its length, never ends on a pattern without rows.
void makePatternRowsPlayable(irr::u8* bytes, irr::s32 size, ETrackerModuleKind kind);

} // end namespace ondix

#endif
