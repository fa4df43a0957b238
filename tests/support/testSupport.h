#ifndef HX_TEST_SUPPORT_H
#define HX_TEST_SUPPORT_H

#include <irrlicht.h>

#include <functional>
#include <string>
#include <vector>

namespace hxtest
{

//! A fresh, empty folder below the system's temporary folder; removed by the caller's
//! TempFolder going out of scope.
class TempFolder
{
public:
	TempFolder();
	~TempFolder();
	const std::string& path() const { return Path; }
	std::string file(const std::string& name) const { return Path + "/" + name; }

private:
	std::string Path;
};

//! Collects the engine's log lines and their levels (every event is taken).
class CLogLines : public irr::IEventReceiver
{
public:
	bool OnEvent(const irr::SEvent& event) override
	{
		if (event.EventType == irr::EET_LOG_TEXT_EVENT)
		{
			Lines.push_back(event.LogEvent.Text);
			Levels.push_back(event.LogEvent.Level);
		}
		return true;
	}
	void clear()
	{
		Lines.clear();
		Levels.clear();
	}
	irr::u32 count(irr::ELOG_LEVEL level) const
	{
		irr::u32 found = 0;
		for (irr::ELOG_LEVEL logged : Levels)
			found += logged == level;
		return found;
	}
	bool contains(const std::string& text) const
	{
		for (const std::string& line : Lines)
			if (line.find(text) != std::string::npos)
				return true;
		return false;
	}
	std::vector<std::string> Lines;
	std::vector<irr::ELOG_LEVEL> Levels;
};

std::vector<irr::u8> readWholeFile(const std::string& path);
bool writeWholeFile(const std::string& path, const std::vector<irr::u8>& bytes);

//! A read file over a copy of the bytes (one reference for the caller).
irr::io::IReadFile* createReadFileFromBytes(const std::vector<irr::u8>& bytes, const char* name = "archive");

//! A device with the null driver and no window: scene managers, caches and the file system
//! work, nothing is drawn.
irr::IrrlichtDevice* createNullDevice();

//! An OpenGL device with a small window on the current display (run the test under
//! tests/support/with-display.sh). Null when none can be made.
irr::IrrlichtDevice* createOpenGLDevice(irr::u32 width = 64, irr::u32 height = 64);

//! Reads one pixel of the back buffer. Call it after drawing and before endScene: the
//! front buffer reads back black under the virtual display.
irr::video::SColor readBackBufferPixel(irr::s32 x, irr::s32 y, irr::u32 screenHeight);

//! Reads the whole back buffer as RGBA rows, top row first.
std::vector<irr::u8> readBackBuffer(irr::u32 width, irr::u32 height);

//! Path of a program built into build/bin.
std::string builtProgram(const std::string& name);

//! text in single quotes for the shell, its own single quotes kept.
std::string shellQuoted(const std::string& text);

//! Path of a file in the source tree, given relative to its top.
std::string sourceFile(const std::string& relativePath);

//! Path of a file in the build tree, given relative to its top.
std::string buildFile(const std::string& relativePath);

//! Runs a shell command; answers its exit status (-1 when it could not run).
int runCommand(const std::string& command);

//! What a shell command writes to standard output.
std::string commandOutput(const std::string& command);

//! The first line of the text file at path, without its end; empty when there is none.
std::string firstLine(const std::string& path);

//! Bytes the program holds from the allocator now: the sanitizer's count when it replaces the
//! allocator (its quarantine keeps freed blocks out of use, so the resident size grows anyway).
size_t allocatedBytes();

//! What fill adds to an empty attribute list made on device's driver: "name=value" in their
//! order, joined by "; ".
std::string attributesText(irr::IrrlichtDevice* device, const std::function<void(irr::io::IAttributes*)>& fill);

} // end namespace hxtest

#endif
