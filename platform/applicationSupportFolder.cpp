#include "platform/applicationSupportFolder.h"

#include <cstdlib>

namespace hx
{
namespace platform
{

namespace
{

//! The folder a base-directory variable names, else below the home folder.
irr::core::stringc getBaseFolder(const char* variable, const char* belowHome)
{
	const char* named = getenv(variable);
	// A relative path in the variable is invalid by the base-directory rules and is ignored.
	if (named && named[0] == '/')
	{
		irr::core::stringc folder(named);
		while (folder.size() > 1 && folder.lastChar() == '/')
			folder = folder.subString(0, folder.size() - 1);
		return folder;
	}
	const char* home = getenv("HOME");
	if (home && home[0])
	{
		irr::core::stringc folder(home);
		if (folder.lastChar() != '/')
			folder += "/";
		folder += belowHome;
		return folder;
	}
	return irr::core::stringc();
}

} // end anonymous namespace

irr::core::stringc getApplicationSupportFolder()
{
	return getBaseFolder("XDG_DATA_HOME", ".local/share");
}

irr::core::stringc getApplicationCacheFolder()
{
	return getBaseFolder("XDG_CACHE_HOME", ".cache");
}

} // end namespace platform
} // end namespace hx
