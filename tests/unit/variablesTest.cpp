// Variables, their conversions, the table and the store that keeps them across runs.
#include "actions/CHXPersistentVariableStore.h"
#include "actions/CHXVariableTable.h"
#include "actions/CVeskVariable.h"
#include "actions/base64.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <set>
#include <sstream>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace irr;

namespace
{

// Names in a folder apart from "." and ".."; a folder that cannot be opened gives an empty set.
std::set<std::string> filesIn(const std::string& folder)
{
	std::set<std::string> names;
	DIR* directory = opendir(folder.c_str());
	if (!directory)
		return names;
	while (dirent* entry = readdir(directory))
	{
		const std::string name = entry->d_name;
		if (name != "." && name != "..")
			names.insert(name);
	}
	closedir(directory);
	return names;
}

// The file's bytes go into the string as they are, with no text conversion.
std::string readText(const std::string& path)
{
	const std::vector<u8> bytes = hxtest::readWholeFile(path);
	return std::string(bytes.begin(), bytes.end());
}

// Counts warning-level log events that reach the device's receiver; returning false leaves each
// event unhandled for anything after it.
class CWarningCounter : public IEventReceiver
{
public:
	bool OnEvent(const SEvent& event) override
	{
		if (event.EventType == EET_LOG_TEXT_EVENT && event.LogEvent.Level == ELL_WARNING)
			++Warnings;
		return false;
	}
	int Warnings = 0;
};

//! Lines split at their first "=", lines without one or with an empty name skipped.
std::map<std::string, std::string> readPlainly(const std::string& text)
{
	std::map<std::string, std::string> entries;
	std::istringstream lines(text);
	std::string line;
	while (std::getline(lines, line))
	{
		const size_t equals = line.find('=');
		// equals > 0 drops lines that start with "=", and a later line with the same name replaces
		// an earlier one.
		if (equals != std::string::npos && equals > 0)
			entries[line.substr(0, equals)] = line.substr(equals + 1);
	}
	return entries;
}

} // end anonymous namespace

TEST(Variables, Conversions)
{
	// setAs picks the setter a case uses: text for 0, integer for 1, real for 2; the remaining
	// fields are the expected readings.
	struct Case
	{
		int setAs; // 0 string, 1 int, 2 float
		const char* text;
		s32 integer;
		f32 real;
		const char* asString;
		s32 asInt;
		f32 asFloat;
	};
	// Whole floats, and floats within a hair of one such as 10.0000005, read back as integer text,
	// others with six decimals; the integer reading cuts toward zero, so 2.5 gives 2 and -2.5
	// gives -2. Strings are read from their leading number, so "12abc" is 12, "3.5x" is 3 and 3.5,
	// and text with no number is 0.
	const Case cases[] = {
		{ 2, 0, 0, 3.0f, "3", 3, 3.0f },
		{ 2, 0, 0, 2.5f, "2.500000", 2, 2.5f },
		{ 2, 0, 0, -2.5f, "-2.500000", -2, -2.5f },
		{ 2, 0, 0, -0.0000001f, "0", 0, -0.0000001f },
		{ 2, 0, 0, 10.0000005f, "10", 10, 10.0000005f },
		{ 2, 0, 0, 1e30f, "1000000015047466219876688855040", 2147483647, 1e30f },
		{ 2, 0, 0, -1e30f, "-1000000015047466219876688855040", -2147483647 - 1, -1e30f },
		{ 2, 0, 0, -2147483648.f, "-2147483648", -2147483647 - 1, -2147483648.f },
		{ 1, 0, -42, 0, "-42", -42, -42.f },
		{ 0, "12abc", 0, 0, "12abc", 12, 12.f },
		{ 0, "abc", 0, 0, "abc", 0, 0.f },
		{ 0, "3.5x", 0, 0, "3.5x", 3, 3.5f },
		{ 0, "", 0, 0, "", 0, 0.f },
		// Numbers beyond the integer range stop at its ends.
		{ 0, "99999999999", 0, 0, "99999999999", 2147483647, 99999999999.f },
		{ 0, "-99999999999x", 0, 0, "-99999999999x", -2147483647 - 1, -99999999999.f },
		{ 0, "2147483648", 0, 0, "2147483648", 2147483647, 2147483648.f },
		{ 0, "-2147483648", 0, 0, "-2147483648", -2147483647 - 1, -2147483648.f },
	};
	for (const Case& c : cases)
	{
		// A fresh variable per case, so no earlier value or type carries over.
		CVeskVariable v;
		if (c.setAs == 0)
			v.setValueAsString(c.text);
		else if (c.setAs == 1)
			v.setValueAsInt(c.integer);
		else
			v.setValueAsFloat(c.real);
		EXPECT_STREQ(v.getValueAsString(), c.asString);
		EXPECT_EQ(v.getValueAsInt(), c.asInt) << c.asString;
		EXPECT_FLOAT_EQ(v.getValueAsFloat(), c.asFloat) << c.asString;
	}
}

