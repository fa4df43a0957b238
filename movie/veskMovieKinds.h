#ifndef HX_VESK_MOVIE_KINDS_H
#define HX_VESK_MOVIE_KINDS_H

//! Adds the play-movie action to those every action list makes. Once per process is enough;
//! later calls do nothing.
void registerMovieActionKinds();

#endif
