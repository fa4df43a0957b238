// The publishing tool, run as a program on temporary files, and the demo document it publishes.
#include "format/CVeskDeserializer.h"
#include "document/CVeskDocument.h"
#include "scene/CVeskScene.h"
#include "tests/support/veskTestDocuments.h"
#include "document/publishedExecutable.h"
#include "format/veskVersion.h"
#include "tests/support/foreignExecutables.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <cstring>
#include <set>
#include <sys/stat.h>

using namespace irr;

namespace
{

// Byte i is seed + 7*i + (i >> 8), truncated to 8 bits. For seed 1 and i = 300 that is 1 + 2100 +
// 1 = 2102, stored as 54. The fixture uses seeds 1, 2 and 3, so the player, document and image
// start with different bytes, and a piece written in the wrong place fails the byte comparisons.
std::vector<u8> patternBytes(size_t size, u8 seed)
{
	std::vector<u8> bytes(size);
	for (size_t i = 0; i < size; ++i)
		bytes[i] = u8(seed + i * 7 + (i >> 8));
	return bytes;
}

std::vector<u8> readAll(io::IReadFile* file)
{
	// A zero-sized file skips the read and yields an empty vector.
	std::vector<u8> bytes(size_t(file->getSize()));
	if (!bytes.empty())
		file->read(bytes.data(), u32(bytes.size()));
	return bytes;
}

std::set<std::string> entriesOf(const std::string& folder)
{
	std::set<std::string> names;
	// If the folder cannot be opened, the loop condition is null at once and the set stays empty.
	// "." and ".." are dropped so that only real entries are compared against the expected sets.
	DIR* dir = opendir(folder.c_str());
	while (dirent* entry = dir ? readdir(dir) : 0)
		if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
			names.insert(entry->d_name);
	if (dir)
		closedir(dir);
	return names;
}

bool exists(const std::string& path)
{
	struct stat info;
	// Any stat failure, not only a missing path, counts as absent.
	return stat(path.c_str(), &info) == 0;
}

//! A player, a document and a loading image in a temporary folder, and the tool run on them.
class PublishTool : public ::testing::Test
{
protected:
	// Members are initialised in declaration order, and Folder is declared first. That is why the
	// path initialisers below may call Folder.file; moving Folder after them would use it before
	// it exists. All three inputs are on disk before any test body runs.
	PublishTool()
		: Player(patternBytes(70000, 1)), Document(patternBytes(1234, 2)), Image(patternBytes(567, 3)),
		  PlayerPath(Folder.file("player")), DocumentPath(Folder.file("document.vesk")),
		  ImagePath(Folder.file("loading.png")), OutputPath(Folder.file("published"))
	{
		hxtest::writeWholeFile(PlayerPath, Player);
		hxtest::writeWholeFile(DocumentPath, Document);
		hxtest::writeWholeFile(ImagePath, Image);
	}

	//! Runs the tool with the given arguments; stderr goes to the file "stderr" next to the inputs.
	int run(const std::string& arguments)
	{
		// The shell's "2>" truncates the stderr file on every run, so errorText always shows the
		// latest run's message only.
		return hxtest::runCommand(hxtest::shellQuoted(hxtest::builtProgram("helixpane-publish")) + " " + arguments + " 2> "
			+ hxtest::shellQuoted(Folder.file("stderr")));
	}

	//! Runs the tool on the fixture's player and document, with more arguments after them.
	int publish(const std::string& moreArguments = "")
	{
		// Extra arguments come after --output, so options are parsed after the fixed inputs.
		return run("--player " + hxtest::shellQuoted(PlayerPath) + " --document " + hxtest::shellQuoted(DocumentPath) + " --output "
			+ hxtest::shellQuoted(OutputPath) + " " + moreArguments);
	}

	//! Runs the tool republishing the application at source with the fixture's player.
	int publishFrom(const std::string& source, const std::string& moreArguments = "")
	{
		return run("--player " + hxtest::shellQuoted(PlayerPath) + " --from " + hxtest::shellQuoted(source) + " --output "
			+ hxtest::shellQuoted(OutputPath) + " " + moreArguments);
	}

