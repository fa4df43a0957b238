#ifndef HX_CREATE_MOVIE_STREAM_H
#define HX_CREATE_MOVIE_STREAM_H

#include "movie/IVeskMovieStream.h"
#include "movie/SMovieLimits.h"

#include <IrrlichtDevice.h>

namespace ondix
{
class ISoundEngine;
}

//! Opens the movie file of that name through the device's file system, ready to play into a
//! texture of the driver; its sound goes to soundEngine (may be null: it plays silently). A
//! relative name missing from the working directory is looked for in applicationFolder (when
//! not empty), where an application's movies lie beside it. A file that is missing, holds no
//! pictures or cannot be decoded gives null and one warning in the engine's log.
IVeskMovieStream* createMovieStream(irr::IrrlichtDevice* device, ondix::ISoundEngine* soundEngine, const irr::c8* name,
	const SMovieLimits& limits = SMovieLimits(), const irr::io::path& applicationFolder = irr::io::path());

#endif
