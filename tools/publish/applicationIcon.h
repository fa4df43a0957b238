#ifndef HX_APPLICATION_ICON_H
#define HX_APPLICATION_ICON_H

#include <IReadFile.h>

#include <string>

//! Side of the square icon a desktop's menu shows.
const unsigned APPLICATION_ICON_SIDE = 256;

//! Writes the image file (a loading image) as a square PNG icon at path: scaled to fit, kept in
//! its proportions and centred on transparency. False with error when it cannot be decoded or
//! written.
bool writeApplicationIcon(irr::io::IReadFile* image, const std::string& path, std::string& error);

#endif