	SPublishedTrailer trailerOf(const std::string& path)
	{
		SPublishedTrailer trailer;
		// Only the trailer fields are wanted, so the opened file is released at once. A null
		// return is not reported, so callers check isValid or individual fields themselves.
		io::IReadFile* file = readPublishedTrailer(path.c_str(), trailer);
		if (file)
			file->drop();
		return trailer;
	}

	std::string errorText() const
	{
		// Reads the file that run redirects stderr into.
		const std::vector<u8> bytes = hxtest::readWholeFile(Folder.file("stderr"));
		return std::string(bytes.begin(), bytes.end());
	}

	// Must stay the first member; see the constructor.
	hxtest::TempFolder Folder;
	const std::vector<u8> Player;
	const std::vector<u8> Document;
	const std::vector<u8> Image;
	const std::string PlayerPath;
	const std::string DocumentPath;
	const std::string ImagePath;
	const std::string OutputPath;
};

} // end anonymous namespace

TEST_F(PublishTool, PlayerDocumentImageAndTrailerFollowEachOther)
{
	// The published file is the player, then the document, then the loading image, then the
	// fixed-size trailer. Here that is 70000 + 1234 + 567 + BYTE_SIZE bytes.
	ASSERT_EQ(publish("--loading-image " + hxtest::shellQuoted(ImagePath)), 0) << errorText();

	const std::vector<u8> output = hxtest::readWholeFile(OutputPath);
	ASSERT_EQ(output.size(), Player.size() + Document.size() + Image.size() + SPublishedTrailer::BYTE_SIZE);
	EXPECT_TRUE(std::equal(Player.begin(), Player.end(), output.begin()));

	SPublishedTrailer trailer;
	io::IReadFile* executable = readPublishedTrailer(OutputPath.c_str(), trailer);
	ASSERT_TRUE(executable);
	EXPECT_EQ(trailer.magic, u32(SPublishedTrailer::MAGIC));
	// The document starts right after the player, so documentOffset equals the player size, 70000.
	EXPECT_EQ(trailer.documentOffset, s32(Player.size()));
	EXPECT_EQ(trailer.documentSize, s32(Document.size()));
	EXPECT_EQ(trailer.loadingImageSize, u32(Image.size()));

	io::IReadFile* document = openDocumentFile(executable, trailer);
	ASSERT_TRUE(document);
	EXPECT_EQ(readAll(document), Document);
	document->drop();
	io::IReadFile* image = openLoadingImageFile(executable, trailer);
	ASSERT_TRUE(image);
	EXPECT_EQ(readAll(image), Image);
	image->drop();
	executable->drop();

	struct stat info;
	ASSERT_EQ(stat(OutputPath.c_str(), &info), 0);
	// The mask 07777 strips the file-type bits, leaving permissions, special bits included, which
	// must be exactly rwxr-xr-x.
	EXPECT_EQ(info.st_mode & 07777, 0755u);
	// An exact listing, so any temporary file the tool left beside its output fails the test.
	EXPECT_EQ(entriesOf(Folder.path()), (std::set<std::string>{ "player", "document.vesk", "loading.png", "published", "stderr" }));
}

TEST_F(PublishTool, WithoutLoadingImageTheTrailerFollowsTheDocument)
{
	ASSERT_EQ(publish(), 0) << errorText();

	// Without an image, the trailer follows the document directly, and the image size field is
	// zero.
	EXPECT_EQ(hxtest::readWholeFile(OutputPath).size(), Player.size() + Document.size() + SPublishedTrailer::BYTE_SIZE);
	SPublishedTrailer trailer;
	io::IReadFile* executable = readPublishedTrailer(OutputPath.c_str(), trailer);
	ASSERT_TRUE(executable);
	EXPECT_EQ(trailer.loadingImageSize, 0u);
	// A zero image size must make the image accessor return nothing rather than an empty file.
	EXPECT_FALSE(openLoadingImageFile(executable, trailer));
	io::IReadFile* document = openDocumentFile(executable, trailer);
	ASSERT_TRUE(document);
	EXPECT_EQ(readAll(document), Document);
	document->drop();
	executable->drop();
}

