#ifndef HX_S_PUBLISH_REQUEST_H
#define HX_S_PUBLISH_REQUEST_H

#include "document/SPublishedTrailer.h"

#include <string>

//! What goes into one published executable.
struct SPublishRequest
{
	std::string playerPath;
	//! The document, or empty when it comes from fromPath.
	std::string documentPath;
	//! Empty when the executable carries no loading image (or it comes from fromPath).
	std::string loadingImagePath;
	//! A published application (of any system) whose document and loading image are taken over.
	std::string fromPath;
	std::string outputPath;
	//! Up to 254 characters; the trailer has no room for more.
	std::string loadingText;
	//! Window, device and loading-screen fields of the trailer. The publisher fills in the
	//! magic, the document and image ranges and the loading text.
	SPublishedTrailer settings;
};

#endif
