// The document inspector: complete reports of sound documents, and a fault line, never a
// crash, for damaged ones.
#include "document/CVeskDocument.h"
#include "format/CVeskSerializer.h"
#include "document/SPublishedTrailer.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <random>

using namespace irr;

namespace
{

// The result of one run of the inspector program: its exit status, and everything it printed,
// standard error included, so report lines and fault lines can be searched in one string.
struct SRun
{
	int status;
	std::string output;
};

// Writes the bytes to the folder's input file, runs the built inspector with the options placed
// before the quoted path, and reads back the combined output. Every call reuses the same two file
// names, so each run overwrites the previous input and output; the text is copied into the SRun
// before the next call can do that.
SRun inspect(const hxtest::TempFolder& folder, const std::vector<u8>& bytes, const char* options = "")
{
	const std::string input = folder.file("input");
	const std::string output = folder.file("output");
	hxtest::writeWholeFile(input, bytes);
	SRun run;
	// Both streams are redirected to the output file (2>&1), so a fault message printed on either
	// is found by the searches. The paths are wrapped in single quotes for the shell.
	run.status = hxtest::runCommand(hxtest::builtProgram("helixpane-inspect") + " " + options + " '" + input + "' > '" + output + "' 2>&1");
	const std::vector<u8> text = hxtest::readWholeFile(output);
	run.output.assign(text.begin(), text.end());
	return run;
}

// Serializes the sample document into the bytes of a document file, then drops the document, so
// the tests keep only the bytes.
std::vector<u8> sampleBytes(IrrlichtDevice* device)
{
	CVeskDocument* document = hxtest::createSampleDocument(device);
	const std::vector<u8> bytes = hxtest::documentFileBytes(document);
	document->drop();
	return bytes;
}

class Inspector : public ::testing::Test
{
protected:
	// If device creation fails, the fatal assertion ends SetUp and the test body is skipped,
	// leaving Device null for TearDown.
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		Sample = sampleBytes(Device);
	}
	void TearDown() override
	{
		if (Device)
			Device->drop();
	}
	IrrlichtDevice* Device = 0;
	std::vector<u8> Sample;
	// Holds the inspector's input and output files for every run within one test.
	hxtest::TempFolder Folder;
};

} // end anonymous namespace

TEST_F(Inspector, ReportsEveryPartOfASoundDocumentAndTheSameAfterARoundTrip)
{
	const SRun run = inspect(Folder, Sample);
	EXPECT_EQ(run.status, 0) << run.output;
	// One line per part of the sample that the report must show: the header, both scenes, a node,
	// the materials, the start scene, an embedded mesh and a script.
	const char* expected[] = { "header: vesk version 0650", "applicationTitle: Sample application", "scene 0: 3d \"Level one\"",
		"gravity: 3.5", "scene 1: panorama \"Panorama\"", "fmsh id 6 \"node 6\"", "materials 3", "start scene: 1",
		"skinned mesh \"#walker.b3d\" 1425 bytes", "script \"behavior_x\"" };
	for (const char* text : expected)
		EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
	// A sound document produces no fault line at all.
	EXPECT_EQ(run.output.find("fault at"), std::string::npos);

	// Loading the sample and writing it again must give a report identical to the first one, so a
	// round trip neither loses nor alters anything the inspector shows.
	CVeskDocument* reread = 0;
	ASSERT_EQ(hxtest::loadDocument(Device, Sample, reread, 0, true), 0);
	const std::vector<u8> again = hxtest::documentFileBytes(reread);
	reread->drop();
	EXPECT_EQ(inspect(Folder, again).output, run.output);

	// --json selects a second output form; only one key of it is checked here.
	const SRun json = inspect(Folder, Sample, "--json");
	EXPECT_EQ(json.status, 0);
	EXPECT_NE(json.output.find("\"applicationId\": \"com.helixpane.app12345\""), std::string::npos) << json.output;
}

