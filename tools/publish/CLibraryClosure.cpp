/*
 * Finds the libraries to bundle by a breadth-first walk. ldd output, for the executable and for
 * each library loaded later, fills Located with where each name lies, and patchelf's list of
 * needed names for each visited file feeds the queue. Names are looked up in Located, so the ldd
 * runs must come before the walk. A name already seen is skipped, which ends cycles and keeps each
 * library once, in the order it was first reached.
 */
#include "CLibraryClosure.h"

#include "baseLibraries.h"
#include "runProgram.h"

#include <deque>
#include <dlfcn.h>
#include <link.h>
#include <set>
#include <sstream>

namespace
{

std::string trimmed(const std::string& text)
{
	const size_t first = text.find_first_not_of(" \t");
	const size_t last = text.find_last_not_of(" \t");
	// Both ends lose spaces and tabs: " \tlibz.so.1 " gives "libz.so.1", and a blank line gives an
	// empty string.
	return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

} // end anonymous namespace

bool CLibraryClosure::collect(const std::string& executable, const std::vector<std::string>& loadedLater)
{
	// Every list is reset, so one object can collect again.
	Located.clear();
	Libraries.clear();
	BaseLibraries.clear();
	Error.clear();
	std::deque<std::string> waiting;
	std::vector<std::string> needed;
	if (!locateDependencies(executable) || !readNeeded(executable, needed))
		return false;
	waiting.insert(waiting.end(), needed.begin(), needed.end());
	for (const std::string& soname : loadedLater)
	{
		if (!locateLoadedLater(soname))
			return false;
		waiting.push_back(soname);
	}
	std::set<std::string> seen;
	while (!waiting.empty())
	{
		const std::string soname = waiting.front();
		waiting.pop_front();
		// When two libraries both need libz.so.1, it is queued twice but walked once.
		if (!seen.insert(soname).second)
			continue;
		const std::map<std::string, std::string>::const_iterator found = Located.find(soname);
		// The loader itself is named without a path.
		if (isBaseLibrary(soname))
		{
			if (found != Located.end())
				BaseLibraries.push_back({ soname, found->second });
			continue;
		}
		if (found == Located.end())
			return fail("the library " + soname + " is not installed on this machine");
		const SLibrary library = { soname, found->second };
		Libraries.push_back(library);
		// Read from the located path, not from the soname; readNeeded clears needed before filling
		// it.
		if (!readNeeded(library.path, needed))
			return false;
		waiting.insert(waiting.end(), needed.begin(), needed.end());
	}
	return true;
}

bool CLibraryClosure::locateDependencies(const std::string& path)
{
	const std::vector<std::string> command = { "ldd", path };
	SProgramOutput output;
	if (!runProgram(command, output))
		return fail("cannot list the libraries of " + path + ": " + describeFailure(command, output));
	std::istringstream lines(output.standardOutput);
	std::string line;
	// "\tlibname.so.1 => /lib/libname.so.1 (0x…)"; the loader and the kernel's page have no arrow.
	while (std::getline(lines, line))
	{
		const size_t arrow = line.find(" => ");
		if (arrow == std::string::npos)
			continue;
		const std::string soname = trimmed(line.substr(0, arrow));
		// arrow + 4 skips " => ".
		std::string where = trimmed(line.substr(arrow + 4));
		if (where.compare(0, 9, "not found") == 0)
			return fail("the library " + soname + " that " + path + " needs is not installed on this machine");
		const size_t address = where.rfind(" (0x");
		// Cuts off the load address: "/lib/libz.so.1 (0x7f00)" keeps "/lib/libz.so.1".
		if (address != std::string::npos)
			where.resize(address);
		// emplace keeps the first place found for a name, so a later ldd run for a loaded-later
		// library never moves an existing entry.
		Located.emplace(soname, where);
	}
	return true;
}

bool CLibraryClosure::readNeeded(const std::string& path, std::vector<std::string>& needed)
{
	needed.clear();
	const std::vector<std::string> command = { "patchelf", "--print-needed", path };
	SProgramOutput output;
	if (!runProgram(command, output))
		return fail("cannot read the libraries " + path + " names: " + describeFailure(command, output));
	std::istringstream lines(output.standardOutput);
	std::string line;
	while (std::getline(lines, line))
		if (!trimmed(line).empty())
			needed.push_back(trimmed(line));
	return true;
}

bool CLibraryClosure::locateLoadedLater(const std::string& soname)
{
	// Asked of this process's loader, which searches as the program's will.
	void* handle = dlopen(soname.c_str(), RTLD_LAZY | RTLD_LOCAL);
	if (!handle)
		return fail("the library " + soname + ", which the player loads when it needs it, is not installed on this machine");
	link_map* map = 0;
	const bool known = dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && *map->l_name;
	// Copied into a std::string before dlclose, since l_name belongs to the loader's map for a
	// handle that closing may unload.
	const std::string path = known ? map->l_name : std::string();
	dlclose(handle);
	if (!known)
		return fail("cannot tell where the library " + soname + " lies");
	Located.emplace(soname, path);
	// Its own dependencies are located too, so the walk can follow what it needs.
	return locateDependencies(path);
}

bool CLibraryClosure::fail(const std::string& what)
{
	Error = what;
	return false;
}
