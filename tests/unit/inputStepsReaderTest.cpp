// The steps a headless run replays are read from a small text file; a fault names its line
// and column.
#include "runner/CInputStepsReader.h"

#include <gtest/gtest.h>

using namespace irr;

TEST(InputStepsReader, ReadsEveryKindOfStepInOrderOfFrames)
{
	CInputStepsReader reader;
	// The fault, if any, is printed as line:column to find where reading stopped.
	ASSERT_TRUE(reader.read("# walk, then look\n"
							"30 mouse click left 512 320   # at the crystal\n"
							"10 key down Up\n"
							"\n"
							"  24\tkey up up\r\n"
							"24 key press F12\n"
							"25 mouse move 1 2\n"
							"26 mouse down right\n"
							"27 mouse up middle 0 100000\n"
							"28 type \"Hé \\\"x\\\" \\\\\"\n"
							"32 expect scene \"Gallery hall\"\n"
							"10 key press space"))
		<< reader.getErrorLine() << ":" << reader.getErrorColumn() << ": " << reader.getErrorMessage().c_str();
	const std::vector<SInputStep>& steps = reader.getSteps();
	ASSERT_EQ(steps.size(), 10u);

	EXPECT_EQ(steps[0].Frame, 10u);
	EXPECT_EQ(steps[0].Kind, SInputStep::EIK_KEY_DOWN);
	EXPECT_EQ(steps[0].Key, KEY_UP);
	EXPECT_EQ(steps[0].Line, 3u);
	// Steps of one frame keep the order of the file.
	EXPECT_EQ(steps[1].Kind, SInputStep::EIK_KEY_PRESS);
	EXPECT_EQ(steps[1].Key, KEY_SPACE);
	EXPECT_EQ(steps[2].Kind, SInputStep::EIK_KEY_UP);
	EXPECT_EQ(steps[2].Key, KEY_UP);
	EXPECT_EQ(steps[3].Key, KEY_F12);
	EXPECT_EQ(steps[4].Kind, SInputStep::EIK_MOVE);
	EXPECT_TRUE(steps[4].HasPosition);
	EXPECT_EQ(steps[4].X, 1);
	EXPECT_EQ(steps[4].Y, 2);
	EXPECT_EQ(steps[5].Kind, SInputStep::EIK_BUTTON_DOWN);
	EXPECT_EQ(steps[5].Button, SInputStep::EB_RIGHT);
	EXPECT_FALSE(steps[5].HasPosition);
	EXPECT_EQ(steps[6].Kind, SInputStep::EIK_BUTTON_UP);
	EXPECT_EQ(steps[6].Button, SInputStep::EB_MIDDLE);
	// 100000 is the largest position accepted; the next test refuses 100001.
	EXPECT_EQ(steps[6].Y, 100000);
	EXPECT_EQ(steps[7].Kind, SInputStep::EIK_TEXT);
	EXPECT_TRUE(steps[7].Text == core::stringw(L"H\u00e9 \"x\" \\"));
	EXPECT_EQ(steps[8].Kind, SInputStep::EIK_CLICK);
	EXPECT_EQ(steps[8].Button, SInputStep::EB_LEFT);
	EXPECT_EQ(steps[8].X, 512);
	EXPECT_EQ(steps[8].Y, 320);
	EXPECT_EQ(steps[9].Kind, SInputStep::EIK_EXPECT_SCENE);
	EXPECT_TRUE(steps[9].Text == core::stringw(L"Gallery hall"));
}

