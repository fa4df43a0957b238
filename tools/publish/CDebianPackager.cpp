/*
 * Packs a published application as a Debian package. make builds a staging root beside the package
 * path, and fill puts a CBundleMaker bundle under opt/NAME, an icon when a loading image exists, a
 * menu entry and DEBIAN/control into it. build then runs dpkg-deb on that root. The staging root
 * is removed whether or not this worked. build writes into a folder of its own and renames the
 * result onto the package path, so that path is replaced only by a finished package. The control
 * file comes last because its Installed-Size measures everything else already in the root.
 */
#include "CDebianPackager.h"

#include "CBundleMaker.h"
#include "applicationIcon.h"
#include "bundleFiles.h"
#include "debianPackages.h"
#include "runProgram.h"

#include "document/publishedApplication.h"
#include "document/publishedExecutable.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace irr;

namespace
{

const mode_t DATA_MODE = 0644;

// Only ASCII capitals change; every other byte, including the bytes of UTF-8 letters, passes as it
// is.
std::string lowerCase(std::string text)
{
	for (char& c : text)
		if (c >= 'A' && c <= 'Z')
			c = char(c - 'A' + 'a');
	return text;
}

std::string firstLine(const std::string& text)
{
	// With no line break, find gives npos and the whole text is kept.
	return text.substr(0, text.find('\n'));
}

//! The description's further lines as a control file continues a field: each after a space,
//! an empty one as " .".
std::string continuationLines(const std::string& text)
{
	std::string lines;
	// Each pass takes the line after the break at start: "Sums up\n\nMore" gives " .\n" for the
	// empty second line and " More\n" for the third; a line holding only spaces or tabs counts as
	// empty.
	size_t start = text.find('\n');
	while (start != std::string::npos)
	{
		const size_t end = text.find('\n', start + 1);
		const std::string line = text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
		lines += line.find_first_not_of(" \t") == std::string::npos ? " .\n" : " " + line + "\n";
		start = end;
	}
	return lines;
}

//! A desktop entry's text value: its escapes for the backslash and the control characters.
std::string desktopEntryText(const std::string& text)
{
	std::string out;
	for (char c : text)
	{
		if (c == '\\')
			out += "\\\\";
		else if (c == '\t')
			out += "\\t";
		else if (c == '\r')
			out += "\\r";
		else
			out += c;
	}
	return out;
}

//! The upstream part of an installed package's version ("2.36" of "2.36-9+deb12u9"), or empty.
std::string installedUpstreamVersion(const std::string& package)
{
	const std::vector<std::string> command = { "dpkg-query", "--show", "--showformat=${Version}", package };
	SProgramOutput output;
	if (!runProgram(command, output))
		return std::string();
	const std::string version = output.standardOutput;
	const size_t colon = version.find(':');
	// The epoch is dropped first, then everything from the last hyphen: "1:2.36-9" gives "2.36",
	// and a version without a hyphen is kept whole.
	const std::string withoutEpoch = colon == std::string::npos ? version : version.substr(colon + 1);
	return withoutEpoch.substr(0, withoutEpoch.rfind('-'));
}

} // end anonymous namespace

CDebianPackager::CDebianPackager(const SPublishRequest& request, const SPackageRequest& package)
	: Request(request), Package(package), PackageName(lowerCase(package.name))
{
	// "My_Game" becomes "my-game".
	for (char& c : PackageName)
		if (c == '_')
			c = '-';
}

bool CDebianPackager::make()
{
	Error.clear();
	std::string error;
	const std::string root = makeFolderBeside(Package.debianPackagePath, error);
	if (root.empty())
		return fail(error);
	const bool made = fill(root) && build(root);
	// Removed on success too: the package itself is built in build's own folder, not in root.
	removeMadeFolder(root);
	return made;
}

bool CDebianPackager::fill(const std::string& root)
{
	std::string error;
	if (!makeFolders(root + "/opt", error))
		return fail(error);
	// The executable inside the bundle is also named NAME, which is the path the menu entry's Exec
	// line points at.
	CBundleMaker bundle(Request, root + "/opt/" + Package.name, Package.name);
	if (!bundle.make())
		return fail(bundle.getError());
	bool hasIcon = false;
	// hasIcon tells writeMenuEntry whether to add an Icon line; the bundle's base packages become
	// the Depends field.
	return writeIcon(root, hasIcon) && writeMenuEntry(root, hasIcon) && writeControl(root, bundle.getBasePackages());
}

io::IReadFile* CDebianPackager::openIconImage()
{
	if (!Request.loadingImagePath.empty())
		return io::createReadFile(Request.loadingImagePath.c_str());
	if (Request.fromPath.empty())
		return 0;
	SPublishedTrailer trailer;
	std::string error;
	io::IReadFile* published = openPublishedApplication(Request.fromPath, trailer, error);
	// A published application that cannot be opened gives no icon rather than a failure.
	if (!published)
		return 0;
	io::IReadFile* image = openLoadingImageFile(published, trailer);
	published->drop();
	return image;
}

