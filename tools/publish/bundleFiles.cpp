/*
 * File-system helpers for building a folder bundle: make a hidden folder beside the target, fill
 * it with copied and written files, then rename it into place or remove it. Copies and text files
 * go through CReplacingOutputFile, which is opened, written and then committed with the file's
 * mode, in that order. folderSizeInKiB and its nftw callback share the file-level SizeSum, because
 * the callback receives no pointer from its caller.
 */
#include "bundleFiles.h"

#include "CReplacingOutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

std::string folderOf(const std::string& path)
{
	// 'dist/App' gives 'dist', 'App' gives '.' and '/App' gives '/'.
	const size_t slash = path.find_last_of('/');
	if (slash == std::string::npos)
		return ".";
	return slash == 0 ? "/" : path.substr(0, slash);
}

std::string withoutTrailingSlashes(std::string path)
{
	// 'out//' becomes 'out', and a lone '/' is kept.
	while (path.size() > 1 && path.back() == '/')
		path.pop_back();
	return path;
}

int removeEntry(const char* path, const struct stat*, int type, FTW*)
{
	// With FTW_DEPTH, a folder is reported as FTW_DP after its contents, so rmdir meets it empty;
	// failures are ignored and the walk goes on.
	if (type == FTW_DP)
		rmdir(path);
	else
		unlink(path);
	return 0;
}

unsigned long long SizeSum = 0;

int addSize(const char*, const struct stat* info, int type, FTW*)
{
	if (type == FTW_F)
		SizeSum += (static_cast<unsigned long long>(info->st_size) + 1023) / 1024;
	return 0;
}

} // end anonymous namespace

std::string makeFolderBeside(const std::string& path, std::string& error)
{
	const std::string whole = withoutTrailingSlashes(path);
	const size_t slash = whole.find_last_of('/');
	const std::string name = slash == std::string::npos ? whole : whole.substr(slash + 1);
	// 'dist/App/' gives 'dist/.App.XXXXXX'. mkdtemp replaces the X's in the buffer and makes the
	// folder with mode 0700, hence the chmod.
	std::string pattern = folderOf(whole) + "/." + name + ".XXXXXX";
	std::vector<char> buffer(pattern.begin(), pattern.end());
	buffer.push_back(0);
	if (!mkdtemp(buffer.data()) || chmod(buffer.data(), 0755) != 0)
	{
		error = "cannot make a folder in '" + folderOf(whole) + "': " + std::strerror(errno);
		return std::string();
	}
	return buffer.data();
}

bool copyFile(const std::string& from, const std::string& to, mode_t mode, std::string& error)
{
	FILE* input = std::fopen(from.c_str(), "rb");
	if (!input)
	{
		error = "cannot read '" + from + "': " + std::strerror(errno);
		return false;
	}
	CReplacingOutputFile output(to);
	bool copied = output.open();
	char buffer[1 << 16];
	size_t got = 0;
	while (copied && (got = std::fread(buffer, 1, sizeof(buffer), input)) > 0)
		copied = output.write(buffer, got);
	// Checked after the loop, since fread returns 0 both at the end of the file and on an error.
	const bool readFailed = std::ferror(input) != 0;
	std::fclose(input);
	if (copied && readFailed)
	{
		error = "cannot read '" + from + "'";
		return false;
	}
	if (!copied || !output.commit(mode))
	{
		error = output.getError();
		return false;
	}
	return true;
}

bool writeTextFile(const std::string& path, const std::string& text, mode_t mode, std::string& error)
{
	CReplacingOutputFile output(path);
	if (output.open() && output.write(text.data(), text.size()) && output.commit(mode))
		return true;
	error = output.getError();
	return false;
}

bool makeFolders(const std::string& path, std::string& error)
{
	// The search starts at 1 so that a leading '/' does not yield an empty part; '/a/b' tries '/a'
	// and then '/a/b'.
	for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1))
	{
		const std::string part = slash == std::string::npos ? path : path.substr(0, slash);
		struct stat info;
		// A part that already exists is left as it is.
		if (stat(part.c_str(), &info) != 0 && mkdir(part.c_str(), 0755) != 0)
		{
			error = "cannot make the folder '" + part + "': " + std::strerror(errno);
			return false;
		}
		if (slash == std::string::npos)
			return true;
	}
}

void removeMadeFolder(const std::string& path)
{
	if (!path.empty())
		nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

bool isFreeForFolder(const std::string& path)
{
	struct stat info;
	// Uses lstat, so a link, even one to an empty folder, does not count as free.
	if (lstat(path.c_str(), &info) != 0)
		return errno == ENOENT;
	if (!S_ISDIR(info.st_mode))
		return false;
	DIR* directory = opendir(path.c_str());
	if (!directory)
		return false;
	int entries = 0;
	while (readdir(directory))
		++entries;
	closedir(directory);
	// Only "." and "..".
	return entries == 2;
}

bool moveFolderInPlace(const std::string& from, const std::string& path, std::string& error)
{
	// rename replaces an empty folder and refuses anything else.
	if (std::rename(from.c_str(), path.c_str()) == 0)
		return true;
	error = "cannot move the folder into '" + path + "': " + std::strerror(errno);
	return false;
}

unsigned long long folderSizeInKiB(const std::string& path)
{
	SizeSum = 0;
	// Not reentrant, because SizeSum is reset here and filled by the walk.
	nftw(path.c_str(), addSize, 16, FTW_PHYS);
	return SizeSum;
}