TEST_F(PublishTool, WithoutOptionsTheFieldsKeepTheTrailerDefaults)
{
	ASSERT_EQ(publish(), 0) << errorText();

	u8 written[SPublishedTrailer::BYTE_SIZE];
	trailerOf(OutputPath).toBytes(written);
	// Only the magic, offset and size are set on a default trailer. The byte-by-byte comparison
	// therefore requires every other field, reserved bytes included, to keep its default when no
	// option is given.
	SPublishedTrailer expected;
	expected.magic = SPublishedTrailer::MAGIC;
	expected.documentOffset = s32(Player.size());
	expected.documentSize = s32(Document.size());
	u8 defaults[SPublishedTrailer::BYTE_SIZE];
	expected.toBytes(defaults);
	for (u32 i = 0; i < SPublishedTrailer::BYTE_SIZE; ++i)
		EXPECT_EQ(written[i], defaults[i]) << "trailer byte " << i;
}

TEST_F(PublishTool, EveryOptionReachesItsTrailerField)
{
	// Each case runs the tool once and reads one trailer field through a captureless lambda,
	// widened to long long so signed, unsigned and flag fields share one comparison.
	struct Case
	{
		const char* arguments;
		long long (*field)(const SPublishedTrailer&);
		long long expected;
	};
	// The combined cases show named flag options and --flags form a union whatever their order.
	// 0x100 | 0x10 | 0x40 gives 0x150, and --force-window before --flags 0x100 still keeps 0x10,
	// giving 0x110. The last two cases expect the field's value when its own option is absent.
	const Case cases[] = {
		{ "--width 1024", [](const SPublishedTrailer& t) -> long long { return t.windowWidth; }, 1024 },
		{ "--height 640", [](const SPublishedTrailer& t) -> long long { return t.windowHeight; }, 640 },
		{ "--fullscreen", [](const SPublishedTrailer& t) -> long long { return t.fullscreen; }, 1 },
		{ "--driver 2", [](const SPublishedTrailer& t) -> long long { return t.driverType; }, 2 },
		{ "--driver -3", [](const SPublishedTrailer& t) -> long long { return t.driverType; }, -3 },
		{ "--stencil", [](const SPublishedTrailer& t) -> long long { return t.stencilBuffer; }, 1 },
		{ "--vsync", [](const SPublishedTrailer& t) -> long long { return t.vsync; }, 1 },
		{ "--depth-bits 24", [](const SPublishedTrailer& t) -> long long { return t.zBufferBits; }, 24 },
		{ "--color-bits 32", [](const SPublishedTrailer& t) -> long long { return t.colorBits; }, 32 },
		{ "--antialias", [](const SPublishedTrailer& t) -> long long { return t.antiAlias; }, 1 },
		{ "--loading-background 0xFF102030", [](const SPublishedTrailer& t) -> long long { return t.loadingBackground; }, 0xFF102030 },
		{ "--max-fps 30", [](const SPublishedTrailer& t) -> long long { return t.maxFramesPerSecond; }, 30 },
		{ "--flags 0x41", [](const SPublishedTrailer& t) -> long long { return t.flags; }, 0x41 },
		{ "--use-desktop-size", [](const SPublishedTrailer& t) -> long long { return t.flags; }, 0x01 },
		{ "--force-window", [](const SPublishedTrailer& t) -> long long { return t.flags; }, 0x10 },
		{ "--extra-device-flag", [](const SPublishedTrailer& t) -> long long { return t.flags; }, 0x20 },
		{ "--no-post-effects", [](const SPublishedTrailer& t) -> long long { return t.flags; }, 0x40 },
		{ "--flags 0x100 --force-window --no-post-effects", [](const SPublishedTrailer& t) -> long long { return t.flags; }, 0x150 },
		{ "--force-window --flags 0x100", [](const SPublishedTrailer& t) -> long long { return t.flags; }, 0x110 },
		// An option must not leak into its neighbours.
		{ "--fullscreen", [](const SPublishedTrailer& t) -> long long { return t.driverType; }, 5 },
		{ "--width 1024", [](const SPublishedTrailer& t) -> long long { return t.windowHeight; }, 600 },
	};
	for (const Case& c : cases)
	{
		// Every run writes the same output path, so each trailer read below belongs to this case's
		// run.
		ASSERT_EQ(publish(c.arguments), 0) << c.arguments << ": " << errorText();
		const SPublishedTrailer trailer = trailerOf(OutputPath);
		// Checked for every case, so no option may yield an invalid trailer.
		EXPECT_TRUE(trailer.isValid()) << c.arguments;
		EXPECT_EQ(c.field(trailer), c.expected) << c.arguments;
	}
}

