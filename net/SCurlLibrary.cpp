/*
 * Loads libcurl by name at runtime and fills its function table, keeping one process-wide copy
 * that getCurlLibrary sets up on first use.
 */
#include "net/SCurlLibrary.h"
#include "net/curlLibraryName.h"

#include <dlfcn.h>

namespace irr
{
namespace net
{

const char CURL_LIBRARY_NAME[] = "libcurl.so.4";

namespace
{

template <typename F> bool find(void* handle, const char* name, F& function)
{
	function = reinterpret_cast<F>(dlsym(handle, name));
	return function != nullptr;
}

} // end anonymous namespace

bool loadCurlLibrary(const char* name, SCurlLibrary& library)
{
	// Never unloaded, and set up once for the whole process.
	void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
	if (!handle)
		return false;
	// Filled in a local copy, so library changes only when every function was found; the && chain
	// stops at the first one missing.
	SCurlLibrary found;
	if (find(handle, "curl_global_init", found.global_init) &&
		find(handle, "curl_multi_init", found.multi_init) && find(handle, "curl_multi_cleanup", found.multi_cleanup) &&
		find(handle, "curl_multi_add_handle", found.multi_add_handle) &&
		find(handle, "curl_multi_remove_handle", found.multi_remove_handle) &&
		find(handle, "curl_multi_perform", found.multi_perform) && find(handle, "curl_multi_info_read", found.multi_info_read) &&
		find(handle, "curl_easy_init", found.easy_init) && find(handle, "curl_easy_cleanup", found.easy_cleanup) &&
		find(handle, "curl_easy_setopt", found.easy_setopt) && find(handle, "curl_easy_getinfo", found.easy_getinfo) &&
		find(handle, "curl_easy_strerror", found.easy_strerror))
	{
		library = found;
		return true;
	}
	// An incomplete library is closed again; a complete one stays loaded.
	dlclose(handle);
	return false;
}

const SCurlLibrary* getCurlLibrary()
{
	static SCurlLibrary library;
	// global_init runs only when loading succeeded, once per process. A failure of either is kept,
	// so every later call answers null.
	static const bool loaded = loadCurlLibrary(CURL_LIBRARY_NAME, library) && library.global_init(CURL_GLOBAL_ALL) == CURLE_OK;
	return loaded ? &library : nullptr;
}

} // end namespace net
} // end namespace irr
