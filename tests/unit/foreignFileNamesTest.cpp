// Files named by documents and scripts written on other systems: backslashes, drive letters and
// letter case, through every road that opens a file that is not embedded.
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "player/CPlayer.h"
#include "document/CVeskDocument.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"
#include "services/foreignFileNames.h"
#include "sound/COndixLogger.h"
#include "sound/COndixSourceContext.h"
#include "sound/IFileReader.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/scriptFixtures.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace irr;

namespace
{

std::string text(const std::vector<u8>& bytes)
{
	return std::string(bytes.begin(), bytes.end());
}

void writeText(const std::string& path, const std::string& content)
{
	hxtest::writeWholeFile(path, std::vector<u8>(content.begin(), content.end()));
}

//! path as a Windows drive path: "C:" and the folders with backslashes.
std::string drivePath(const std::string& path)
{
	std::string out = "C:" + path;
	for (char& c : out)
		if (c == '/')
			c = '\\';
	return out;
}

//! The temporary folder as the working directory, as an application's folder is, for the
//! fixture's life; files whose names differ in case only, in folders of mixed case.
class ForeignNames : public hxtest::ScriptEngineFixture
{
protected:
	void SetUp() override
	{
		hxtest::ScriptEngineFixture::SetUp();
		char* previous = getcwd(0, 0);
		PreviousFolder = previous;
		free(previous);
		ASSERT_EQ(chdir(Folder.path().c_str()), 0);
		mkdir("Data", 0755);
		mkdir("Data/Level One", 0755);
		writeText("Data/Notes.TXT", "notes");
		writeText("Data/Level One/Save.txt", "Save");
		writeText("Data/Level One/save.txt", "save");
	}
	void TearDown() override
	{
		EXPECT_EQ(chdir(PreviousFolder.c_str()), 0);
		hxtest::ScriptEngineFixture::TearDown();
	}

	//! A script text literal of name.
	static std::string literal(const std::string& name)
	{
		std::string out = "'";
		for (char c : name)
			out += c == '\\' || c == '\'' ? std::string("\\") + c : std::string(1, c);
		return out + "'";
	}

	hxtest::TempFolder Folder;
	std::string PreviousFolder;
};

struct SNameCase
{
	std::string name;
	//! What the file found holds; empty when none is found.
	std::string holds;
	bool exact;
};

} // end anonymous namespace

TEST_F(ForeignNames, ScriptFileFunctionsFindTheFileANameStandsFor)
{
	const std::string here = Folder.path();
	const SNameCase cases[] = {
		{ "Data/Notes.TXT", "notes", true },
		{ "Data\\Notes.TXT", "notes", false },
		{ "data\\NOTES.txt", "notes", false },
		{ drivePath(here) + "\\Data\\Notes.TXT", "notes", false },
		{ "c:" + here + "/DATA/notes.txt", "notes", false },
		{ "Data\\Level One\\Save.txt", "Save", false },
		{ "Data\\LEVEL ONE\\save.txt", "save", false },
		{ "Data/Level One/save.txt", "save", true },
		// Neither spelling exact: the first in byte order, the same every time.
		{ "DATA\\level one\\SAVE.TXT", "Save", false },
		{ "Data\\Missing.txt", "", false },
		{ "Nowhere\\Notes.TXT", "", false },
	};
	for (const SNameCase& c : cases)
	{
		Log.Lines.clear();
		const std::string name = literal(c.name);
		EXPECT_EQ(evaluate("", "hxpReadFileContent(" + name + ")"), c.holds.empty() ? "undefined" : c.holds) << c.name;
		EXPECT_EQ(evaluate("", "hxpFileExist(" + name + ")"), c.holds.empty() ? "false" : "true") << c.name;
		// One line per call that found the file under another name, none for an exact name.
		EXPECT_EQ(Log.countContaining("Found " + c.name + " as "), c.exact || c.holds.empty() ? 0 : 2) << c.name;
	}
}

