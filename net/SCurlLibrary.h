#ifndef HX_S_CURL_LIBRARY_H
#define HX_S_CURL_LIBRARY_H

#include <curl/curl.h>

namespace irr
{
namespace net
{

//! The libcurl functions the network support calls. libcurl is loaded when the first request
//! is made: most applications make none, and loading it with the program would cost every
//! start the thirty libraries it brings along.
struct SCurlLibrary
{
	CURLcode (*global_init)(long flags);
	CURLM* (*multi_init)();
	CURLMcode (*multi_cleanup)(CURLM* multi);
	CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
	CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
	CURLMcode (*multi_perform)(CURLM* multi, int* running);
	CURLMsg* (*multi_info_read)(CURLM* multi, int* queued);
	CURL* (*easy_init)();
	void (*easy_cleanup)(CURL* easy);
	CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
	CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
	const char* (*easy_strerror)(CURLcode code);
};

//! Loads the shared library of that name and finds every function; false, leaving library
//! unchanged, when it cannot be loaded or lacks one of them.
bool loadCurlLibrary(const char* name, SCurlLibrary& library);

//! The system's libcurl, loaded and set up by the first call; null when it cannot be loaded.
const SCurlLibrary* getCurlLibrary();

} // end namespace net
} // end namespace irr

#endif
