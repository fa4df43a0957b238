// The debug console's line rules and layout.
#include "player/CDebugConsole.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{

// Tests the debug console's list box. The fixture makes a null device and a 300 by 100 console for
// each test, and the tests add lines and read the box back through getListBox. They cover the
// title line that stays hidden until the first real line, skipped repeats, the 31-line limit, cut
// long lines, and the static rectangle computations.
class DebugConsole : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		Console = new CDebugConsole(Device->getGUIEnvironment(), core::dimension2du(300, 100));
	}
	void TearDown() override
	{
		// The console is deleted before the device is dropped, because it was made on the device's
		// GUI environment.
		delete Console;
		Device->drop();
	}
	gui::IGUIListBox* box() const { return Console->getListBox(); }

	IrrlichtDevice* Device = nullptr;
	CDebugConsole* Console = nullptr;
};

} // end anonymous namespace

TEST_F(DebugConsole, HiddenTitleUntilTheFirstLine)
{
	EXPECT_FALSE(box()->isVisible());
	EXPECT_EQ(box()->getItemCount(), 1u);
	EXPECT_STREQ(box()->getListItem(0), L"Helixpane Debug Console");
	// A null line adds nothing and does not show the box.
	Console->addLine(0, false);
	EXPECT_FALSE(box()->isVisible());
	Console->addLine(L"first", false);
	EXPECT_TRUE(box()->isVisible());
	// The first real line becomes item 1, after the title, and is selected.
	EXPECT_EQ(box()->getSelected(), 1);
}

TEST_F(DebugConsole, RepeatsAreSkippedWithinTheLastTenLines)
{
	Console->addLine(L"same", false);
	Console->addLine(L"same", false);
	EXPECT_EQ(box()->getItemCount(), 2u);
	Console->addLine(L"same", true); // print allows repeats
	EXPECT_EQ(box()->getItemCount(), 3u);
	// Ten different lines push the earlier "same" out of the last ten, so the next one is added.
	// The title, 3 lines, 10 lines and 1 more give 14.
	for (int i = 0; i < 10; ++i)
		Console->addLine(core::stringw(i).c_str(), false);
	Console->addLine(L"same", false);
	EXPECT_EQ(box()->getItemCount(), 14u);
	EXPECT_STREQ(box()->getListItem(13), L"same");
}

TEST_F(DebugConsole, KeepsTheNewest31Lines)
{
	for (int i = 0; i < 40; ++i)
		Console->addLine((core::stringw(L"line ") + core::stringw(i)).c_str(), false);
	EXPECT_EQ(box()->getItemCount(), 31u);
	EXPECT_STREQ(box()->getListItem(30), L"line 39");
	EXPECT_STREQ(box()->getListItem(0), L"line 9");
	EXPECT_EQ(box()->getSelected(), 30);
}

TEST_F(DebugConsole, LongLinesKeepTheirStartAndAreStillRecognisedAsRepeats)
{
	const u32 limit = CDebugConsole::MAX_LINE_LENGTH;
	const struct
	{
		u32 length;
		u32 shownLength;
		bool cut;
	} cases[] = { { limit, limit, false }, { limit + 1, limit, true }, { 1u << 20, limit, true } };
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.length);
		core::stringw text;
		text.reserve(c.length);
		for (u32 i = 0; i < c.length; ++i)
			text.append(wchar_t(L'a' + i % 26));
		Console->addLine(text.c_str(), false);
		const u32 count = box()->getItemCount();
		const core::stringw shown = box()->getListItem(count - 1);
		EXPECT_EQ(shown.size(), c.shownLength);
		// The first limit − 3 characters always match the input; in a cut line the last three are
		// "...".
		EXPECT_EQ(shown.subString(0, limit - 3), text.subString(0, limit - 3));
		EXPECT_EQ(shown.subString(limit - 3, 3) == L"...", c.cut);
		// Adding the same text again counts as a repeat even when the stored line was cut, so the
		// count does not change.
		Console->addLine(text.c_str(), false);
		EXPECT_EQ(box()->getItemCount(), count);
	}
}

TEST(DebugConsoleLayout, Rectangles)
{
	EXPECT_EQ(CDebugConsole::computeCreationRectangle(core::dimension2du(300, 100)), core::recti(0, 0, 300, 100));
	// At 300 by 100 the creation rectangle covers the whole screen, while the layout rectangle
	// starts at X 105. At 1920 by 1080 both rectangles are 150 high, and the creation rectangle is
	// narrower than the layout one.
	EXPECT_EQ(CDebugConsole::computeLayoutRectangle(core::dimension2du(300, 100)), core::recti(105, 0, 300, 100));
	EXPECT_EQ(CDebugConsole::computeLayoutRectangle(core::dimension2du(1920, 1080)), core::recti(1120, 0, 1920, 150));
	EXPECT_EQ(CDebugConsole::computeCreationRectangle(core::dimension2du(1920, 1080)), core::recti(1520, 0, 1920, 150));
}