TEST_F(ForeignNames, ScriptsWriteAndDeleteTheFileTheirNameStandsFor)
{
	evaluate("hxpWriteFileContent('data\\\\notes.txt', 'replaced');", "0");
	EXPECT_EQ(text(hxtest::readWholeFile("Data/Notes.TXT")), "replaced");
	struct stat info;
	EXPECT_NE(stat("data", &info), 0) << "a folder or file of the name as written was made";

	// A new file goes into the folder found, under its own name as written.
	evaluate("hxpWriteFileContent('DATA\\\\LEVEL ONE\\\\Slot 2.txt', 'second');", "0");
	EXPECT_EQ(text(hxtest::readWholeFile("Data/Level One/Slot 2.txt")), "second");

	evaluate("hxpFileDelete('DATA\\\\notes.TXT');", "0");
	EXPECT_NE(stat("Data/Notes.TXT", &info), 0);

	evaluate("hxpSetWorkingDirectory('data\\\\level one');", "0");
	EXPECT_EQ(text(hxtest::readWholeFile("Save.txt")), "Save");
}

TEST_F(ForeignNames, TexturesFromDocumentsAndScriptsAndSoundFilesAreFound)
{
	mkdir("Textures", 0755);
	hxtest::writeWholeFile("Textures/Wall.PNG", hxtest::pngBytes(Device->getVideoDriver(), 2, 2));
	hxtest::writeWholeFile("Textures/wall.png", hxtest::pngBytes(Device->getVideoDriver(), 4, 4));
	mkdir("Sounds", 0755);
	writeText("Sounds/Hum.wav", "RIFF");
	ondix::COndixLogger* soundLog = new ondix::COndixLogger(false);
	ondix::COndixSourceContext* sounds = new ondix::COndixSourceContext(soundLog);
	const std::string here = Folder.path();
	const struct
	{
		std::string name;
		//! The file loaded, which names the texture; empty when none is.
		std::string loads;
	} cases[] = {
		// Documents store texture names in lower case.
		{ "textures\\wall.png", "Textures/wall.png" },
		{ "TEXTURES\\Wall.PNG", "Textures/Wall.PNG" },
		{ drivePath(here) + "\\textures\\WALL.png", here + "/Textures/Wall.PNG" },
		{ "textures\\stone.png", "" },
	};
	for (const auto& c : cases)
	{
		Device->getVideoDriver()->removeAllTextures();
		const std::vector<u8> stored = hxtest::writtenBytes([&](CVeskSerializer* w) { w->writeString(c.name.c_str()); });
		io::IReadFile* file = hxtest::createReadFileFromBytes(stored);
		CVeskDeserializer* reader = new CVeskDeserializer(file, Device);
		video::ITexture* fromDocument = reader->readTexture();
		EXPECT_EQ(fromDocument ? fromDocument->getName().getPath().c_str() : "", c.loads) << c.name;
		reader->drop();
		file->drop();

		Device->getVideoDriver()->removeAllTextures();
		EXPECT_EQ(evaluate("", "hxpLoadTexture(" + literal(c.name) + ")"), c.loads.empty() ? "false" : c.loads) << c.name;
	}
	const char* soundNames[] = { "sounds\\hum.WAV", "C:\\Sounds\\Hum.wav" };
	ondix::IFileReader* found = sounds->openFile(soundNames[0]);
	ASSERT_NE(found, nullptr);
	EXPECT_STREQ(found->getFileName(), "Sounds/Hum.wav");
	found->drop();
	EXPECT_EQ(sounds->openFile(soundNames[1]), nullptr);
	sounds->drop();
	soundLog->drop();
}

TEST(ForeignDocumentNames, SwitchingDocumentsAndTheScriptOptionFindTheirFiles)
{
	hxtest::TempFolder folder;
	const std::string path = hxtest::publishTwoScenes(folder);
	mkdir(folder.file("Docs").c_str(), 0755);
	hxtest::writeWholeFile(folder.file("Docs/Other.vesk"), hxtest::twoScenesDocument([](CVesk3DScene* hall) {
		hxtest::addCarriedCube(hall->getSceneManager(), 40, core::vector3df(0, 0, 50), 10.f)->setName("other document");
	}));
	writeText(folder.file("Docs/Start.JS"), "var started = 1;");
	const std::string names[] = { drivePath(folder.path()) + "\\docs\\other.VESK", "C:" + folder.path() + "\\DOCS/Other.vesk" };
	for (const std::string& name : names)
	{
		CPlayer* player = hxtest::startPlayer(path, false, (drivePath(folder.path()) + "\\docs\\start.js").c_str());
		EXPECT_STREQ(player->getDocument()->getScriptText().c_str(), "var started = 1;");
		player->switchToDocumentFile(name.c_str());
		EXPECT_NE(player->getCurrentSceneManager()->getSceneNodeFromName("other document"), nullptr) << name;
		delete player;
	}
}
