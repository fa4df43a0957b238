#ifndef HX_SCRIPT_RANDOM_SEED_H
#define HX_SCRIPT_RANDOM_SEED_H

#include <irrTypes.h>

//! Script engines made from now on answer Math.random from a generator started at seed, so a
//! run repeated with the same input draws the same numbers; 0 leaves Math.random as the
//! library seeds it afresh for every engine.
void setScriptRandomSeed(irr::u32 seed);

#endif