TEST_F(PublishTool, LoadingTextIsStoredUpTo254Characters)
{
	struct Case
	{
		std::string text;
	};
	// 254 characters is the longest accepted text; 255 is rejected in the failure test, whose
	// message must contain "254". The empty text must come back empty.
	const Case cases[] = { { "Loading $PROGRESS$..." }, { std::string(254, 'x') }, { "" } };
	for (const Case& c : cases)
	{
		ASSERT_EQ(publish("--loading-text " + hxtest::shellQuoted(c.text)), 0) << errorText();
		EXPECT_EQ(std::string(trailerOf(OutputPath).getLoadingText().c_str()), c.text);
	}
}

TEST_F(PublishTool, FailedRunsLeaveNoOutputAndKeepAnOlderOne)
{
	// A directory passed as the document must fail like a missing file.
	mkdir(Folder.file("a-folder").c_str(), 0755);
	const std::string output = " --output " + hxtest::shellQuoted(OutputPath);
	const std::string inputs = "--player " + hxtest::shellQuoted(PlayerPath) + " --document " + hxtest::shellQuoted(DocumentPath);
	struct Case
	{
		std::string arguments;
		std::string inMessage;
	};
	// An empty expected substring, as for "--width 0", only requires some message, since find("")
	// returns 0. The last case gives no --output at all.
	const Case cases[] = {
		{ "--player " + hxtest::shellQuoted(Folder.file("no-player")) + " --document " + hxtest::shellQuoted(DocumentPath) + output, "no-player" },
		{ "--player " + hxtest::shellQuoted(PlayerPath) + " --document " + hxtest::shellQuoted(Folder.file("no-document")) + output, "no-document" },
		{ inputs + " --loading-image " + hxtest::shellQuoted(Folder.file("no-image")) + output, "no-image" },
		{ "--player " + hxtest::shellQuoted(PlayerPath) + " --document " + hxtest::shellQuoted(Folder.file("a-folder")) + output, "a-folder" },
		{ inputs + " --loading-text " + hxtest::shellQuoted(std::string(255, 'x')) + output, "254" },
		{ inputs + " --output " + hxtest::shellQuoted(Folder.file("no-folder/published")), "no-folder" },
		{ inputs + output + " --width 0", "" },
		{ inputs + output + " --driver 0", "null driver" },
		{ inputs + output + " --driver 0x0", "null driver" },
		{ inputs, "" },
	};
	const std::vector<u8> older = patternBytes(99, 9);
	// Each failing case runs twice: once with no output, which must still not exist afterwards,
	// and once over an older output, whose 99 bytes must be left unchanged.
	for (bool withOlderOutput : { false, true })
		for (const Case& c : cases)
		{
			// "published" is expected only in the pass that wrote the older output, and "a-folder"
			// is the directory made above.
			std::set<std::string> expectedEntries{ "player", "document.vesk", "loading.png", "a-folder", "stderr" };
			if (withOlderOutput)
			{
				hxtest::writeWholeFile(OutputPath, older);
				expectedEntries.insert("published");
			}
			else
				unlink(OutputPath.c_str());

			EXPECT_NE(run(c.arguments), 0) << c.arguments;

			if (withOlderOutput)
				EXPECT_EQ(hxtest::readWholeFile(OutputPath), older) << c.arguments;
			else
				EXPECT_FALSE(exists(OutputPath)) << c.arguments;
			// The exact listing also catches any temporary file a failed run left beside the
			// output.
			EXPECT_EQ(entriesOf(Folder.path()), expectedEntries) << c.arguments << ": a temporary file stayed behind";
			const std::string message = errorText();
			EXPECT_FALSE(message.empty()) << c.arguments;
			EXPECT_NE(message.find(c.inMessage), std::string::npos) << c.arguments << ": " << message;
		}
}