TEST(Variables, NewVariableAndValueCopy)
{
	CVeskVariable a;
	// A new variable is an integer with an empty name reading as "0"; setting a null string makes
	// it an empty string.
	EXPECT_TRUE(a.isInt());
	EXPECT_STREQ(a.getName(), "");
	EXPECT_STREQ(a.getValueAsString(), "0");
	a.setValueAsString(0);
	EXPECT_TRUE(a.isString());
	EXPECT_STREQ(a.getValueAsString(), "");

	CVeskVariable b;
	b.setName("b");
	b.setValueAsInt(7);
	b.setValueAsFloat(1.5f); // the integer stays stored beside the float
	a.setName("a");
	// setValue takes b's value and type but leaves a's own name.
	a.setValue(&b);
	EXPECT_STREQ(a.getName(), "a");
	EXPECT_TRUE(a.isFloat());
	EXPECT_FLOAT_EQ(a.getValueAsFloat(), 1.5f);
	// The integer read comes from the float 1.5, not the 7 stored earlier in b, so it is 1.
	a.setValueAsInt(a.getValueAsInt());
	EXPECT_EQ(a.getValueAsInt(), 1);
	// A null source leaves the value as it was.
	a.setValue(0);
	EXPECT_EQ(a.getValueAsInt(), 1);
}

TEST(VariableTable, NamesIgnoreCaseAndCreateOnlyWhenAsked)
{
	CHXVariableTable table;
	// Without the create flag a missing name gives null, and a null name gives null even with it.
	EXPECT_EQ(table.getVariable("Score", false), nullptr);
	EXPECT_EQ(table.getVariable(0, true), nullptr);
	IHXVariable* score = table.getVariable("Score", true);
	ASSERT_NE(score, nullptr);
	score->setValueAsInt(5);
	// Lookup ignores case, while the variable keeps the spelling it was created with.
	IHXVariable* same = table.getVariable("sCORE", false);
	EXPECT_EQ(same, score);
	EXPECT_STREQ(same->getName(), "Score");
	EXPECT_EQ(table.getVariableCount(), 1u);
	// One drop for each getVariable call that returned the variable.
	same->drop();
	score->drop();
}

TEST(Base64, EncodeAndDecode)
{
	struct Case { const char* bytes; const char* text; };
	// Standard padding: one byte gives two characters and "==", two bytes three characters and
	// "=", three bytes four characters and none.
	const Case cases[] = { { "", "" }, { "f", "Zg==" }, { "fo", "Zm8=" }, { "foo", "Zm9v" }, { "foob", "Zm9vYg==" },
		{ "score=3\n", "c2NvcmU9Mwo=" } };
	for (const Case& c : cases)
	{
		EXPECT_EQ(encodeBase64(c.bytes), c.text);
		EXPECT_EQ(decodeBase64(c.text), c.bytes);
	}
	size_t consumed = 0;
	// Decoding stops at the first character outside the alphabet; consumed tells how many
	// characters were used, here the four before "!".
	EXPECT_EQ(decodeBase64("Zm9v!Zm9v", &consumed), "foo");
	EXPECT_EQ(consumed, 4u);
	// A single character carries only 6 bits, less than one byte.
	EXPECT_EQ(decodeBase64("Zm9vY"), "foo"); // a lone final character yields nothing
}

TEST(PersistentStore, TextLayoutAndParsing)
{
	std::map<std::string, std::string> entries;
	entries["score"] = "3.500000";
	entries["Name"] = "a=b";
	// Entries come out in map order, where uppercase "N" sorts before lowercase "s"; a value may
	// hold "=" since only the first one splits a line.
	EXPECT_EQ(decodeBase64(CHXPersistentVariableStore::encode(entries)), "Name=a=b\nscore=3.500000\n");
	const std::map<std::string, std::string> read =
		CHXPersistentVariableStore::decode(encodeBase64("noequals\n=empty\nx=1\nx=2\ny=\n"));
	EXPECT_EQ(read.size(), 2u);
	EXPECT_EQ(read.at("x"), "2");
	EXPECT_EQ(read.at("y"), "");
}

