/*
 * Maps a name written on another system onto a path that exists here. findForeignFileName splits
 * the name into parts, with backslashes read as separators and any drive letter dropped. It then
 * walks the parts from the root or the working directory, keeping each part that exists as written
 * and otherwise searching its folder for a match that ignores ASCII case. The resolve functions
 * wrap it, log any replacement and fall back to the name as given.
 */
#include "services/foreignFileNames.h"

#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace irr;

namespace
{

bool exists(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0;
}

char lowerAscii(char c)
{
	return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Compares up to the end of the shorter string, then requires both strings to end there; bytes
// other than ASCII letters must match exactly.
bool equalIgnoringAsciiCase(const std::string& a, const char* b)
{
	size_t i = 0;
	for (; i < a.size() && b[i]; ++i)
		if (lowerAscii(a[i]) != lowerAscii(b[i]))
			return false;
	return i == a.size() && !b[i];
}

//! The entry of folder that is part in another case; of several, the first in byte order, so
//! that the same name always finds the same file. Empty when there is none.
std::string findIgnoringCase(const std::string& folder, const std::string& part)
{
	std::string best;
	// An empty folder means the working directory, where relative names start.
	DIR* directory = opendir(folder.empty() ? "." : folder.c_str());
	if (!directory)
		return best;
	// Keeps the smallest matching name in byte order, so "ABC" is chosen over "abc" when both
	// exist.
	while (const dirent* entry = readdir(directory))
		if (equalIgnoringAsciiCase(part, entry->d_name) && (best.empty() || best > entry->d_name))
			best = entry->d_name;
	closedir(directory);
	return best;
}

//! The parts of name between separators (either slash), without a drive letter; rooted tells
//! whether it began at the root.
std::vector<std::string> splitForeignName(const char* name, bool& rooted)
{
	std::string text(name);
	for (char& c : text)
		if (c == '\\')
			c = '/';
	// Backslashes are already slashes at this point, so "C:\x" has become "C:/x" and now becomes
	// "/x".
	if (text.size() >= 2 && text[1] == ':' && lowerAscii(text[0]) >= 'a' && lowerAscii(text[0]) <= 'z')
		text.erase(0, 2);
	rooted = !text.empty() && text[0] == '/';
	std::vector<std::string> parts;
	size_t start = 0;
	// Empty parts from doubled or trailing separators are dropped: "/a//b/" gives the parts "a"
	// and "b", with rooted set.
	while (start <= text.size())
	{
		size_t end = text.find('/', start);
		if (end == std::string::npos)
			end = text.size();
		if (end > start)
			parts.push_back(text.substr(start, end - start));
		start = end + 1;
	}
	return parts;
}

core::stringc resolveAndLog(const c8* name, bool mayBeCreated, ILogger* logger)
{
	core::stringc found;
	if (!findForeignFileName(name, mayBeCreated, found))
		return core::stringc(name ? name : "");
	if (logger)
		logger->log((core::stringc("Found ") + name + " as " + found).c_str(), ELL_INFORMATION);
	return found;
}

} // end anonymous namespace

bool findForeignFileName(const c8* name, bool mayBeCreated, core::stringc& found)
{
	if (!name || !*name || exists(name))
		return false;
	bool rooted = false;
	const std::vector<std::string> parts = splitForeignName(name, rooted);
	if (parts.empty())
		return false;
	std::string path = rooted ? "/" : "";
	for (size_t i = 0; i < parts.size(); ++i)
	{
		const std::string& part = parts[i];
		const bool last = i + 1 == parts.size();
		std::string entry = part;
		if (part != "." && part != ".." && !exists(path + part))
		{
			entry = findIgnoringCase(path, part);
			if (entry.empty() && !(last && mayBeCreated))
				return false;
			if (entry.empty())
				entry = part;
		}
		path += entry;
		if (!last)
			path += "/";
	}
	// A result equal to the name replaces nothing. This happens, for example, when only the last
	// part is missing and every folder above it exists exactly as written.
	if (path == name)
		return false;
	found = path.c_str();
	return true;
}

core::stringc resolveForeignFileName(const c8* name, ILogger* logger)
{
	return resolveAndLog(name, false, logger);
}

core::stringc resolveForeignFileNameToCreate(const c8* name, ILogger* logger)
{
	return resolveAndLog(name, true, logger);
}