TEST_F(PublishTool, InputErrorsAreOneLineOnStandardError)
{
	ASSERT_NE(publish("--loading-image " + hxtest::shellQuoted(Folder.file("no-image"))), 0);
	const std::string message = errorText();
	// The message must begin with the tool's name prefix, at position 0.
	EXPECT_EQ(message.find("helixpane-publish: "), 0u) << message;
	// find returns the first newline, so this holds only when that newline is also the last
	// character, which means a single line.
	EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
}

TEST_F(PublishTool, ReplacesAnOlderOutputWithAnExecutableOne)
{
	hxtest::writeWholeFile(OutputPath, patternBytes(99, 9));
	// The older file is made non-executable, so the check below shows the tool sets the mode
	// itself rather than keeping the old one.
	chmod(OutputPath.c_str(), 0600);

	ASSERT_EQ(publish(), 0) << errorText();

	EXPECT_EQ(hxtest::readWholeFile(OutputPath).size(), Player.size() + Document.size() + SPublishedTrailer::BYTE_SIZE);
	struct stat info;
	ASSERT_EQ(stat(OutputPath.c_str(), &info), 0);
	EXPECT_EQ(info.st_mode & 07777, 0755u);
}

TEST_F(PublishTool, BareOutputNameIsWrittenInTheWorkingFolder)
{
	// Running inside the folder makes all relative names, "2> stderr" included, resolve there.
	// errorText reads that same file, and bare-name must land beside the inputs.
	ASSERT_EQ(hxtest::runCommand("cd " + hxtest::shellQuoted(Folder.path()) + " && " + hxtest::shellQuoted(hxtest::builtProgram("helixpane-publish"))
				  + " --player player --document document.vesk --output bare-name 2> stderr"),
		0)
		<< errorText();
	EXPECT_TRUE(trailerOf(Folder.file("bare-name")).isValid());
}

TEST_F(PublishTool, WithoutPlayerOptionThePlayerNextToTheToolIsUsed)
{
	mkdir(Folder.file("tools").c_str(), 0755);
	// The copied tool gets a player file beside it, in tools/, and no --player option, so the only
	// player it can find is that file.
	const std::string tool = Folder.file("tools/helixpane-publish");
	ASSERT_EQ(hxtest::runCommand("cp " + hxtest::shellQuoted(hxtest::builtProgram("helixpane-publish")) + " " + hxtest::shellQuoted(tool)), 0);
	hxtest::writeWholeFile(Folder.file("tools/helixpane-player"), Player);

	ASSERT_EQ(hxtest::runCommand(hxtest::shellQuoted(tool) + " --document " + hxtest::shellQuoted(DocumentPath) + " --output " + hxtest::shellQuoted(OutputPath)
				  + " 2> " + hxtest::shellQuoted(Folder.file("stderr"))),
		0)
		<< errorText();

	const std::vector<u8> output = hxtest::readWholeFile(OutputPath);
	ASSERT_GT(output.size(), Player.size());
	// The output must start with that neighbour's bytes, and the document offset must equal its
	// size.
	EXPECT_TRUE(std::equal(Player.begin(), Player.end(), output.begin()));
	EXPECT_EQ(trailerOf(OutputPath).documentOffset, s32(Player.size()));
}