TEST_F(Inspector, FindsTheDocumentInsideAPublishedExecutable)
{
	// 100 bytes of 0x90 come before the document, so the document starts at offset 100, the offset
	// the trailer records.
	std::vector<u8> exe(100, 0x90);
	exe.insert(exe.end(), Sample.begin(), Sample.end());
	// The trailer is appended after the document and tells the inspector where the document lies
	// inside the larger file.
	SPublishedTrailer trailer;
	trailer.magic = SPublishedTrailer::MAGIC;
	trailer.documentOffset = 100;
	trailer.documentSize = s32(Sample.size());
	// toBytes fills exactly BYTE_SIZE bytes, and these become the file's tail.
	u8 bytes[SPublishedTrailer::BYTE_SIZE];
	trailer.toBytes(bytes);
	exe.insert(exe.end(), bytes, bytes + sizeof(bytes));
	SRun run = inspect(Folder, exe);
	EXPECT_EQ(run.status, 0) << run.output;
	EXPECT_NE(run.output.find("documentOffset: 100"), std::string::npos) << run.output;
	EXPECT_NE(run.output.find("scene 1: panorama"), std::string::npos);

	// A size equal to the whole file cannot fit after offset 100, because 100 + exe.size() is past
	// the end, so this run must fail with a fault line. The new trailer overwrites the old one in
	// place, which keeps the file length the same.
	trailer.documentSize = s32(exe.size());
	trailer.toBytes(bytes);
	std::copy(bytes, bytes + sizeof(bytes), exe.end() - sizeof(bytes));
	run = inspect(Folder, exe);
	EXPECT_NE(run.status, 0);
	EXPECT_NE(run.output.find("fault at offset"), std::string::npos) << run.output;
}

TEST_F(Inspector, NamesTheOffsetOfTheFirstFault)
{
	// Each case keeps only the first cut bytes of the sample; expected is the start of the fault
	// line for that length.
	struct Case { size_t cut; const char* expected; };
	// 5 bytes is shorter than the 12-byte header. 12 bytes holds the header but no chunk header.
	// 64 bytes starts chunk 1 at offset 12 but ends before that chunk does.
	const Case cases[] = {
		{ 5, "fault at offset 0: expected the 12-byte document header" },
		{ 12, "fault at offset 12: expected a chunk header inside the document" },
		{ 64, "fault at offset 12: expected chunk 1 of" },
	};
	for (const Case& c : cases)
	{
		const SRun run = inspect(Folder, std::vector<u8>(Sample.begin(), Sample.begin() + c.cut));
		EXPECT_NE(run.status, 0);
		EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
	}
	// A damaged first byte is reported as a bad magic at offset 0.
	std::vector<u8> badMagic(Sample);
	badMagic[0] = 'V';
	EXPECT_NE(inspect(Folder, badMagic).output.find("fault at offset 0: expected the magic"), std::string::npos);
	// The report still keeps everything read before the cut, here the first scene.
	const SRun truncated = inspect(Folder, std::vector<u8>(Sample.begin(), Sample.begin() + 2048));
	EXPECT_NE(truncated.output.find("scene 0: 3d \"Level one\""), std::string::npos) << "what was read is still shown";
}

