#ifndef HX_C_BUNDLE_MAKER_H
#define HX_C_BUNDLE_MAKER_H

#include "SPublishRequest.h"

#include <string>
#include <vector>

//! Makes a folder from which a published application runs on desktops that lack the player's
//! libraries: the executable NAME, lib/ with every library it needs beyond the base system
//! (found through the relative run path $ORIGIN/lib, and each finding its own neighbours the
//! same way), and licenses/PACKAGE/copyright for the package of each.
class CBundleMaker
{
public:
	//! request says what the executable holds; its output path is not used.
	CBundleMaker(const SPublishRequest& request, const std::string& folder, const std::string& name);

	//! Writes the folder, which must not exist or be empty; on failure nothing is left there.
	bool make();

	//! The packages of the base libraries the executable uses, which a system must have.
	const std::vector<std::string>& getBasePackages() const { return BasePackages; }

	//! One line that says what went wrong.
	const std::string& getError() const { return Error; }

private:
	bool fill(const std::string& folder);
	bool copyLibraries(const std::string& folder, const std::vector<std::string>& paths, const std::vector<std::string>& sonames);
	bool copyLicences(const std::string& folder, const std::vector<std::string>& packages);
	bool writeExecutable(const std::string& folder);
	//! Sets the run path of the ELF file at path.
	bool setRunPath(const std::string& path, const char* runPath);
	bool fail(const std::string& what);

	SPublishRequest Request;
	std::string Folder;
	std::string Name;
	std::vector<std::string> BasePackages;
	std::string Error;
};

#endif
