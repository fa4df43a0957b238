#ifndef HX_MOVIE_TIMING_H
#define HX_MOVIE_TIMING_H

//! With exact timing, movies made from now on show every picture and play every sound their
//! time asks for, waiting for their decoder when it is behind: on a fixed clock a run shows
//! the same frames and writes the same sound every time. Otherwise (the player's way) a
//! movie shows what is decoded by then and never holds a frame up.
void setMovieTimingExact(bool exact);
bool isMovieTimingExact();

#endif
