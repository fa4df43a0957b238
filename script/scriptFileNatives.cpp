// Files and the working directory. Names are relative to the file system's working directory;
// names written on another system find their files here too.
#include "script/CScriptArguments.h"
#include "script/scriptApplicationNatives.h"
#include "script/scriptFileText.h"
#include "services/foreignFileNames.h"

#include <IFileSystem.h>
#include <IReadFile.h>
#include <IrrlichtDevice.h>

#include <cstdio>
#include <vector>

using namespace irr;

namespace
{

//! The largest file a script reads or writes, as large as an HTTP answer may be: a script
//! reads back whatever it saved. A larger one is refused whole, never cut.
const size_t MAX_FILE_BYTES = 16 * 1024 * 1024;

} // end anonymous namespace

s32 hxpSetWorkingDirectory(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 1)
	{
		arguments.log("Could not set working directory, wrong amount of parameters.");
		return 0;
	}
	const core::stringc path = resolveForeignFileName(arguments->getAttributeAsString(0).c_str(), engine->getDevice()->getLogger());
	if (engine->getDevice()->getFileSystem()->changeWorkingDirectoryTo(path.c_str()))
		arguments.log("Set working directory to", path.c_str());
	else
		arguments.log("Could not set working directory to", path.c_str());
	return 0;
}

s32 hxpReadFileContent(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 1)
	{
		arguments.log("Could not read file content, wrong amount of parameters.");
		return 0;
	}
	const core::stringc name = resolveForeignFileName(arguments->getAttributeAsString(0).c_str(), engine->getDevice()->getLogger());
	io::IReadFile* file = engine->getDevice()->getFileSystem()->createAndOpenFile(name.c_str());
	if (!file)
		return 0;
	const long size = file->getSize();
	if (size < 0 || size_t(size) > MAX_FILE_BYTES)
	{
		file->drop();
		arguments.log("Could not read file content, the file is larger than 16 MiB", name.c_str());
		return 0;
	}
	std::vector<unsigned char> data(size_t(size) + 1);
	const s32 read = file->read(data.data(), u32(size));
	file->drop();
	if (read != s32(size))
	{
		arguments.log("Could not read file content", name.c_str());
		return 0;
	}
	bool cutAtZero = false;
	const std::string text = decodeFileText(data.data(), size_t(size), cutAtZero);
	if (cutAtZero)
		arguments.log("The file content ends at its first zero character", name.c_str());
	engine->setReturnValue(text.c_str());
	return 0;
}

s32 hxpWriteFileContent(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 2)
	{
		arguments.log("Could not write file content, wrong amount of parameters.");
		return 0;
	}
	const core::stringc name = resolveForeignFileNameToCreate(arguments->getAttributeAsString(0).c_str(), engine->getDevice()->getLogger());
	// The text as it came, in UTF-8, which reading takes as it is.
	const core::stringc text = arguments->getAttributeAsString(1);
	// Refused before the file is opened: the file the script saved before stays as it was.
	if (text.size() > MAX_FILE_BYTES)
	{
		arguments.log("Could not write file content, the text is larger than 16 MiB", name.c_str());
		return 0;
	}
	// Relative to the working directory the file system changed to. Every step is checked,
	// closing too, so that a full disk is reported instead of leaving a short file unsaid.
	std::FILE* file = std::fopen(name.c_str(), "wb");
	if (!file)
	{
		arguments.log("Could not open file for writing file content.", name.c_str());
		return 0;
	}
	const bool written = std::fwrite(text.c_str(), 1, text.size(), file) == text.size();
	const bool closed = std::fclose(file) == 0;
	if (!written || !closed)
		arguments.log("Could not write file content, the file is incomplete", name.c_str());
	return 0;
}

s32 hxpFileExist(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 1)
	{
		arguments.log("Could not test for file existance, wrong amount of parameters.");
		return 0;
	}
	const core::stringc name = resolveForeignFileName(arguments->getAttributeAsString(0).c_str(), engine->getDevice()->getLogger());
	engine->setReturnValue(engine->getDevice()->getFileSystem()->existFile(name));
	return 0;
}

s32 hxpFileDelete(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 1)
	{
		arguments.log("Could not delete file, wrong amount of parameters.");
		return 0;
	}
	// A file that is not there is already what the script asked for.
	std::remove(resolveForeignFileName(arguments->getAttributeAsString(0).c_str(), engine->getDevice()->getLogger()).c_str());
	return 0;
}
