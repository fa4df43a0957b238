/*
 * Finds and loads sound-library plug-ins, which are shared libraries in a directory whose names
 * start with "oxp" and end in ".so". Each one not already loaded is opened with dlopen, and its
 * ondixPluginInit entry point is called with the engine and the library version. Its handle is
 * kept in the caller's array until closePlugins closes them all.
 */
#include "sound/ondixPlugins.h"
#include "platform/ownExecutablePath.h"
#include "sound/ondixVersion.h"

#include <dirent.h>
#include <dlfcn.h>

#include <cstring>

using namespace irr;

namespace ondix
{
namespace
{

typedef bool (*PluginInitFunction)(ISoundEngine* engine, const char* version);

const char PLUGIN_PREFIX[] = "oxp";
const char PLUGIN_SUFFIX[] = ".so";

bool isPluginName(const char* name)
{
	const size_t length = std::strlen(name);
	const size_t suffixLength = sizeof(PLUGIN_SUFFIX) - 1;
	// The length test needs at least two characters between prefix and suffix: "oxpa.so" (7
	// characters) is skipped, while "oxpab.so" (8) passes.
	return length > 7 && std::strncmp(name, PLUGIN_PREFIX, sizeof(PLUGIN_PREFIX) - 1) == 0
		&& std::strcmp(name + length - suffixLength, PLUGIN_SUFFIX) == 0;
}

} // end anonymous namespace

core::stringc getPluginDirectory()
{
	core::stringc path = hx::platform::getOwnExecutablePath();
	const s32 slash = path.findLast('/');
	// When there is no slash past the first character, the result is an empty path, which
	// loadPluginsFrom rejects.
	return slash > 0 ? path.subString(0, u32(slash)) : core::stringc();
}

bool loadPluginsFrom(const char* directory, ISoundEngine* engine, core::array<void*>& handles, COndixLogger* logger)
{
	if (!directory || !*directory)
		return false;
	DIR* folder = opendir(directory);
	if (!folder)
		return false;
	bool loadedOne = false;
	while (const dirent* entry = readdir(folder))
	{
		if (!isPluginName(entry->d_name))
			continue;
		core::stringc path(directory);
		path += "/";
		path += entry->d_name;
		// A library already loaded answers its own handle again.
		void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
		if (handle)
		{
			dlclose(handle);
			continue;
		}
		handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
		if (!handle)
		{
			logger->log("Could not load plugin", entry->d_name);
			continue;
		}
		PluginInitFunction init = reinterpret_cast<PluginInitFunction>(dlsym(handle, "ondixPluginInit"));
		if (!init)
		{
			logger->log("Could not find function 'ondixPluginInit' in plugin", entry->d_name);
			dlclose(handle);
			continue;
		}
		handles.push_back(handle);
		init(engine, ONDIX_VERSION);
		logger->log("Loaded plugin", entry->d_name);
		loadedOne = true;
	}
	closedir(folder);
	return loadedOne;
}

void closePlugins(core::array<void*>& handles)
{
	for (u32 i = 0; i < handles.size(); ++i)
		dlclose(handles[i]);
	handles.clear();
}

} // end namespace ondix
