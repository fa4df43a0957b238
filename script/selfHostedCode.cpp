#include "script/selfHostedCode.h"

#include "platform/replacedFile.h"
#include "platform/wholeFile.h"

#include <jsapi.h>
#include <js/BuildId.h>
#include <js/Initialization.h>

#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>
#include <vector>

namespace irr
{

namespace
{

const char FILE_MAGIC[4] = { 'H', 'X', 'S', 'C' };
const uint32_t FILE_VERSION = 1;
//! Magic, version, identity length, then after the identity: code size and checksum.
const size_t FIXED_HEADER_BYTES = sizeof(FILE_MAGIC) + 4 + 4;
const size_t CODE_HEADER_BYTES = 8 + 8;
//! Temporary files beside the cache file while it is written.
const char TEMPORARY_FILE_TEMPLATE[] = ".~writing-XXXXXX";

std::string CacheFile;
//! The code in use. The library decodes it in place and keeps pointing into it, so no buffer it
//! was given is ever freed: each stays listed in PinnedBuffers.
const std::string* KeptCode = nullptr;
std::vector<const std::string*>* PinnedBuffers = new std::vector<const std::string*>();
size_t KeptOffset = 0;
size_t KeptSize = 0;
E_SELF_HOSTED_CODE_SOURCE LastSource = ESHCS_COMPILED;

//! Names the library file by path, size, change time and inode: a new build of it is another file.
const std::string& getLibraryIdentity()
{
	static std::string identity;
	if (!identity.empty())
		return identity;
	identity = "script library";
	Dl_info library;
	struct stat status;
	if (dladdr(reinterpret_cast<void*>(&JS_Init), &library) && library.dli_fname && stat(library.dli_fname, &status) == 0)
		identity += std::string(" ") + library.dli_fname + " " + std::to_string(status.st_size) + " " +
			std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec) + " " +
			std::to_string(status.st_ino);
	return identity;
}

//! The library refuses encoded code of another build id.
bool getBuildId(JS::BuildIdCharVector* buildId)
{
	const std::string& identity = getLibraryIdentity();
	return buildId->append(identity.data(), identity.size());
}

void appendNumber(std::string& bytes, uint64_t value, size_t width)
{
	for (size_t i = 0; i < width; ++i)
		bytes.push_back(char((value >> (8 * i)) & 0xff));
}

uint64_t readNumber(const std::string& bytes, size_t offset, size_t width)
{
	uint64_t value = 0;
	for (size_t i = 0; i < width; ++i)
		value |= uint64_t(uint8_t(bytes[offset + i])) << (8 * i);
	return value;
}

void keep(const std::string* bytes, size_t offset, size_t size)
{
	PinnedBuffers->push_back(bytes);
	KeptCode = bytes;
	KeptOffset = offset;
	KeptSize = size;
}

void makeParentFolders(const std::string& path)
{
	for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
		mkdir(path.substr(0, slash).c_str(), 0700);
}

//! Keeps what the library compiled and writes the cache file; a file that cannot be written only
//! costs the next run the compilation.
bool keepCompiledCode(JSContext*, JS::SelfHostedCache code)
{
	keep(new std::string(reinterpret_cast<const char*>(code.data()), code.size()), 0, code.size());
	if (!CacheFile.empty())
	{
		const std::string file = encodeSelfHostedCodeFile(getLibraryIdentity(), code.data(), code.size());
		makeParentFolders(CacheFile);
		hx::platform::replaceWholeFile(CacheFile, file.data(), file.size(), TEMPORARY_FILE_TEMPLATE);
	}
	return true;
}

bool readCacheFile()
{
	std::string* file = new std::string();
	size_t offset = 0;
	size_t size = 0;
	if (!hx::platform::readWholeFile(CacheFile.c_str(), *file) ||
		!findSelfHostedCodeInFile(*file, getLibraryIdentity(), offset, size))
	{
		delete file;
		return false;
	}
	keep(file, offset, size);
	return true;
}

} // end anonymous namespace

void setSelfHostedCodeCacheFile(const std::string& path)
{
	if (path == CacheFile)
		return;
	CacheFile = path;
	KeptCode = nullptr;
}

bool initializeSelfHostedCode(JSContext* context)
{
	static bool buildIdSet = false;
	if (!buildIdSet)
	{
		JS::SetProcessBuildIdOp(&getBuildId);
		buildIdSet = true;
	}
	E_SELF_HOSTED_CODE_SOURCE source = ESHCS_MEMORY;
	if (!KeptCode && !CacheFile.empty() && readCacheFile())
		source = ESHCS_FILE;
	if (!KeptCode)
	{
		LastSource = ESHCS_COMPILED;
		return JS::InitSelfHostedCode(context, nullptr, &keepCompiledCode);
	}
	LastSource = source;
	const uint8_t* code = reinterpret_cast<const uint8_t*>(KeptCode->data()) + KeptOffset;
	if (JS::InitSelfHostedCode(context, JS::SelfHostedCache(code, KeptSize)))
		return true;
	KeptCode = nullptr;
	return false;
}

E_SELF_HOSTED_CODE_SOURCE getLastSelfHostedCodeSource()
{
	return LastSource;
}

std::string encodeSelfHostedCodeFile(const std::string& identity, const unsigned char* code, size_t size)
{
	std::string bytes(FILE_MAGIC, sizeof(FILE_MAGIC));
	appendNumber(bytes, FILE_VERSION, 4);
	appendNumber(bytes, identity.size(), 4);
	bytes += identity;
	appendNumber(bytes, size, 8);
	appendNumber(bytes, hx::platform::hashFnv1a64(code, size), 8);
	bytes.append(reinterpret_cast<const char*>(code), size);
	return bytes;
}

bool findSelfHostedCodeInFile(const std::string& file, const std::string& identity, size_t& offset, size_t& size)
{
	if (file.size() < FIXED_HEADER_BYTES || std::memcmp(file.data(), FILE_MAGIC, sizeof(FILE_MAGIC)) != 0 ||
		readNumber(file, 4, 4) != FILE_VERSION)
		return false;
	const uint64_t identitySize = readNumber(file, 8, 4);
	if (identitySize != identity.size() || file.size() - FIXED_HEADER_BYTES < identitySize + CODE_HEADER_BYTES ||
		file.compare(FIXED_HEADER_BYTES, identitySize, identity) != 0)
		return false;
	const size_t codeHeader = FIXED_HEADER_BYTES + size_t(identitySize);
	const uint64_t codeSize = readNumber(file, codeHeader, 8);
	const size_t codeOffset = codeHeader + CODE_HEADER_BYTES;
	if (codeSize == 0 || codeSize != file.size() - codeOffset ||
		readNumber(file, codeHeader + 8, 8) != hx::platform::hashFnv1a64(file.data() + codeOffset, size_t(codeSize)))
		return false;
	offset = codeOffset;
	size = size_t(codeSize);
	return true;
}

} // end namespace irr
