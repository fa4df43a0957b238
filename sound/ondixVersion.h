#ifndef ONDIX_VERSION_H
#define ONDIX_VERSION_H

//! The sound library's version; applications and plug-ins name the one they were built for.
#define ONDIX_VERSION "1.6.0"

#endif