namespace
{

//! Settings an application published elsewhere may carry, every field away from its default
//! and the reserved bytes set, so that a field lost on the way shows.
SPublishedTrailer elsewhereSettings()
{
	SPublishedTrailer settings;
	settings.windowWidth = 1280;
	settings.windowHeight = 720;
	settings.reserved24[1] = 0x24;
	settings.fullscreen = 1;
	settings.driverType = 3; // Direct3D 9
	// Any byte but 0 switches on; the byte itself is carried over.
	settings.stencilBuffer = 2;
	settings.vsync = 1;
	settings.zBufferBits = 24;
	settings.colorBits = 32;
	settings.antiAlias = 4;
	settings.reserved35 = 0x35;
	settings.loadingBackground = 0xFF203040;
	settings.setLoadingText("Loading elsewhere $PROGRESS$");
	settings.flags = SPublishedTrailer::ETF_USE_DESKTOP_SIZE | SPublishedTrailer::ETF_NO_POST_EFFECTS;
	settings.maxFramesPerSecond = 50;
	settings.reserved303[7] = 0x30;
	return settings;
}

//! The trailer's bytes with its ranges left out: what republishing must carry over unchanged.
std::vector<u8> settingBytes(const SPublishedTrailer& trailer)
{
	SPublishedTrailer settings = trailer;
	// Magic, document offset, document size and image size depend on the new player and the file's
	// layout. Fixing them leaves only the settings to compare byte for byte, reserved bytes
	// included.
	settings.magic = SPublishedTrailer::MAGIC;
	settings.documentOffset = 0;
	settings.documentSize = 0;
	settings.loadingImageSize = 0;
	u8 bytes[SPublishedTrailer::BYTE_SIZE];
	settings.toBytes(bytes);
	return std::vector<u8>(bytes, bytes + sizeof(bytes));
}

} // end anonymous namespace

TEST_F(PublishTool, RepublishesApplicationsPublishedOnOtherSystems)
{
	const std::vector<u8> document = hxtest::twoScenesDocument();
	// The same document, image and settings are published once onto a Windows executable and once
	// onto a Mac executable, to test republishing from both.
	const std::vector<u8> windows = hxtest::publishedBytes(hxtest::minimalWindowsExecutable(), document, Image, elsewhereSettings());
	const std::vector<u8> mac = hxtest::publishedBytes(hxtest::minimalMacExecutable(), document, Image, elsewhereSettings());
	hxtest::writeWholeFile(Folder.file("Game.exe"), windows);
	// Three sources: the Windows file, the application bundle as a whole, and the executable
	// inside that bundle. Each must yield the same output.
	const std::string sources[] = {
		Folder.file("Game.exe"),
		hxtest::writeApplicationBundle(Folder, "Game.app", "Game Launcher", mac, true),
		Folder.file("Game.app/Contents/MacOS/Game Launcher"),
	};
	for (const std::string& source : sources)
	{
		ASSERT_EQ(run("--player " + hxtest::shellQuoted(PlayerPath) + " --from " + hxtest::shellQuoted(source) + " --output "
					  + hxtest::shellQuoted(OutputPath)),
			0)
			<< source << ": " << errorText();
		// The result swaps in the fixture's player but keeps the source's document and image
		// bytes, in the same order.
		std::vector<u8> expected = Player;
		expected.insert(expected.end(), document.begin(), document.end());
		expected.insert(expected.end(), Image.begin(), Image.end());
		const std::vector<u8> output = hxtest::readWholeFile(OutputPath);
		ASSERT_EQ(output.size(), expected.size() + SPublishedTrailer::BYTE_SIZE) << source;
		EXPECT_TRUE(std::equal(expected.begin(), expected.end(), output.begin())) << source;
		const SPublishedTrailer trailer = trailerOf(OutputPath);
		EXPECT_EQ(trailer.documentOffset, s32(Player.size())) << source;
		EXPECT_EQ(trailer.documentSize, s32(document.size())) << source;
		EXPECT_EQ(trailer.loadingImageSize, u32(Image.size())) << source;
		// All settings carried by the source, reserved bytes included, must survive unchanged.
		EXPECT_EQ(settingBytes(trailer), settingBytes(elsewhereSettings())) << source;
	}
}

