#ifndef HX_C_LIBRARY_CLOSURE_H
#define HX_C_LIBRARY_CLOSURE_H

#include <map>
#include <string>
#include <vector>

//! The shared libraries a program needs beyond the base system, as this system's loader finds
//! them: what the program names, what those name in turn, and what the program loads itself
//! later on. Libraries of the base system end the walk; their own needs come with them.
class CLibraryClosure
{
public:
	struct SLibrary
	{
		//! The name the loader looks for.
		std::string soname;
		std::string path;
	};

	//! Walks from executable and from the libraries it loads by name while it runs. False with
	//! getError when a library is missing or cannot be read.
	bool collect(const std::string& executable, const std::vector<std::string>& loadedLater);

	//! What a bundle must carry, in the order found.
	const std::vector<SLibrary>& getLibraries() const { return Libraries; }
	//! The base libraries the walk reached; the system must provide them.
	const std::vector<SLibrary>& getBaseLibraries() const { return BaseLibraries; }

	const std::string& getError() const { return Error; }

private:
	//! Adds where the loader finds every library that path needs, directly or not.
	bool locateDependencies(const std::string& path);
	//! The names of the libraries path names itself.
	bool readNeeded(const std::string& path, std::vector<std::string>& needed);
	bool locateLoadedLater(const std::string& soname);
	bool fail(const std::string& what);

	std::map<std::string, std::string> Located;
	std::vector<SLibrary> Libraries;
	std::vector<SLibrary> BaseLibraries;
	std::string Error;
};

#endif
