// Applications published on other systems: opened behind a Windows executable or inside a macOS
// application bundle, and refused with one line when the file holds none.
#include "document/publishedApplication.h"
#include "document/publishedExecutable.h"
#include "format/CVeskSerializer.h"
#include "tests/support/foreignExecutables.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

using namespace irr;

namespace
{

// The vector is sized from getSize() and filled by a single read, so a test compares the file's
// whole content. A file of size zero skips the read and yields an empty vector.
std::vector<u8> readAll(io::IReadFile* file)
{
	std::vector<u8> bytes(size_t(file->getSize()));
	if (!bytes.empty())
		file->read(bytes.data(), u32(bytes.size()));
	return bytes;
}

// The opening test checks these values after the trailer is read back from the file: width 640 and
// driver 3.
SPublishedTrailer customSettings()
{
	SPublishedTrailer settings;
	settings.windowWidth = 640;
	settings.windowHeight = 360;
	settings.driverType = 3;
	settings.setLoadingText("Loading $PROGRESS$");
	return settings;
}

//! One application, published behind foreign executables in a temporary folder.
class ForeignApplication : public ::testing::Test
{
protected:
	// Image is 300 bytes, each 0x5A. Document is the two-scene document, so each case can compare
	// the bytes read back against both.
	ForeignApplication() : Document(hxtest::twoScenesDocument()), Image(300, 0x5A)
	{
	}

	// Publishes this fixture's document and loading image, with the customSettings trailer,
	// together with the given program's bytes, as publishedBytes builds them.
	std::vector<u8> behind(const std::vector<u8>& program) const
	{
		return hxtest::publishedBytes(program, Document, Image, customSettings());
	}

	// Returns the path of the file it wrote, so that each case table can hold the call itself as
	// the path to open.
	std::string write(const std::string& name, const std::vector<u8>& bytes) const
	{
		hxtest::writeWholeFile(Folder.file(name), bytes);
		return Folder.file(name);
	}

	hxtest::TempFolder Folder;
	const std::vector<u8> Document;
	const std::vector<u8> Image;
};

} // end anonymous namespace

// Every path must open through openPublishedApplication. The trailer, the document and the loading
// image read back from it must match what was published.
TEST_F(ForeignApplication, OpensBehindEveryKindOfExecutableAndInsideBundles)
{
	const std::vector<u8> windows = behind(hxtest::minimalWindowsExecutable());
	const std::vector<u8> mac = behind(hxtest::minimalMacExecutable());
	struct Case
	{
		const char* what;
		std::string path;
	};
	// The initializers run in order, so the last entry points at the executable that the
	// Listed.app entry wrote. The Only.app path is given with a trailing slash.
	const Case cases[] = {
		{ "a Windows executable", write("Game.exe", windows) },
		{ "a macOS executable", write("Game", mac) },
		{ "a bundle whose property list names the executable",
			hxtest::writeApplicationBundle(Folder, "Listed.app", "launcher", mac, true) },
		{ "a bundle's executable named like the bundle", hxtest::writeApplicationBundle(Folder, "Named.app", "Named", mac, false) },
		{ "a bundle's only executable", hxtest::writeApplicationBundle(Folder, "Only.app", "run", mac, false) + "/" },
		{ "the executable inside a bundle", Folder.file("Listed.app/Contents/MacOS/launcher") },
	};
	for (const Case& c : cases)
	{
		SPublishedTrailer trailer;
		std::string error;
		// A null result leaves the reason in error, which the assertion prints together with the
		// case.
		io::IReadFile* file = openPublishedApplication(c.path, trailer, error);
		ASSERT_NE(file, nullptr) << c.what << ": " << error;
		EXPECT_EQ(trailer.windowWidth, 640) << c.what;
		EXPECT_EQ(trailer.driverType, 3) << c.what;
		// Both files are opened from the published file using the trailer's placement. All three
		// are dropped at the end of each case.
		io::IReadFile* document = openDocumentFile(file, trailer);
		io::IReadFile* image = openLoadingImageFile(file, trailer);
		EXPECT_EQ(readAll(document), Document) << c.what;
		EXPECT_EQ(readAll(image), Image) << c.what;
		document->drop();
		image->drop();
		file->drop();
	}
}

