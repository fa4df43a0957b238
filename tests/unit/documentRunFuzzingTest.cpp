// What the document-run fuzzer plays: generated scripts that compile whatever the bytes, the
// document built around the input's node records and files, and a whole run of 60 frames that
// keeps its files to its folder and its hostile loops short.
#include "document/CVeskDocument.h"
#include "document/veskEmbeddedFiles.h"
#include "document/veskSceneManagers.h"
#include "format/veskNodeTree.h"
#include "fuzz/documentRun/CDocumentRun.h"
#include "fuzz/documentRun/CScriptGenerator.h"
#include "fuzz/documentRun/CScriptValueWriter.h"
#include "fuzz/documentRun/fuzzDocument.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskScene.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/scriptFixtures.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>

using namespace irr;

namespace
{

//! Inputs of every length up to a few thousand bytes, and the uniform ones.
std::vector<std::vector<u8>> choiceInputs()
{
	std::vector<std::vector<u8>> inputs = { {}, std::vector<u8>(3000, 0), std::vector<u8>(3000, 0xFF) };
	std::vector<u8> ramp(3000);
	for (size_t i = 0; i < ramp.size(); ++i)
		ramp[i] = u8(i);
	inputs.push_back(ramp);
	std::mt19937 random(7);
	for (int i = 0; i < 400; ++i)
	{
		std::vector<u8> bytes(random() % 4000);
		for (u8& byte : bytes)
			byte = u8(random());
		inputs.push_back(bytes);
	}
	return inputs;
}

class ScriptGenerator : public hxtest::ScriptEngineFixture
{
};

} // end anonymous namespace

TEST_F(ScriptGenerator, ScriptsCompileWhateverTheBytes)
{
	for (const std::vector<u8>& bytes : choiceInputs())
	{
		CFuzzBytes choices(bytes.data(), bytes.size());
		const std::string script = CScriptGenerator(choices).generate();
		// Compiled as the body of a function that is never called: nothing of it runs.
		Log.Lines.clear();
		EXPECT_TRUE(Engine->executeCode(("void function () {\n" + script + "\n};").c_str()))
			<< bytes.size() << " bytes:\n" << script.substr(0, 4000);
		EXPECT_EQ(Log.countContaining("SyntaxError"), 0);
		for (unsigned char c : script)
			ASSERT_TRUE(c == '\n' || (c >= ' ' && c < 0x7F)) << "not ASCII: " << int(c);
	}
}

TEST(ScriptValueWriter, FileNamesStayInTheWorkingDirectory)
{
	for (const std::vector<u8>& bytes : choiceInputs())
	{
		CFuzzBytes choices(bytes.data(), bytes.size());
		CScriptValueWriter values(choices);
		for (int i = 0; i < 50; ++i)
		{
			const std::filesystem::path name = values.fileName();
			EXPECT_FALSE(name.is_absolute()) << name;
			for (const std::filesystem::path& part : name)
				EXPECT_TRUE(part != ".." && part != ".") << name;
		}
		for (int i = 0; i < 10; ++i)
		{
			const std::string directory = values.write('W');
			EXPECT_TRUE(directory == "'.'" || directory == "''" || directory == "'missing'") << directory;
		}
	}
}

