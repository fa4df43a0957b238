#ifndef HX_APPLICATION_BUNDLE_H
#define HX_APPLICATION_BUNDLE_H

#include <string>

//! True when folder is laid out as a macOS application bundle (it holds Contents/MacOS).
bool isApplicationBundle(const std::string& folder);

//! The executable inside an application bundle: the one its Info.plist names, else the one
//! named like the bundle, else the only file in Contents/MacOS. False with one line in error
//! that says why when none of them is there.
bool findBundleExecutable(const std::string& bundle, std::string& executable, std::string& error);

#endif
