#ifndef HX_PUBLISHED_APPLICATION_H
#define HX_PUBLISHED_APPLICATION_H

#include "document/SPublishedTrailer.h"

#include <IReadFile.h>

#include <string>

//! Opens an application published on any system: the appended document, loading image and
//! trailer are the same bytes behind an executable of this system, a Windows executable or
//! the executable of a macOS application bundle (path may name the bundle folder). Answers
//! the open file (one reference for the caller) with its trailer once the trailer's ranges lie
//! inside the file and a document this player reads starts where it says; otherwise null,
//! with one line in error that says what is wrong.
irr::io::IReadFile* openPublishedApplication(const std::string& path, SPublishedTrailer& trailer, std::string& error);

#endif
