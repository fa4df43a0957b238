#ifndef HX_C_DEBIAN_PACKAGER_H
#define HX_C_DEBIAN_PACKAGER_H

#include "SPackageRequest.h"
#include "SPublishRequest.h"

#include <IReadFile.h>

#include <string>
#include <vector>

//! Makes a Debian package that installs a published application's bundle as /opt/NAME, with a
//! menu entry and an icon made from its loading image. Everything it installs belongs to the
//! package, so removing the package leaves nothing behind.
class CDebianPackager
{
public:
	CDebianPackager(const SPublishRequest& request, const SPackageRequest& package);

	//! Writes the package file; on failure nothing is left at its path that was not there before.
	bool make();

	//! One line that says what went wrong.
	const std::string& getError() const { return Error; }

private:
	bool fill(const std::string& root);
	//! The loading image to make the icon from: the one given, else the published application's;
	//! null when there is none (one reference for the caller).
	irr::io::IReadFile* openIconImage();
	bool writeIcon(const std::string& root, bool& hasIcon);
	bool writeMenuEntry(const std::string& root, bool hasIcon);
	bool writeControl(const std::string& root, const std::vector<std::string>& basePackages);
	bool build(const std::string& root);
	std::string getMaintainer() const;
	bool fail(const std::string& what);

	SPublishRequest Request;
	SPackageRequest Package;
	//! The package's name: the application's in lower case.
	std::string PackageName;
	std::string Error;
};

#endif
