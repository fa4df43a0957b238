#ifndef HX_VESK_ANIMATION_KEYS_H
#define HX_VESK_ANIMATION_KEYS_H

#include <ISkinnedMesh.h>

//! Thins each of the joint's key lists in one pass so that the engine's finalize, which drops
//! keys one erase at a time (time quadratic in the keys of a list), finds nothing to drop:
//! keys without a frame number (NaN) and keys whose frame does not come after the key kept
//! before them are dropped, and of three kept keys in a row with equal values the middle one.
//! For keys in rising frame order, as documents store them, the result is the engine's own.
void dropRedundantAnimationKeys(irr::scene::ISkinnedMesh::SJoint* joint);

#endif
