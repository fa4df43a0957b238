// The script library's own functions are compiled once and then decoded from memory or from a
// cache file; only a whole, unchanged file of the same library build is decoded.
#include "player/CPlayer.h"
#include "script/CSpidermonkeyScriptEngine.h"
#include "script/selfHostedCode.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

using namespace irr;

namespace
{

std::string Captured;

s32 capture(IScriptEngine* engine)
{
	io::IAttributes* arguments = engine->getParameters();
	Captured = arguments->getAttributeAsString(0).c_str();
	arguments->drop();
	return 0;
}

//! Makes an engine with the kept or cached library functions, runs a few of them and answers
//! what they gave; source is where the functions came from.
std::string runLibraryFunctions(E_SELF_HOSTED_CODE_SOURCE& source)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	CSpidermonkeyScriptEngine* engine = new CSpidermonkeyScriptEngine(device, false, false);
	source = getLastSelfHostedCodeSource();
	engine->registerFunction(&capture, "capture");
	Captured.clear();
	engine->executeCode("capture([3, 1, 2].sort().map(function(x) { return x * 2; }).join() + 'ab'.padStart(4, '-'));");
	engine->drop();
	device->drop();
	return Captured;
}

std::string readFile(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes)
{
	std::ofstream(path, std::ios::binary) << bytes;
}

const char EXPECTED[] = "2,4,6--ab";

} // end anonymous namespace

TEST(SelfHostedCodeFile, OnlyAWholeUnchangedFileOfTheSameLibraryIsFound)
{
	std::string code;
	for (int i = 0; i < 64; ++i)
		code.push_back(char(i * 7));
	const std::string file = encodeSelfHostedCodeFile("library 1", reinterpret_cast<const unsigned char*>(code.data()), code.size());
	size_t offset = 0;
	size_t size = 0;
	ASSERT_TRUE(findSelfHostedCodeInFile(file, "library 1", offset, size));
	EXPECT_EQ(file.substr(offset, size), code);

	for (size_t length = 0; length < file.size(); ++length)
		EXPECT_FALSE(findSelfHostedCodeInFile(file.substr(0, length), "library 1", offset, size)) << "cut at " << length;
	for (size_t at = 0; at < file.size(); ++at)
	{
		std::string changed = file;
		changed[at] = char(changed[at] ^ 0x10);
		EXPECT_FALSE(findSelfHostedCodeInFile(changed, "library 1", offset, size)) << "byte " << at;
	}
	EXPECT_FALSE(findSelfHostedCodeInFile(file + "x", "library 1", offset, size));
	EXPECT_FALSE(findSelfHostedCodeInFile(file, "library 2", offset, size));
	EXPECT_FALSE(findSelfHostedCodeInFile(file, "library 1 ", offset, size));
	EXPECT_FALSE(findSelfHostedCodeInFile(encodeSelfHostedCodeFile("library 1", nullptr, 0), "library 1", offset, size));
}

TEST(SelfHostedCode, TheCacheFileIsWrittenReadAndWhenBrokenCompiledAndWrittenAgain)
{
	hxtest::TempFolder folder;
	E_SELF_HOSTED_CODE_SOURCE source;

	// A folder that is not there yet is made.
	const std::string written = folder.path() + "/not/yet/cache";
	setSelfHostedCodeCacheFile(written);
	EXPECT_EQ(runLibraryFunctions(source), EXPECTED);
	EXPECT_EQ(source, ESHCS_COMPILED);
	const std::string file = readFile(written);
	ASSERT_FALSE(file.empty());

	EXPECT_EQ(runLibraryFunctions(source), EXPECTED);
	EXPECT_EQ(source, ESHCS_MEMORY);

	const std::string copy = folder.path() + "/copy";
	writeFile(copy, file);
	setSelfHostedCodeCacheFile(copy);
	EXPECT_EQ(runLibraryFunctions(source), EXPECTED);
	EXPECT_EQ(source, ESHCS_FILE);

	// A changed byte in the code is never handed to the library.
	const std::string broken = folder.path() + "/broken";
	std::string changed = file;
	changed[file.size() / 2] = char(changed[file.size() / 2] ^ 0xff);
	writeFile(broken, changed);
	setSelfHostedCodeCacheFile(broken);
	EXPECT_EQ(runLibraryFunctions(source), EXPECTED);
	EXPECT_EQ(source, ESHCS_COMPILED);
	EXPECT_EQ(readFile(broken).size(), file.size());

	// A cache that cannot be written costs only the compilation.
	setSelfHostedCodeCacheFile(copy + "/below/a/file");
	EXPECT_EQ(runLibraryFunctions(source), EXPECTED);
	EXPECT_EQ(source, ESHCS_COMPILED);
	setSelfHostedCodeCacheFile(std::string());
}

TEST(SelfHostedCode, ThePlayerKeepsItsCacheInTheUsersCacheFolder)
{
	hxtest::TempFolder folder;
	hxtest::TempFolder cache;
	setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
	CPlayer* player = hxtest::startPlayer(hxtest::publishTwoScenes(folder), false);
	unsetenv("XDG_CACHE_HOME");
	ASSERT_TRUE(player->getScriptEngine());
	EXPECT_FALSE(readFile(cache.path() + "/Helixpane/script-library-functions").empty());
	player->drop();
	setSelfHostedCodeCacheFile(std::string());
}
