#ifndef HX_SELF_HOSTED_CODE_H
#define HX_SELF_HOSTED_CODE_H

#include <cstddef>
#include <string>

struct JSContext;

namespace irr
{

//! The script library compiles the library functions it writes in script itself (sorting,
//! string padding and many more) for every new context, which costs about 15 ms. The compiled
//! form is kept in memory for the process and in a cache file, so that later contexts and later
//! runs decode it instead. Only a file that holds the whole of what this very build of the
//! library wrote, unchanged, is handed to the library.

//! Where the last context got its compiled library functions from.
enum E_SELF_HOSTED_CODE_SOURCE
{
	ESHCS_COMPILED,
	ESHCS_MEMORY,
	ESHCS_FILE
};

//! The cache file later contexts read and write; empty keeps the code in memory only. A
//! different file forgets the code in memory.
void setSelfHostedCodeCacheFile(const std::string& path);

//! Prepares a new context's library functions; false when the library failed, which leaves
//! the context unusable. A failure with kept code forgets it, so the next context compiles.
bool initializeSelfHostedCode(JSContext* context);

E_SELF_HOSTED_CODE_SOURCE getLastSelfHostedCodeSource();

//! A cache file's bytes for code compiled by the library build named identity.
std::string encodeSelfHostedCodeFile(const std::string& identity, const unsigned char* code, size_t size);

//! Finds the code in a cache file's bytes: true with its offset and size when the file is
//! whole, unchanged and written for the library build named identity.
bool findSelfHostedCodeInFile(const std::string& file, const std::string& identity, size_t& offset, size_t& size);

} // end namespace irr

#endif
