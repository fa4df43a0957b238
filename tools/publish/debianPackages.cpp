/*
 * Asks the system's package tools, through runProgram, which packages own given files and which
 * architecture packages are built for. findOwningPackages runs a single dpkg-query --search over
 * every name of every path and parses the answers with readOwners into a map from file to package.
 * For each path, it then takes the owner of the first of its names that has one.
 */
#include "debianPackages.h"

#include "runProgram.h"

#include <climits>
#include <cstdlib>
#include <map>
#include <sstream>

namespace
{

//! The names under which a package may have installed the file at path.
std::vector<std::string> namesOf(const std::string& path)
{
	// '/lib/x/libz.so.1' yields itself, its real path if it resolves, and a '/usr/lib/…' form for
	// each of those names that lies under /lib.
	std::vector<std::string> names = { path };
	char resolved[PATH_MAX];
	if (realpath(path.c_str(), resolved))
		names.push_back(resolved);
	const size_t count = names.size();
	// Bounded by count, so the /usr names added inside the loop are not examined again.
	for (size_t i = 0; i < count; ++i)
		if (names[i].compare(0, 5, "/lib/") == 0 || names[i].compare(0, 7, "/lib64/") == 0)
			names.push_back("/usr" + names[i]);
	return names;
}

//! "libfoo1:amd64, libfoo-dev: /usr/lib/x86_64-linux-gnu/libfoo.so.1" gives the first package
//! for the path after the last ": ".
void readOwners(const std::string& text, std::map<std::string, std::string>& owners)
{
	std::istringstream lines(text);
	std::string line;
	while (std::getline(lines, line))
	{
		const size_t separator = line.rfind(": /");
		// rfind takes the last ': /', the one just before the path; diversion lines are skipped.
		if (separator == std::string::npos || line.compare(0, 10, "diversion ") == 0)
			continue;
		// Cut at the first ',' or ':', so 'libfoo1:amd64, libfoo-dev' gives 'libfoo1'.
		std::string package = line.substr(0, line.find_first_of(",:"));
		// emplace keeps the first package listed for a path.
		owners.emplace(line.substr(separator + 2), package);
	}
}

} // end anonymous namespace

bool findOwningPackages(const std::vector<std::string>& paths, std::vector<std::string>& packages, std::string& error)
{
	std::vector<std::string> command = { "dpkg-query", "--search" };
	for (const std::string& path : paths)
		for (const std::string& name : namesOf(path))
			command.push_back(name);
	SProgramOutput output;
	// A name that belongs to no package makes the query fail, and the others still answer.
	runProgram(command, output);
	// Only a negative status counts as failure here, as describeFailure reports it: the query did
	// not run.
	if (output.status < 0)
	{
		error = "cannot ask which packages the libraries come from: " + describeFailure(command, output);
		return false;
	}
	std::map<std::string, std::string> owners;
	readOwners(output.standardOutput, owners);
	packages.clear();
	for (const std::string& path : paths)
	{
		std::string package;
		for (const std::string& name : namesOf(path))
			if (package.empty() && owners.count(name))
				package = owners[name];
		if (package.empty())
		{
			error = path + " belongs to no installed package, so its licence is unknown";
			return false;
		}
		packages.push_back(package);
	}
	return true;
}

std::string packageLicenceFile(const std::string& package)
{
	return "/usr/share/doc/" + package + "/copyright";
}

bool findDebianArchitecture(std::string& architecture, std::string& error)
{
	const std::vector<std::string> command = { "dpkg", "--print-architecture" };
	SProgramOutput output;
	if (!runProgram(command, output))
	{
		error = "cannot tell the package architecture: " + describeFailure(command, output);
		return false;
	}
	// Only the first line is kept, without its newline.
	architecture = output.standardOutput.substr(0, output.standardOutput.find('\n'));
	return !architecture.empty();
}
