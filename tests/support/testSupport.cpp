/*
 * File, process, device and pixel helpers shared by the tests. TempFolder creates a unique folder
 * under /tmp and removes it through runCommand when destroyed, and commandOutput uses one to
 * capture a command's output. Devices are created with logging off, and the OpenGL one is retried
 * while the display refuses. The back-buffer readers turn OpenGL's bottom-up rows into top-down
 * ones, and allocatedBytes reports heap use from the sanitizer or glibc.
 */
#include "tests/support/testSupport.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's allocator interface; GCC installs no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using namespace irr;

namespace hxtest
{

TempFolder::TempFolder()
{
	// mkdtemp replaces the X's in place; when it fails, Path becomes /tmp, which the destructor
	// refuses to remove.
	char pattern[] = "/tmp/helixpane-test-XXXXXX";
	const char* made = mkdtemp(pattern);
	Path = made ? made : "/tmp";
}

TempFolder::~TempFolder()
{
	// Only paths strictly below /tmp/ are removed.
	if (Path.size() > 5 && Path.compare(0, 5, "/tmp/") == 0)
		runCommand("rm -rf '" + Path + "'");
}

std::vector<u8> readWholeFile(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeWholeFile(const std::string& path, const std::vector<u8>& bytes)
{
	std::ofstream out(path, std::ios::binary);
	out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
	return bool(out);
}

io::IReadFile* createReadFileFromBytes(const std::vector<u8>& bytes, const char* name)
{
	// The memory file is told to delete the copy when dropped; an empty vector still gets a
	// one-byte buffer to hand over, with size 0.
	u8* copy = new u8[bytes.size() ? bytes.size() : 1];
	if (!bytes.empty())
		memcpy(copy, bytes.data(), bytes.size());
	return io::createMemoryReadFile(copy, long(bytes.size()), name, true);
}

IrrlichtDevice* createNullDevice()
{
	SIrrlichtCreationParameters parameters;
	parameters.DriverType = video::EDT_NULL;
	parameters.WindowSize = core::dimension2du(320, 240);
	IrrlichtDevice* device = createDeviceEx(parameters);
	if (device)
		device->getLogger()->setLogLevel(ELL_NONE);
	return device;
}

IrrlichtDevice* createOpenGLDevice(u32 width, u32 height)
{
	SIrrlichtCreationParameters parameters;
	parameters.DriverType = video::EDT_OPENGL;
	parameters.WindowSize = core::dimension2du(width, height);
	parameters.Bits = 24;
	parameters.ZBufferBits = 24;
	// A display server that has just closed the previous test's connection now and then refuses
	// the next one for a moment.
	IrrlichtDevice* device = 0;
	// Up to five attempts 200 ms apart, so at most 0.8 s of waiting.
	for (int attempt = 0; attempt < 5 && !device; ++attempt)
	{
		if (attempt)
			usleep(200000);
		device = createDeviceEx(parameters);
	}
	if (device)
		device->getLogger()->setLogLevel(ELL_NONE);
	return device;
}

video::SColor readBackBufferPixel(s32 x, s32 y, u32 screenHeight)
{
	u8 rgba[4] = { 0, 0, 0, 0 };
	glReadBuffer(GL_BACK);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	// OpenGL counts rows from the bottom, so with height 240, y 0 reads row 239; the bytes come as
	// RGBA, and SColor takes alpha first.
	glReadPixels(x, GLint(screenHeight) - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
	return video::SColor(rgba[3], rgba[0], rgba[1], rgba[2]);
}

std::vector<u8> readBackBuffer(u32 width, u32 height)
{
	std::vector<u8> pixels(size_t(width) * height * 4);
	glReadBuffer(GL_BACK);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
	// OpenGL answers the bottom row first.
	std::vector<u8> flipped(pixels.size());
	const size_t row = size_t(width) * 4;
	for (u32 y = 0; y < height; ++y)
		memcpy(flipped.data() + y * row, pixels.data() + (height - 1 - y) * row, row);
	return flipped;
}

std::string builtProgram(const std::string& name)
{
	return std::string(HX_BINARY_DIR) + "/bin/" + name;
}

std::string shellQuoted(const std::string& text)
{
	std::string out = "'";
	// Each single quote closes the quoted text, adds an escaped quote and reopens it, so it's
	// becomes 'it'\''s'.
	for (char c : text)
		out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
	return out + "'";
}

std::string sourceFile(const std::string& relativePath)
{
	return std::string(HX_SOURCE_DIR) + "/" + relativePath;
}

std::string buildFile(const std::string& relativePath)
{
	return std::string(HX_BINARY_DIR) + "/" + relativePath;
}

int runCommand(const std::string& command)
{
	const int status = system(command.c_str());
	// Also answers -1 when the command was ended by a signal rather than exiting.
	if (status == -1 || !WIFEXITED(status))
		return -1;
	return WEXITSTATUS(status);
}

std::string commandOutput(const std::string& command)
{
	TempFolder folder;
	const std::string out = folder.file("output.txt");
	// Standard error is discarded, and the output file disappears with the folder.
	runCommand(command + " > '" + out + "' 2>/dev/null");
	const std::vector<irr::u8> text = readWholeFile(out);
	return std::string(text.begin(), text.end());
}

std::string firstLine(const std::string& path)
{
	std::ifstream in(path);
	std::string line;
	std::getline(in, line);
	return line;
}

size_t allocatedBytes()
{
#ifdef __SANITIZE_ADDRESS__
	return __sanitizer_get_current_allocated_bytes();
#else
	const struct mallinfo2 info = mallinfo2();
	// Bytes in use in the main arena plus those in separately mapped blocks.
	return info.uordblks + info.hblkhd;
#endif
}

std::string attributesText(IrrlichtDevice* device, const std::function<void(io::IAttributes*)>& fill)
{
	// The list is made here and dropped once its text is joined.
	io::IAttributes* attributes = device->getFileSystem()->createEmptyAttributes(device->getVideoDriver());
	fill(attributes);
	std::string text;
	for (u32 i = 0; i < attributes->getAttributeCount(); ++i)
		text += std::string(i ? "; " : "") + attributes->getAttributeName(s32(i)) + "="
			+ attributes->getAttributeAsString(s32(i)).c_str();
	attributes->drop();
	return text;
}

} // end namespace hxtest