TEST_F(PublishTool, OptionsGivenWithFromOverrideTheCarriedSettings)
{
	const std::vector<u8> document = hxtest::twoScenesDocument();
	hxtest::writeWholeFile(Folder.file("Game.exe"),
		hxtest::publishedBytes(hxtest::minimalWindowsExecutable(), document, Image, elsewhereSettings()));
	ASSERT_EQ(publishFrom(Folder.file("Game.exe"), "--width 800 --force-window --driver 5 --loading-image " + hxtest::shellQuoted(ImagePath)),
		0) << errorText();

	// Expected values are the carried settings with only the given options changed. --force-window
	// is added to the carried flags (ETF_USE_DESKTOP_SIZE and ETF_NO_POST_EFFECTS) rather than
	// replacing them.
	SPublishedTrailer expected = elsewhereSettings();
	expected.windowWidth = 800;
	expected.driverType = 5;
	expected.flags |= SPublishedTrailer::ETF_FORCE_WINDOW;
	const SPublishedTrailer trailer = trailerOf(OutputPath);
	EXPECT_EQ(settingBytes(trailer), settingBytes(expected));
	const std::vector<u8> output = hxtest::readWholeFile(OutputPath);
	// The given loading image must sit right after the document, at documentOffset + documentSize.
	EXPECT_TRUE(std::equal(Image.begin(), Image.end(), output.begin() + trailer.documentOffset + trailer.documentSize));

	// Unlike the named flag options, an explicit --flags 0 clears the carried flags, and an empty
	// --loading-text clears the carried text.
	ASSERT_EQ(publishFrom(Folder.file("Game.exe"), "--flags 0 --loading-text ''"), 0) << errorText();
	EXPECT_EQ(trailerOf(OutputPath).flags, 0u);
	EXPECT_STREQ(trailerOf(OutputPath).getLoadingText().c_str(), "");
}

TEST_F(PublishTool, DamagedOrForeignSourcesAreOneErrorAndNoOutput)
{
	const std::vector<u8> document = hxtest::twoScenesDocument();
	std::vector<u8> damaged = hxtest::publishedBytes(hxtest::minimalWindowsExecutable(), document, Image, elsewhereSettings());
	// Byte 7 of the trailer is overwritten so that the stored offset no longer fits the file.
	damaged[damaged.size() - SPublishedTrailer::BYTE_SIZE + 7] = 0x40; // the document starts past the end
	hxtest::writeWholeFile(Folder.file("damaged.exe"), damaged);
	hxtest::writeWholeFile(Folder.file("plain.exe"), hxtest::minimalWindowsExecutable());
	// Each case pairs a source with the exact text that must follow "helixpane-publish: <source>:
	// ".
	const struct
	{
		std::string source;
		const char* says;
	} cases[] = {
		{ Folder.file("damaged.exe"), "damaged: the trailer places the document outside the file" },
		{ Folder.file("plain.exe"), "no application is published in it" },
		{ Folder.file("missing.exe"), "cannot be read" },
		{ DocumentPath, "no application is published in it" },
	};
	for (const auto& c : cases)
	{
		// Each of these sources must give exit status 1 exactly, not just non-zero.
		EXPECT_EQ(publishFrom(c.source), 1) << c.source;
		const std::string message = errorText();
		EXPECT_EQ(message.find("helixpane-publish: " + c.source + ": " + c.says), 0u) << message;
		// Exactly one newline, so the error is one line. No output file may be created.
		EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
		EXPECT_FALSE(exists(OutputPath)) << c.source;
	}
	// --document together with --from is refused, and the message must name the conflicting
	// option.
	EXPECT_NE(publishFrom(Folder.file("plain.exe"), "--document " + hxtest::shellQuoted(DocumentPath)), 0);
	EXPECT_NE(errorText().find("--document"), std::string::npos) << errorText();
}

