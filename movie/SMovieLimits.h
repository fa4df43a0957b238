#ifndef HX_S_MOVIE_LIMITS_H
#define HX_S_MOVIE_LIMITS_H

#include <irrTypes.h>

//! What a movie may ask of the player. A file beyond them is refused before anything of its
//! size is allocated.
struct SMovieLimits
{
	//! Each side of the picture; also held to the driver's largest texture.
	irr::u32 MaxPictureSide = 4096;
	//! Pixels of one picture (a 4096 × 2304 picture at most).
	irr::u64 MaxPicturePixels = 4096ull * 2304ull;
	//! Decoded pictures kept ahead of the one shown.
	irr::u32 PicturesAhead = 3;
	//! Decoded sound kept ahead of what the mixer took, in ms; more is decoded only while
	//! the pictures need the packets that lie beyond it.
	irr::u32 SoundAheadMs = 500;
	//! Decoded sound kept at most, in ms: a file whose sound lies that far from its pictures
	//! plays without the rest of its sound.
	irr::u32 MaxSoundMs = 30000;
	//! Compressed video packets kept while the pictures wait for the mixer, in bytes.
	irr::u32 MaxQueuedPacketBytes = 32u << 20;
	//! How long a picture or sound a fixed clock asks for is waited for before the movie goes
	//! on without it, and how long playing waits for the first picture.
	irr::u32 DecodingWaitMs = 10000;
};

#endif