TEST_F(Inspector, AnEmbeddedFileReachingPastTheEndIsAFaultLineAfterWhatWasRead)
{
	// The document chunk holds enough records that adding the fault to the report moves its
	// members while the walk of the embedded files is still filling their list.
	struct Case { const char* what; u32 recordSize; u32 dataSize; const char* expected; };
	// Only the two sizes differ between the cases: first the size of the record's chunk, then the
	// data size of the embedded file. Each message repeats the stored size in decimal; for
	// example, 0x7FFF0000 is 2147418112.
	const Case cases[] = {
		{ "record size", 0x7FFF0000u, 4, "fault at offset 57: expected chunk 13 of 2147418112 bytes to end by offset 84" },
		{ "data size", 21, 0x7FFFFFF0u, "fault at offset 76: expected an embedded file of 2147483632 bytes to end by offset 84" },
	};
	for (const Case& c : cases)
	{
		// Builds a version 0650 document with a chunk 1 holding three inner chunks, then a chunk
		// 12 holding a hand-written header for chunk 13 with the case's record size, followed by
		// the embedded file's fields with the case's data size.
		const std::vector<u8> bytes = hxtest::documentBytes("0650", [&](CVeskSerializer* w) {
			w->beginChunk(1);
			w->beginChunk(1004);
			w->writeInt(0);
			w->endChunk();
			w->beginChunk(28);
			w->writeInt(0);
			w->writeString("x=1");
			w->endChunk();
			w->beginChunk(99);
			w->endChunk();
			w->endChunk();
			w->beginChunk(12);
			w->writeUShort(13);
			w->writeUInt(c.recordSize);
			w->writeUInt(1);
			w->writeString("a.png");
			w->writeUInt(c.dataSize);
			w->writeUInt(0);
			w->endChunk();
		});
		const SRun run = inspect(Folder, bytes);
		// Status 1 marks a fault. Both cases also expect the texture line, so the file's name is
		// reported even though one of its sizes reaches past the end.
		EXPECT_EQ(run.status, 1) << c.what << "\n" << run.output;
		EXPECT_NE(run.output.find("texture \"a.png\""), std::string::npos) << c.what << "\n" << run.output;
		EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.what << "\n" << run.output;
	}
}

TEST_F(Inspector, SurvivesRandomDamage)
{
	// A fixed seed gives the same 150 damaged files on every run, so any failure can be repeated.
	std::mt19937 random(1234);
	for (int round = 0; round < 150; ++round)
	{
		std::vector<u8> damaged(Sample);
		// Between 1 and 8 bytes are overwritten, at random positions, with random values.
		const int changes = 1 + int(random() % 8);
		for (int i = 0; i < changes; ++i)
			damaged[random() % damaged.size()] = u8(random());
		// Every third round also cuts the file to a length from 12 up to one less than its full
		// size: random() % (size - 12) gives 0 … size - 13.
		if (round % 3 == 0)
			damaged.resize(12 + random() % (damaged.size() - 12));
		const SRun run = inspect(Folder, damaged);
		// Only 0 and 1 are accepted; any other status ends the test at that round.
		ASSERT_TRUE(run.status == 0 || run.status == 1) << "round " << round << " status " << run.status << "\n" << run.output;
		// Status 1 and a fault line must appear together: a failing run has to say where it
		// failed, and a passing run must print no fault.
		EXPECT_EQ(run.status == 1, run.output.find("fault at offset") != std::string::npos) << run.output;
	}
}

TEST_F(Inspector, DemoDocumentReadsAndWritesBackUnchanged)
{
	const std::string path = Folder.file("demo.vesk");
	// The demo program writes its document to the given path, and it must succeed before anything
	// else is checked.
	ASSERT_EQ(hxtest::runCommand(hxtest::builtProgram("helixpane-demo-document") + " '" + path + "'"), 0);
	const std::vector<u8> original = hxtest::readWholeFile(path);
	const SRun before = inspect(Folder, original);
	EXPECT_EQ(before.status, 0) << before.output;
	EXPECT_NE(before.output.find("scene 1: 3d \"Gallery\""), std::string::npos) << before.output;
	EXPECT_NE(before.output.find("skinned mesh \"#courtyard-swaying-box.b3d\""), std::string::npos) << before.output;

	CVeskDocument* reread = 0;
	ASSERT_EQ(hxtest::loadDocument(Device, original, reread, 0, true), 0);
	const std::vector<u8> again = hxtest::documentFileBytes(reread);
	reread->drop();
	EXPECT_EQ(inspect(Folder, again).output, before.output);
	// Beyond giving an equal report, the rewritten bytes must equal the demo's file exactly.
	EXPECT_TRUE(again == original);
}