TEST(InputStepsReader, AFaultNamesItsLineAndColumn)
{
	const struct
	{
		const char* Text;
		u32 Line;
		u32 Column;
		const char* Message;
	} cases[] = {
		{ "key down Up", 1, 1, "a line begins with the number of its frame" },
		{ "0 key down Up", 1, 1, "a line begins with the number of its frame" },
		{ "-3 key down Up", 1, 1, "a line begins with the number of its frame" },
		{ "1\n2", 1, 2, "a command follows the frame" },
		{ "10 key down Up\n12 jump", 2, 4, "unknown command \"jump\"" },
		{ "10 key hold Up", 1, 8, "\"hold\" is none of down, up, press" },
		{ "10 key down Upp", 1, 13, "unknown key \"Upp\"" },
		{ "10 key down", 1, 12, "the key's name is missing" },
		{ "10 key down Up Down", 1, 16, "one key per line" },
		{ "10 mouse move 5", 1, 16, "a position is two numbers" },
		{ "10 mouse move 5 -1", 1, 17, "\"-1\" is no pixel position" },
		{ "10 mouse move 5 100001", 1, 17, "\"100001\" is no pixel position" },
		{ "10 mouse click 5 5", 1, 16, "unknown button \"5\"" },
		{ "10 mouse click left 5 5 5", 1, 25, "nothing follows the position" },
		{ "10 mouse drag left", 1, 10, "\"drag\" is none of move, down, up, click" },
		{ "\n\n10 type hello", 3, 9, "type takes its text in quotes" },
		{ "10 type \"hello", 1, 9, "the quoted text is not closed" },
		{ "10 type \"a\\n\"", 1, 11, "only \\\" and \\\\ may follow a backslash" },
		{ "10 type \"\xff\"", 1, 9, "the text is not UTF-8" },
		{ "10 type \"\xc0\xaf\"", 1, 9, "the text is not UTF-8" },
		{ "10 type \"a\" b", 1, 13, "nothing follows the text" },
		{ "10 expect camera x", 1, 11, "expect takes: scene NAME" },
		{ "10 expect scene", 1, 16, "the scene's name is missing" },
		{ "10 expect scene Gallery hall", 1, 25, "a name with spaces goes in quotes" },
		{ "1000000000 key down Up", 1, 1, "a line begins with the number of its frame" },
	};
	for (const auto& c : cases)
	{
		// A fresh reader for each case, so no fault or step carries over.
		CInputStepsReader reader;
		EXPECT_FALSE(reader.read(c.Text)) << c.Text;
		EXPECT_EQ(reader.getErrorLine(), c.Line) << c.Text;
		EXPECT_EQ(reader.getErrorColumn(), c.Column) << c.Text;
		EXPECT_NE(std::string(reader.getErrorMessage().c_str()).find(c.Message), std::string::npos)
			<< c.Text << ": " << reader.getErrorMessage().c_str();
	}
}

TEST(InputStepsReader, KeyNamesAreFoundWhateverTheirCase)
{
	const struct
	{
		const char* Name;
		EKEY_CODE Key;
	} known[] = { { "a", KEY_KEY_A }, { "Z", KEY_KEY_Z }, { "7", KEY_KEY_7 }, { "f1", KEY_F1 }, { "F12", KEY_F12 },
		{ "ESCAPE", KEY_ESCAPE }, { "return", KEY_RETURN }, { "Enter", KEY_RETURN }, { "pageup", KEY_PRIOR } };
	for (const auto& k : known)
	{
		EKEY_CODE key = KEY_KEY_CODES_COUNT;
		EXPECT_TRUE(CInputStepsReader::findKey(k.Name, key)) << k.Name;
		EXPECT_EQ(key, k.Key) << k.Name;
	}
	for (const char* unknown : { "F0", "F13", "F1x", "Upp", "!", "ä" })
	{
		EKEY_CODE key = KEY_KEY_CODES_COUNT;
		EXPECT_FALSE(CInputStepsReader::findKey(unknown, key)) << unknown;
	}
}

TEST(InputStepsReader, LongLinesAreReadInTimeInProportionToTheirLength)
{
	// Reading that grew with the square of these lengths took about an hour; each line is read
	// here in a fraction of a second.
	std::string quoted;
	// Each repeat adds six bytes, é plus two escapes, 3,000,000 within the quotes, and three wide
	// characters to the expected text.
	std::wstring typed;
	for (int i = 0; i < 500000; ++i)
	{
		quoted += "\xC3\xA9\\\"\\\\";
		typed += L"\u00e9\"\\";
	}
	const std::string unknownKey(2000000, 'k');
	const struct
	{
		std::string Line;
		bool Read;
	} cases[] = {
		{ "1 type \"" + quoted + "\"", true },
		{ "1 key down " + unknownKey, false },
	};
	for (const auto& c : cases)
	{
		CInputStepsReader reader;
		ASSERT_EQ(reader.read(c.Line), c.Read);
		if (c.Read)
			EXPECT_TRUE(reader.getSteps().at(0).Text == typed.c_str());
		else
			EXPECT_EQ(reader.getErrorMessage().size(), unknownKey.size() + 14);
	}
}
