#include "document/applicationBundle.h"

#include "platform/wholeFile.h"

#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace
{

//! Info.plist is read only to find one name; a larger one is no bundle's.
const size_t MAX_PROPERTY_LIST_BYTES = 1 << 20;

bool isRegularFile(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string withoutTrailingSlashes(std::string path)
{
	while (path.size() > 1 && path.back() == '/')
		path.pop_back();
	return path;
}

//! A name stands for a file inside Contents/MacOS only when it leads nowhere else.
bool isPlainFileName(const std::string& name)
{
	return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

//! The text of the string that follows the key CFBundleExecutable in an XML property list;
//! empty when there is none (a binary property list has none that can be read this way).
std::string executableNamedByPropertyList(const std::string& bundle)
{
	const std::string path = bundle + "/Contents/Info.plist";
	struct stat info;
	std::string text;
	if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || size_t(info.st_size) > MAX_PROPERTY_LIST_BYTES
		|| !hx::platform::readWholeFile(path.c_str(), text))
		return std::string();
	const std::string key = "<key>CFBundleExecutable</key>";
	const std::string open = "<string>";
	const size_t keyAt = text.find(key);
	const size_t openAt = keyAt == std::string::npos ? keyAt : text.find(open, keyAt);
	const size_t closeAt = openAt == std::string::npos ? openAt : text.find("</string>", openAt);
	if (closeAt == std::string::npos)
		return std::string();
	// The value must be the key's own: only white space may stand between them.
	const size_t keyEnd = keyAt + key.size();
	if (text.find_first_not_of(" \t\r\n", keyEnd) != openAt)
		return std::string();
	return text.substr(openAt + open.size(), closeAt - openAt - open.size());
}

std::vector<std::string> filesIn(const std::string& folder)
{
	std::vector<std::string> names;
	DIR* directory = opendir(folder.c_str());
	if (!directory)
		return names;
	while (const dirent* entry = readdir(directory))
	{
		const std::string name = entry->d_name;
		if (isPlainFileName(name) && isRegularFile(folder + "/" + name))
			names.push_back(name);
	}
	closedir(directory);
	return names;
}

} // end anonymous namespace

bool isApplicationBundle(const std::string& folder)
{
	struct stat info;
	return stat((withoutTrailingSlashes(folder) + "/Contents/MacOS").c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool findBundleExecutable(const std::string& bundlePath, std::string& executable, std::string& error)
{
	const std::string bundle = withoutTrailingSlashes(bundlePath);
	const std::string programs = bundle + "/Contents/MacOS";
	const std::string named = executableNamedByPropertyList(bundle);
	if (isPlainFileName(named) && isRegularFile(programs + "/" + named))
	{
		executable = programs + "/" + named;
		return true;
	}
	const size_t slash = bundle.find_last_of('/');
	std::string bundleName = slash == std::string::npos ? bundle : bundle.substr(slash + 1);
	if (bundleName.size() > 4 && bundleName.compare(bundleName.size() - 4, 4, ".app") == 0)
		bundleName.resize(bundleName.size() - 4);
	if (isPlainFileName(bundleName) && isRegularFile(programs + "/" + bundleName))
	{
		executable = programs + "/" + bundleName;
		return true;
	}
	const std::vector<std::string> files = filesIn(programs);
	if (files.size() == 1)
	{
		executable = programs + "/" + files[0];
		return true;
	}
	error = bundlePath + ": the application bundle names no executable in Contents/Info.plist, and Contents/MacOS holds "
		+ std::to_string(files.size()) + " files";
	return false;
}
