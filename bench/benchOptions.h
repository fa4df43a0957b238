#ifndef HX_BENCH_OPTIONS_H
#define HX_BENCH_OPTIONS_H

#include <irrTypes.h>

//! Takes every "<option><number>" (option ends in "=") out of the command line; the last one
//! sets value, which keeps what it held when there is none. False (with a message) when a
//! number is missing or outside minimum..maximum.
bool takeNumberOption(int& argc, char** argv, const char* option, irr::u32 minimum, irr::u32 maximum, irr::u32& value);

#endif