TEST(DemoDocument, HoldsSettingsStartSceneAndFourComposedScenes)
{
	hxtest::TempFolder folder;
	const std::string path = folder.file("demo.vesk");
	// The generator program writes the demo document to the given path, and the test then loads it
	// back with a null device.
	ASSERT_EQ(hxtest::runCommand(hxtest::shellQuoted(hxtest::builtProgram("helixpane-demo-document")) + " " + hxtest::shellQuoted(path)), 0);
	IrrlichtDevice* device = hxtest::createNullDevice();
	CVeskDocument* document = 0;
	ASSERT_EQ(hxtest::loadDocument(device, hxtest::readWholeFile(path), document, 0, true), 0);

	const SPublishingSettings& settings = document->getSettings();
	EXPECT_EQ(settings.kind, 3);
	EXPECT_STREQ(settings.applicationTitle.c_str(), "Helixpane Demo");
	EXPECT_EQ(settings.loadingFlags, 3);
	EXPECT_EQ(settings.loadingBackground.color, 0xFF000000u);
	EXPECT_STREQ(settings.loadingText.c_str(), "Loading $PROGRESS$...");

	// The intro comes last in the document but is the one shown first; the four composed scenes
	// follow it.
	ASSERT_EQ(document->getSceneCount(), 5);
	// The start scene is the last one stored, index 4, while the composed scenes occupy indices 0
	// to 3 in the order of names.
	EXPECT_EQ(document->getStartScene(), document->getScene(4));
	EXPECT_STREQ(document->getScene(4)->getName().c_str(), "Intro");
	const char* names[4] = { "Courtyard", "Gallery", "Yard", "Arena" };
	// The courtyard's two pedestals have a light and a glow each beside the lamp's, and a spark
	// circles the lamp; the yard has the sun alone; the arena's glows are the bullets its shots
	// copy, the visitor's and the enemies'.
	const size_t lights[4] = { 4, 2, 1, 2 };
	const size_t glows[4] = { 4, 1, 0, 2 };
	// The courtyard's second camera hangs above the walker for the script's map.
	const size_t cameras[4] = { 2, 1, 1, 1 };
	for (s32 i = 0; i < 4; ++i)
	{
		CVeskScene* scene = document->getScene(i);
		EXPECT_STREQ(scene->getName().c_str(), names[i]);
		EXPECT_NE(scene->findActiveCamera(), nullptr) << names[i];
		// Authored at a quarter of the visible value: a dim ambient light, never none.
		const video::SColorf ambient = scene->getSceneManager()->getAmbientLight();
		EXPECT_GT(ambient.r, 0.f);
		EXPECT_LT(ambient.r, 0.25f);
		std::multiset<std::string> types;
		const core::list<scene::ISceneNode*>& nodes = scene->getSceneManager()->getRootSceneNode()->getChildren();
		for (core::list<scene::ISceneNode*>::ConstIterator it = nodes.begin(); it != nodes.end(); ++it)
		{
			// The node type's four bytes are copied in memory order into a NUL-terminated array.
			// This turns each type into a short string such as "fmsh" that the multiset can count.
			char code[5] = { 0 };
			const u32 type = u32((*it)->getType());
			memcpy(code, &type, 4);
			types.insert(code);
		}
		// At least five mesh nodes per scene, and exactly one sky node; light, glow and camera
		// counts come from the tables above.
		EXPECT_GE(types.count("fmsh"), 5u) << names[i];
		EXPECT_EQ(types.count("fsky"), 1u) << names[i];
		EXPECT_EQ(types.count("flgh"), lights[i]) << names[i];
		EXPECT_EQ(types.count("fbll"), glows[i]) << names[i];
		EXPECT_EQ(types.count("fcam"), cameras[i]) << names[i];
	}

	// Every texture a material names is embedded, and so is the skinned mesh.
	std::set<std::string> textures;
	bool skinnedMesh = false;
	for (u32 i = 0; i < document->getEmbeddedFileCount(); ++i)
	{
		const SVeskEmbeddedFile& entry = document->getEmbeddedFile(i);
		// Every embedded file name starts with '#'.
		EXPECT_EQ(entry.Name[0], '#');
		if (entry.KindFlags == SVeskEmbeddedFile::KIND_TEXTURE)
		{
			// Each embedded texture must already be registered with the driver under its embedded
			// name after loading.
			EXPECT_NE(device->getVideoDriver()->findTexture(entry.Name.c_str()), nullptr) << entry.Name.c_str();
			textures.insert(entry.Name.c_str());
		}
		skinnedMesh = skinnedMesh || entry.KindFlags == SVeskEmbeddedFile::KIND_SKINNED_MESH;
	}
	EXPECT_TRUE(skinnedMesh);
	// The embedded skinned mesh must also be in the scene manager's mesh cache under its '#' name.
	EXPECT_EQ(device->getSceneManager()->getMeshCache()->getMeshByName("#courtyard-swaying-box.b3d") != 0, true);
	EXPECT_GE(textures.size(), 11u);
	// The document is released before the device that loaded it.
	document->drop();
	device->drop();
}
