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
ETrackerModuleKind getTrackerModuleKind(const irr::u8* head, irr::s32 headSize);

//! Bytes getTrackerModuleKind looks at.
const irr::s32 TRACKER_MODULE_HEAD_SIZE = 48;

} // end namespace ondix

#endif