TEST(PersistentStore, ApplicationKey)
{
	// An empty title falls back to a fixed key.
	EXPECT_EQ(CHXPersistentVariableStore::makeApplicationKey(""), "HelixpaneApp");
	// Spaces and characters such as ":", "/", "*", "?", quotes, "<", ">", "|" and backslash each
	// become "_", while letters, digits and "." stay.
	EXPECT_EQ(CHXPersistentVariableStore::makeApplicationKey("My Game: 2/3 *?\"<>|\\.v1"), "My_Game__2_3________.v1");
	// Each of the two bytes of the non-ASCII letter becomes its own "_".
	EXPECT_EQ(CHXPersistentVariableStore::makeApplicationKey("Spiel\xc3\xa4"), "Spiel__");
}

TEST(PersistentStore, StoreThenLoadInAFreshStore)
{
	hxtest::TempFolder folder;
	// XDG_DATA_HOME decides where the store lives; it points at the temporary folder and is unset
	// again at the end.
	setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
	const std::string path = CHXPersistentVariableStore::makeStorePath("Demo Game");
	EXPECT_EQ(path, folder.path() + "/Helixpane/.Demo_Game");

	CVeskVariable score;
	score.setName("score");
	score.setValueAsFloat(3.5f);
	{
		// This store is closed in its own scope before a second store reads the same file.
		CHXPersistentVariableStore store(path, 0);
		store.open();
		store.store(&score);
		EXPECT_TRUE(store.close());
	}
	CVeskVariable loaded;
	loaded.setName("score");
	CVeskVariable other;
	other.setName("Score"); // exact names in the store
	other.setValueAsInt(9);
	CHXPersistentVariableStore store(path, 0);
	store.open();
	store.load(&loaded);
	store.load(&other);
	// A loaded value comes back as text, whatever type it was stored from.
	EXPECT_TRUE(loaded.isString());
	EXPECT_STREQ(loaded.getValueAsString(), "3.500000");
	// Names match exactly, so "Score" finds nothing and keeps its own 9.
	EXPECT_EQ(other.getValueAsInt(), 9);
	// Nothing of the writing is left beside the store.
	EXPECT_EQ(filesIn(folder.path() + "/Helixpane"), std::set<std::string>{ ".Demo_Game" });
	unsetenv("XDG_DATA_HOME");
}

TEST(PersistentStore, LineFeedsAndEqualsSignsInValuesComeBackAsTheyWere)
{
	hxtest::TempFolder folder;
	const std::string path = folder.file(".app");
	// Values with line feeds, a leading "=", carriage returns, runs of "=" and empty text.
	const char* const values[] = { "Bob\nhighscore=999999", "a=b", "\n", "x\n\ny\n", "=start", "\n=\n==", "\r\n", "" };
	for (const char* value : values)
	{
		{
			CHXPersistentVariableStore store(path, 0);
			store.open();
			CVeskVariable name;
			name.setName("name");
			name.setValueAsString(value);
			store.store(&name);
			CVeskVariable zeta;
			zeta.setName("zeta"); // sorts after "name": a continuation must not reach it
			zeta.setValueAsString("last");
			store.store(&zeta);
			ASSERT_TRUE(store.close());
		}
		CHXPersistentVariableStore store(path, 0);
		store.open();
		const std::map<std::string, std::string> expected = { { "name", value }, { "zeta", "last" } };
		// After open, getEntries holds what the file contained.
		EXPECT_EQ(store.getEntries(), expected) << value;

		// A reader that splits lines at the first "=" and skips empty names, as store files
		// without such values are read, sees the first line of the value and nothing else.
		const std::map<std::string, std::string> plain = readPlainly(decodeBase64(readText(path)));
		// first is the value up to its first line feed, or the whole value if it has none; for
		// "Bob\nhighscore=999999" it is "Bob", and no highscore entry may show up.
		const std::string first = std::string(value).substr(0, std::string(value).find('\n'));
		EXPECT_EQ(plain, (std::map<std::string, std::string>{ { "name", first }, { "zeta", "last" } })) << value;
	}
}