bool CDebianPackager::writeIcon(const std::string& root, bool& hasIcon)
{
	io::IReadFile* image = openIconImage();
	hasIcon = image != 0;
	// Having no image is not a fault: the package is then made without an icon.
	if (!image)
		return true;
	// The file is named after PackageName so that the menu entry's Icon value finds it in the
	// hicolor theme.
	const std::string folder = root + "/usr/share/icons/hicolor/" + std::to_string(APPLICATION_ICON_SIDE) + "x"
		+ std::to_string(APPLICATION_ICON_SIDE) + "/apps";
	std::string error;
	const bool written = makeFolders(folder, error) && writeApplicationIcon(image, folder + "/" + PackageName + ".png", error)
		&& chmod((folder + "/" + PackageName + ".png").c_str(), DATA_MODE) == 0;
	image->drop();
	return written || fail(error);
}

bool CDebianPackager::writeMenuEntry(const std::string& root, bool hasIcon)
{
	const std::string folder = root + "/usr/share/applications";
	std::string entry = "[Desktop Entry]\nType=Application\nName=" + Package.name + "\nComment="
		+ desktopEntryText(firstLine(Package.description)) + "\nExec=/opt/" + Package.name + "/" + Package.name + "\n";
	if (hasIcon)
		entry += "Icon=" + PackageName + "\n";
	entry += "Terminal=false\nCategories=Game;\n";
	std::string error;
	if (!makeFolders(folder, error) || !writeTextFile(folder + "/" + PackageName + ".desktop", entry, DATA_MODE, error))
		return fail(error);
	return true;
}

bool CDebianPackager::writeControl(const std::string& root, const std::vector<std::string>& basePackages)
{
	std::string architecture;
	std::string error;
	if (!findDebianArchitecture(architecture, error))
		return fail(error);
	// The libraries were built against this C library and need it or a newer one.
	std::string depends;
	for (const std::string& package : basePackages)
	{
		// Only libc6 gets a lower bound. With "2.36-9" installed and the base packages libc6 and
		// libstdc++6, Depends reads "libc6 (>= 2.36), libstdc++6"; when dpkg-query fails, libc6
		// stays unbounded.
		const std::string version = package == "libc6" ? installedUpstreamVersion(package) : std::string();
		depends += (depends.empty() ? "" : ", ") + package + (version.empty() ? "" : " (>= " + version + ")");
	}
	// Installed-Size is measured before DEBIAN/ is written, over the bundle, the icon and the menu
	// entry.
	const std::string control = "Package: " + PackageName + "\nVersion: " + Package.version + "\nArchitecture: "
		+ architecture + "\nMaintainer: " + getMaintainer() + "\nInstalled-Size: " + std::to_string(folderSizeInKiB(root))
		+ "\nDepends: " + depends + "\nSection: games\nPriority: optional\nDescription: " + firstLine(Package.description)
		+ "\n" + continuationLines(Package.description);
	if (!makeFolders(root + "/DEBIAN", error) || !writeTextFile(root + "/DEBIAN/control", control, DATA_MODE, error))
		return fail(error);
	return true;
}

bool CDebianPackager::build(const std::string& root)
{
	std::string error;
	// A separate folder, so dpkg-deb never writes at the package path itself; only a finished file
	// is renamed there.
	const std::string folder = makeFolderBeside(Package.debianPackagePath + ".build", error);
	if (folder.empty())
		return fail(error);
	const std::string built = folder + "/package.deb";
	// zstd packs the libraries in seconds where xz takes minutes, for a package a quarter larger;
	// Debian 12 and the systems after it install it.
	const std::vector<std::string> command = { "dpkg-deb", "--root-owner-group", "-Zzstd", "--build", root, built };
	SProgramOutput output;
	// --root-owner-group makes every file in the archive owned by root rather than by the user who
	// builds it.
	bool made = runProgram(command, output) || fail("cannot build the package: " + describeFailure(command, output));
	if (made && (chmod(built.c_str(), DATA_MODE) != 0 || std::rename(built.c_str(), Package.debianPackagePath.c_str()) != 0))
		made = fail("cannot write '" + Package.debianPackagePath + "': " + std::strerror(errno));
	removeMadeFolder(folder);
	return made;
}

std::string CDebianPackager::getMaintainer() const
{
	// The given maintainer wins. Otherwise DEBFULLNAME and DEBEMAIL are used, each falling back on
	// its own to the login name; an empty variable counts as unset. So with neither set, login
	// "build" on host "desk" gives "build <build@desk>".
	if (!Package.maintainer.empty())
		return Package.maintainer;
	const char* fullName = std::getenv("DEBFULLNAME");
	const char* address = std::getenv("DEBEMAIL");
	const passwd* user = getpwuid(getuid());
	const std::string login = user && user->pw_name ? user->pw_name : "author";
	// The rest of the array is zeroed and gethostname gets one byte less than its size, so the
	// last byte stays a terminator even when a long host name is cut.
	char host[256] = "localhost";
	gethostname(host, sizeof(host) - 1);
	return std::string(fullName && *fullName ? fullName : login.c_str()) + " <"
		+ (address && *address ? std::string(address) : login + "@" + host) + ">";
}

bool CDebianPackager::fail(const std::string& what)
{
	Error = what;
	return false;
}
