/*
 * Builds a folder from which a published application runs. make checks that the target is free,
 * fills a new folder made beside it and moves that folder into place; on any failure it removes
 * the made folder, so the target is left untouched. fill asks CLibraryClosure for the player's
 * libraries, including the one named by CURL_LIBRARY_NAME, which is loaded later at run time. It
 * copies each library into lib/ under its soname with the run path $ORIGIN and copies the licence
 * of each owning package. Last, CPublisher writes the executable from a patched copy of the
 * player.
 */
#include "CBundleMaker.h"

#include "CLibraryClosure.h"
#include "CPublisher.h"
#include "bundleFiles.h"
#include "debianPackages.h"
#include "runProgram.h"

#include "net/curlLibraryName.h"

#include <set>
#include <unistd.h>

namespace
{

const mode_t LIBRARY_MODE = 0644;
const mode_t EXECUTABLE_MODE = 0755;

} // end anonymous namespace

CBundleMaker::CBundleMaker(const SPublishRequest& request, const std::string& folder, const std::string& name)
	: Request(request), Folder(folder), Name(name)
{
}

bool CBundleMaker::make()
{
	// Cleared so that a message from an earlier make is never taken for this one; after a failure,
	// an empty Error means the move failed rather than fill, and the move's reason is in error.
	Error.clear();
	if (!isFreeForFolder(Folder))
		return fail("'" + Folder + "' is in the way: the bundle goes into a new or empty folder");
	std::string error;
	const std::string made = makeFolderBeside(Folder, error);
	if (made.empty())
		return fail(error);
	if (!fill(made) || !moveFolderInPlace(made, Folder, error))
	{
		if (Error.empty())
			Error = error;
		removeMadeFolder(made);
		return false;
	}
	return true;
}

bool CBundleMaker::fill(const std::string& folder)
{
	CLibraryClosure closure;
	if (!closure.collect(Request.playerPath, { irr::net::CURL_LIBRARY_NAME }))
		return fail(closure.getError());
	std::vector<std::string> paths;
	std::vector<std::string> sonames;
	for (const CLibraryClosure::SLibrary& library : closure.getLibraries())
	{
		paths.push_back(library.path);
		sonames.push_back(library.soname);
	}
	std::vector<std::string> basePaths;
	for (const CLibraryClosure::SLibrary& library : closure.getBaseLibraries())
		basePaths.push_back(library.path);
	std::vector<std::string> packages;
	std::vector<std::string> basePackages;
	std::string error;
	// Licences come only from the packages of the bundled libraries; base packages are only
	// reported through getBasePackages.
	if (!findOwningPackages(paths, packages, error) || !findOwningPackages(basePaths, basePackages, error))
		return fail(error);
	// The set both drops repeats and sorts, so two base libraries owned by one package give one
	// entry.
	const std::set<std::string> uniqueBase(basePackages.begin(), basePackages.end());
	BasePackages.assign(uniqueBase.begin(), uniqueBase.end());
	return copyLibraries(folder, paths, sonames) && copyLicences(folder, packages) && writeExecutable(folder);
}

bool CBundleMaker::copyLibraries(const std::string& folder, const std::vector<std::string>& paths,
	const std::vector<std::string>& sonames)
{
	std::string error;
	if (!makeFolders(folder + "/lib", error))
		return fail(error);
	// paths and sonames are parallel: entry i of each comes from the same library.
	for (size_t i = 0; i < paths.size(); ++i)
	{
		// Under the name the loader asks for, finding its own needs beside it.
		const std::string copy = folder + "/lib/" + sonames[i];
		if (!copyFile(paths[i], copy, LIBRARY_MODE, error))
			return fail(error);
		if (!setRunPath(copy, "$ORIGIN"))
			return false;
	}
	return true;
}

bool CBundleMaker::copyLicences(const std::string& folder, const std::vector<std::string>& packages)
{
	const std::set<std::string> unique(packages.begin(), packages.end());
	std::string error;
	// A package that owns several bundled libraries gets one licence folder.
	for (const std::string& package : unique)
		if (!makeFolders(folder + "/licenses/" + package, error)
			|| !copyFile(packageLicenceFile(package), folder + "/licenses/" + package + "/copyright", LIBRARY_MODE, error))
			return fail(error);
	return true;
}

bool CBundleMaker::writeExecutable(const std::string& folder)
{
	// The player's copy is given the run path before anything is appended to it.
	const std::string player = folder + "/.player";
	std::string error;
	if (!copyFile(Request.playerPath, player, EXECUTABLE_MODE, error))
		return fail(error);
	// A copy, so Request keeps the caller's player path; the publisher reads the patched copy and
	// writes folder/NAME.
	SPublishRequest request = Request;
	request.playerPath = player;
	request.outputPath = folder + "/" + Name;
	CPublisher publisher(request);
	// fail answers false, so a failed publish still yields false while its message is kept.
	const bool published = setRunPath(player, "$ORIGIN/lib") && (publisher.publish() || fail(publisher.getError()));
	// Removed whether publishing worked or not, so the folder ends up holding only NAME, lib/ and
	// licenses/.
	unlink(player.c_str());
	return published;
}

bool CBundleMaker::setRunPath(const std::string& path, const char* runPath)
{
	const std::vector<std::string> command = { "patchelf", "--set-rpath", runPath, path };
	SProgramOutput output;
	if (!runProgram(command, output))
		return fail("cannot set the run path of '" + path + "': " + describeFailure(command, output));
	return true;
}

bool CBundleMaker::fail(const std::string& what)
{
	Error = what;
	return false;
}