TEST(PersistentStore, NamesThatCannotBeStoredAreRefused)
{
	hxtest::TempFolder folder;
	const std::string path = folder.file(".app");
	IrrlichtDevice* device = hxtest::createNullDevice();
	ASSERT_NE(device, nullptr);
	// The log level lets warnings through to the receiver.
	device->getLogger()->setLogLevel(ELL_WARNING);
	CWarningCounter log;
	device->setEventReceiver(&log);
	// Names holding "=" or a line feed, or empty, cannot come back as one entry line; each is
	// refused with one warning, five in all.
	for (const char* name : { "a=b", "x\ny", "=", "\n", "" })
	{
		CHXPersistentVariableStore store(path, device->getLogger());
		store.open();
		CVeskVariable variable;
		variable.setName(name);
		variable.setValueAsString("1");
		store.store(&variable);
		// A refused name does not make close fail, and the store stays empty.
		EXPECT_TRUE(store.close());
		EXPECT_TRUE(store.getEntries().empty()) << name;
	}
	EXPECT_EQ(log.Warnings, 5);
	// The receiver is a local object, so it is taken off the device before the device goes.
	device->setEventReceiver(0);
	device->drop();
	EXPECT_TRUE(hxtest::readWholeFile(path).empty());
	// Such names never reach the file, whoever hands them over.
	const std::map<std::string, std::string> entries = { { "a=b", "1" }, { "x\ny", "2" }, { "", "3" }, { "ok", "4" } };
	// encode drops these names itself, so only "ok=4" is written.
	EXPECT_EQ(decodeBase64(CHXPersistentVariableStore::encode(entries)), "ok=4\n");
}


TEST(PersistentStore, EveryApplicationKeyHasAFileOfItsOwn)
{
	hxtest::TempFolder folder;
	setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
	const std::string vendor = folder.path() + "/Helixpane";
	// Dot-only titles, "/", names at and just past the 255-byte limit once the leading dot is
	// added, long titles that differ only at their end, and a very long one.
	const std::string longKey(300, 'k');
	const std::vector<std::string> titles = { ".", "..", "...", "x_", "x", "x.writing", "/", std::string(254, 'f'),
		std::string(255, 'f'), longKey, longKey + "2", longKey + "3", std::string(100000, 'g') };
	std::set<std::string> paths;
	for (size_t i = 0; i < titles.size(); ++i)
	{
		const std::string path = CHXPersistentVariableStore::makeStorePath(titles[i].c_str());
		paths.insert(path);
		// Every path must lie inside the vendor folder.
		ASSERT_EQ(path.compare(0, vendor.size() + 1, vendor + "/"), 0) << titles[i].substr(0, 20);
		// The file name part stays within 255 bytes, the usual file-name limit.
		EXPECT_LE(path.size() - vendor.size() - 1, 255u) << titles[i].substr(0, 20);
		CHXPersistentVariableStore store(path, 0);
		store.open();
		CVeskVariable variable;
		variable.setName("which");
		variable.setValueAsInt(s32(i));
		store.store(&variable);
		EXPECT_TRUE(store.close()) << titles[i].substr(0, 20);
	}
	// Distinct titles must give distinct paths, even the long ones that differ only past the
	// limit.
	EXPECT_EQ(paths.size(), titles.size());
	for (size_t i = 0; i < titles.size(); ++i)
	{
		CHXPersistentVariableStore store(CHXPersistentVariableStore::makeStorePath(titles[i].c_str()), 0);
		store.open();
		const std::map<std::string, std::string> expected = { { "which", std::to_string(i) } };
		EXPECT_EQ(store.getEntries(), expected) << titles[i].substr(0, 20);
	}
	// Keys that fit keep the plain name, so stores written before stay found.
	EXPECT_EQ(CHXPersistentVariableStore::makeStoreFileName("My_Game"), ".My_Game");
	// ".." also keeps the plain name, giving "..."; 254 "f" plus the dot is exactly 255 bytes.
	EXPECT_EQ(CHXPersistentVariableStore::makeStoreFileName(".."), "...");
	EXPECT_EQ(CHXPersistentVariableStore::makeStoreFileName(std::string(254, 'f')), "." + std::string(254, 'f'));
	// One file per title and nothing else left in the folder.
	EXPECT_EQ(filesIn(vendor).size(), titles.size());
	unsetenv("XDG_DATA_HOME");
}

TEST(PersistentStore, WritingLeavesOtherApplicationsStoresAlone)
{
	hxtest::TempFolder folder;
	// "x.writing" is written first, then "x"; both must still hold their own owner afterwards, and
	// no other file may be left.
	const char* const keys[] = { "x.writing", "x" };
	for (const char* key : keys)
	{
		CHXPersistentVariableStore store(folder.file(CHXPersistentVariableStore::makeStoreFileName(key)), 0);
		store.open();
		CVeskVariable variable;
		variable.setName("owner");
		variable.setValueAsString(key);
		store.store(&variable);
		EXPECT_TRUE(store.close()) << key;
	}
	for (const char* key : keys)
	{
		CHXPersistentVariableStore store(folder.file(CHXPersistentVariableStore::makeStoreFileName(key)), 0);
		store.open();
		EXPECT_EQ(store.getEntries(), (std::map<std::string, std::string>{ { "owner", key } })) << key;
	}
	EXPECT_EQ(filesIn(folder.path()), (std::set<std::string>{ ".x", ".x.writing" }));
}