// Each bad path is handed to the built player. The run must exit with status 1 and write exactly
// one stderr line that starts with the program's name and holds the expected reason.
TEST_F(ForeignApplication, PlayerRefusesFilesWithoutAnApplicationInOneLineAndFails)
{
	const std::vector<u8> windows = behind(hxtest::minimalWindowsExecutable());
	// Cutting the last 100 bytes removes the end of the file where the trailer sits.
	std::vector<u8> truncated(windows.begin(), windows.end() - 100);
	std::vector<u8> documentOutside = windows;
	// The trailer's document size, grown past the end of the file.
	documentOutside[documentOutside.size() - SPublishedTrailer::BYTE_SIZE + 11] = 0x7F;
	std::vector<u8> imageOutside = windows;
	// Byte 15 of the trailer is set to 0x7F, which the case table expects to place the loading
	// image outside the file.
	imageOutside[imageOutside.size() - SPublishedTrailer::BYTE_SIZE + 15] = 0x7F;
	// The document is written with version "0651" and no loading image, so its version, not its
	// placement, is what gets refused.
	const std::vector<u8> newer = hxtest::publishedBytes(hxtest::minimalWindowsExecutable(),
		hxtest::documentBytes("0651", [](CVeskSerializer*) {}), {}, customSettings());
	// The trailer still has the document's size, but those bytes are all spaces, so they hold no
	// document.
	const std::vector<u8> noDocument = hxtest::publishedBytes(hxtest::minimalWindowsExecutable(),
		std::vector<u8>(Document.size(), 0x20), {}, customSettings());
	// A folder that exists but is no application bundle.
	mkdir(Folder.file("plain folder").c_str(), 0755);
	// The bundle has two files in Contents/MacOS, and its Info.plist names an executable by a path
	// leading out of the bundle. The expected message counts that name as naming no executable.
	const std::string ambiguous = hxtest::writeApplicationBundle(Folder, "Two.app", "first", windows, false);
	hxtest::writeWholeFile(ambiguous + "/Contents/MacOS/second", windows);
	const std::string escaping = "<plist><dict><key>CFBundleExecutable</key><string>../../Game.exe</string></dict></plist>";
	hxtest::writeWholeFile(ambiguous + "/Contents/Info.plist", std::vector<u8>(escaping.begin(), escaping.end()));
	// Game.exe really exists at the place the escaping name points to, so the refusal cannot come
	// from a missing file.
	write("Game.exe", windows);

	struct Case
	{
		std::string path;
		const char* says;
	};
	const Case cases[] = {
		{ Folder.file("missing.exe"), "cannot be read" },
		{ Folder.file("plain folder"), "no application bundle" },
		{ write("plain.exe", hxtest::minimalWindowsExecutable()), "no application is published in it" },
		{ write("picture.png", hxtest::readWholeFile(hxtest::sourceFile("docs/demo.png"))),
			"no application is published in it" },
		{ write("truncated.exe", truncated), "no application is published in it" },
		{ write("document-outside.exe", documentOutside), "places the document outside the file" },
		{ write("image-outside.exe", imageOutside), "places the loading image outside the file" },
		{ write("no-document.exe", noDocument), "points at no document" },
		{ write("newer.exe", newer), "version 0651, newer than this player reads" },
		{ ambiguous, "names no executable in Contents/Info.plist, and Contents/MacOS holds 2 files" },
	};
	for (const Case& c : cases)
	{
		const std::string errors = Folder.file("stderr");
		// DISPLAY is removed from the environment and stderr goes to one file. The `2>`
		// redirection overwrites that file for every case.
		const int status = hxtest::runCommand("env -u DISPLAY " + hxtest::shellQuoted(hxtest::builtProgram("helixpane-player"))
			+ " -windowed " + hxtest::shellQuoted("-play:" + c.path) + " 2> " + hxtest::shellQuoted(errors));
		const std::vector<u8> bytes = hxtest::readWholeFile(errors);
		const std::string text(bytes.begin(), bytes.end());
		EXPECT_EQ(status, 1) << c.path;
		EXPECT_EQ(text.find("helixpane-player: "), 0u) << text;
		EXPECT_NE(text.find(c.says), std::string::npos) << text;
		// Exactly one newline means the whole refusal is a single line.
		EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
	}
}
