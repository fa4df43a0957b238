#ifndef HX_VESK_KEY_NAMES_H
#define HX_VESK_KEY_NAMES_H

#include <irrTypes.h>

//! The keys an author picks by name for key triggers and on-screen buttons: "Left Mouse
//! Button" and the other named keys, then "A" to "Z" and "0" to "9".

//! The code a name outside the offered list reads as.
const irr::s32 VESK_UNKNOWN_KEY_CODE = 255;

//! The offered names in offering order, ended by null (an enumeration's choices).
const irr::c8* const* getVeskKeyNames();
//! The offered name of an engine key code; empty for a code not offered.
const irr::c8* getVeskKeyName(irr::s32 keyCode);
//! The engine key code of an offered name (case matters); VESK_UNKNOWN_KEY_CODE for any other.
irr::s32 getVeskKeyCode(const irr::c8* name);

#endif
