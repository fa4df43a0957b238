#ifndef HX_MEDIA_LIBRARY_NAMES_H
#define HX_MEDIA_LIBRARY_NAMES_H

//! The shared libraries movies load when the first one opens, with the interfaces the headers
//! describe, each after those it needs. They are not linked, so whatever carries the player's
//! libraries must know them.
extern const char* const MEDIA_LIBRARY_NAMES[];
extern const unsigned MEDIA_LIBRARY_COUNT;

#endif