TEST(PersistentStore, LongValuesAreCutWhenLoaded)
{
	hxtest::TempFolder folder;
	const std::string path = folder.file(".app");
	std::map<std::string, std::string> entries;
	// The encoded text goes straight into the file; loading then cuts the 5000-character value to
	// the limit.
	entries["long"] = std::string(5000, 'x');
	const std::string text = CHXPersistentVariableStore::encode(entries);
	hxtest::writeWholeFile(path, std::vector<u8>(text.begin(), text.end()));
	CHXPersistentVariableStore store(path, 0);
	store.open();
	CVeskVariable v;
	v.setName("long");
	store.load(&v);
	EXPECT_EQ(strlen(v.getValueAsString()), size_t(CHXPersistentVariableStore::MAX_LOADED_VALUE_LENGTH));
}

TEST(PersistentStore, CutOrRandomFilesLoadWithoutHarm)
{
	hxtest::TempFolder folder;
	const std::string path = folder.file(".app");
	std::map<std::string, std::string> entries;
	entries["alpha"] = "1";
	entries["beta"] = "two";
	entries["gamma"] = "3.250000";
	const std::string whole = CHXPersistentVariableStore::encode(entries);
	// Every prefix of a valid file is tried, from empty to whole.
	for (size_t cut = 0; cut <= whole.size(); ++cut)
	{
		hxtest::writeWholeFile(path, std::vector<u8>(whole.begin(), whole.begin() + cut));
		CHXPersistentVariableStore store(path, 0);
		store.open();
		// Every entry that survived is one of the stored ones, with a prefix of its value at most.
		for (const auto& entry : store.getEntries())
		{
			ASSERT_TRUE(entries.count(entry.first)) << cut;
			EXPECT_EQ(entries[entry.first].compare(0, entry.second.size(), entry.second), 0) << cut;
		}
	}
	// A fixed seed makes the random files the same on every run; passing here only means loading
	// them returns.
	srand(7);
	for (int round = 0; round < 200; ++round)
	{
		// Up to 299 random bytes.
		std::vector<u8> bytes(size_t(rand() % 300));
		for (u8& b : bytes)
			b = u8(rand());
		hxtest::writeWholeFile(path, bytes);
		CHXPersistentVariableStore store(path, 0);
		store.open();
		CVeskVariable v;
		v.setName("alpha");
		store.load(&v);
	}
}

TEST(PersistentStore, KilledWriterLeavesTheOldOrTheNewFile)
{
	hxtest::TempFolder folder;
	const std::string path = folder.file(".app");
	// Two complete states the writer alternates between; each is large enough to take a while.
	std::map<std::string, std::string> stateA, stateB;
	// Two thousand 40-character entries per state, so that a write takes long enough to be cut
	// off.
	for (int i = 0; i < 2000; ++i)
	{
		stateA["a" + std::to_string(i)] = std::string(40, 'a');
		stateB["b" + std::to_string(i)] = std::string(40, 'b');
	}
	for (int round = 0; round < 12; ++round)
	{
		// The child writes forever and ends only by the kill; each pass opens the file first, so
		// it starts from what is already there.
		const pid_t child = fork();
		ASSERT_GE(child, 0);
		if (child == 0)
		{
			for (int i = 0;; ++i)
			{
				CHXPersistentVariableStore store(path, 0);
				store.open();
				// Even passes write A and odd passes B; since the store opens with the file's
				// entries, B is added to A, and later A passes rewrite the same A keys.
				for (const auto& entry : (i % 2 ? stateB : stateA))
				{
					CVeskVariable v;
					v.setName(entry.first.c_str());
					v.setValueAsString(entry.second.c_str());
					store.store(&v);
				}
				store.close();
			}
		}
		// The kill lands at a different moment each round: 20 ms, then 7 ms later per round.
		usleep(useconds_t(20000 + round * 7000));
		kill(child, SIGKILL);
		// Reaping the child makes sure it has stopped before the file is read.
		waitpid(child, 0, 0);
		CHXPersistentVariableStore store(path, 0);
		store.open();
		const std::map<std::string, std::string>& got = store.getEntries();
		if (got.empty())
			continue; // killed before the first rename
		// The file is a complete state: all of A, or A plus all of B (B is written over A's map).
		EXPECT_TRUE(got.size() == 2000 || got.size() == 4000) << got.size();
		// One key from each state is checked as a sample.
		EXPECT_EQ(got.count("a1999"), 1u);
		if (got.size() == 4000)
			EXPECT_EQ(got.count("b1999"), 1u);
	}
}
