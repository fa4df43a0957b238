#ifndef HX_S_PACKAGE_REQUEST_H
#define HX_S_PACKAGE_REQUEST_H

#include <string>

//! Where a published application goes beyond one executable: a folder that carries its
//! libraries, or a Debian package of that folder.
struct SPackageRequest
{
	//! The self-contained folder to write, or empty.
	std::string bundleFolder;
	//! The Debian package to write, or empty.
	std::string debianPackagePath;
	//! The executable's name in the folder, and the package's (in lower case).
	std::string name;
	std::string version;
	std::string description;
	std::string maintainer;
};

#endif