TEST(FuzzDocument, HoldsTheInputsNodeRecordsEmbeddedFilesAndScript)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	SDocumentRunInput input;
	{
		scene::ISceneManager* manager = createVeskSceneManager(device);
		hxtest::addCarriedCube(manager, 77, core::vector3df(1, 2, 3), 1.f)->setName("spliced");
		// As the seeds hold them: a root record, whose children join the hall's root.
		input.NodeRecords = hxtest::writtenBytes(
			[&](CVeskSerializer* writer) { writeNodeRecord(writer, manager->getRootSceneNode(), manager); }, device);
		manager->drop();
		CVeskDocument* carrier = new CVeskDocument(device);
		hxtest::addEmbeddedFile(carrier, SVeskEmbeddedFile::KIND_TEXTURE, "#spliced.png",
			hxtest::pngBytes(device->getVideoDriver(), 2, 2));
		input.EmbeddedFiles = hxtest::writtenBytes([&](CVeskSerializer* writer) { writeEmbeddedFiles(writer, carrier); }, device);
		carrier->drop();
	}
	for (u8 switches : { u8(0), u8(SDocumentRunInput::ES_PHYSICS) })
	{
		input.Switches = switches;
		CVeskDocument* document = 0;
		ASSERT_EQ(hxtest::loadDocument(device, buildFuzzDocument(input, "var spliced = 1;"), document), CVeskDocument::LOAD_OK);
		ASSERT_EQ(document->getSceneCount(), 2);
		EXPECT_EQ(document->getStartScene(), document->getScene(0));
		scene::ISceneManager* hall = document->getScene(0)->getSceneManager();
		for (const char* name : { "camera", "crate", "panel", "spliced" })
			EXPECT_TRUE(hall->getSceneNodeFromName(name)) << name;
		EXPECT_EQ(hall->getSceneNodeFromName("spliced")->getID(), 77);
		EXPECT_TRUE(document->getScene(1)->getSceneManager()->getSceneNodeFromName("post"));
		EXPECT_TRUE(device->getVideoDriver()->findTexture("#spliced.png"));
		EXPECT_EQ(std::string(document->getScriptText().c_str()), "var spliced = 1;");
		EXPECT_EQ(document->getSettings().physicsEnabled(), switches == SDocumentRunInput::ES_PHYSICS);
		document->drop();
		device->getVideoDriver()->removeAllTextures();
	}
	device->drop();
}

TEST(DocumentRun, PlaysSixtyFramesAndKeepsItsFilesInItsFolder)
{
	hxtest::TempFolder folder;
	const std::filesystem::path workingDirectory = std::filesystem::current_path();
	const char* dataHome = std::getenv("XDG_DATA_HOME");
	const std::string dataHomeBefore = dataHome ? dataHome : "(unset)";
	std::mt19937 random(3);
	SDocumentRunInput input;
	input.Choices.resize(1500);
	for (u8& choice : input.Choices)
		choice = u8(random());
	const std::vector<u8> bytes = input.toBytes();

	CDocumentRun run(folder.path());
	const SDocumentRunReport report = run.play(bytes.data(), bytes.size());
	EXPECT_TRUE(report.ScriptRead);
	// Whether its first statement ran depends on the machine's load: the run limit counts the
	// compilation too. That it compiled does not.
	EXPECT_EQ(report.StartSyntaxErrors, 0u);
	EXPECT_EQ(report.FramesDrawn, CDocumentRun::FRAMES);
	// What the run wrote is gone but the script library's cache; the process is as it was.
	for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder.path()))
		EXPECT_EQ(entry.path().filename(), "cache");
	EXPECT_EQ(std::filesystem::current_path(), workingDirectory);
	dataHome = std::getenv("XDG_DATA_HOME");
	EXPECT_EQ(dataHome ? dataHome : "(unset)", dataHomeBefore);
}

TEST(DocumentRun, EndlessLoopsCostTheScriptRunLimit)
{
	// No input steps; then a loop to Infinity around rewalk(), in the global script and in a
	// frame function that runs it every frame.
	const std::vector<u8> globalLoop = { 0, 12, 63, 0, 14 };
	const std::vector<u8> frameLoop = { 0, 10, 0, 12, 63, 0, 14 };
	for (const std::vector<u8>& choices : { globalLoop, frameLoop })
	{
		CFuzzBytes scriptChoices(choices.data() + 1, choices.size() - 1);
		EXPECT_NE(CScriptGenerator(scriptChoices).generate().find("for (var i0 = 0; i0 < Infinity; ++i0) {\nrewalk();\n}"),
			std::string::npos);
		hxtest::TempFolder folder;
		SDocumentRunInput input;
		input.Choices = choices;
		const std::vector<u8> bytes = input.toBytes();
		const auto start = std::chrono::steady_clock::now();
		const SDocumentRunReport report = CDocumentRun(folder.path()).play(bytes.data(), bytes.size());
		const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
		EXPECT_TRUE(report.ScriptStarted);
		EXPECT_EQ(report.FramesDrawn, CDocumentRun::FRAMES);
		// The fuzzer gives an input 10 seconds; a frame loop at the default limit would take 600.
		EXPECT_LT(seconds, 8.0);
	}
}
