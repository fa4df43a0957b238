// Start-up opens and closes connections to the display before the window's. A display whose
// last client leaves resets itself (tens of milliseconds, with connections refused
// meanwhile), so the player keeps one connection open until its device exists.
#include "platform/CDisplayKeeper.h"
#include "player/CPlayer.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

using namespace irr;

namespace
{

//! Names an atom on a connection of its own, closes it, and answers whether a new connection
//! still finds the atom: atoms live until the display resets, which it does when that
//! connection was its last client.
bool displayKeptAnAtomAcrossAConnection(const char* name)
{
	Display* naming = XOpenDisplay(0);
	if (!naming)
		return false;
	XInternAtom(naming, name, False);
	XCloseDisplay(naming);
	Display* asking = XOpenDisplay(0);
	if (!asking)
		return false;
	const bool kept = XInternAtom(asking, name, True) != None;
	XCloseDisplay(asking);
	return kept;
}

bool KeptWhileTheDeviceWasMade = false;

IrrlichtDevice* checkDisplayThenMakeNullDevice(const SIrrlichtCreationParameters& parameters)
{
	KeptWhileTheDeviceWasMade = displayKeptAnAtomAcrossAConnection("HX_KEPT_WHILE_THE_DEVICE_WAS_MADE");
	return hxtest::createNullDriverDevice(parameters);
}

} // end anonymous namespace

TEST(DisplayKeeper, ADisplayKeepsItsStateWhileAKeeperLives)
{
	if (displayKeptAnAtomAcrossAConnection("HX_DISPLAY_WITH_OTHER_CLIENTS"))
		GTEST_SKIP() << "the display has other clients and never resets here";
	{
		const hx::platform::CDisplayKeeper keeper;
		EXPECT_TRUE(displayKeptAnAtomAcrossAConnection("HX_KEPT_BY_THE_KEEPER"));
	}
	// Without the keeper the display resets again, unless another client has joined it
	// meanwhile (another test's window going away late): then that client kept it.
	if (displayKeptAnAtomAcrossAConnection("HX_NOT_KEPT_WITHOUT_KEEPER"))
		GTEST_SKIP() << "another client joined the display during the test";
}

TEST(DisplayKeeper, StartUpHoldsTheDisplayUntilTheDeviceExists)
{
	if (displayKeptAnAtomAcrossAConnection("HX_DISPLAY_WITH_OTHER_CLIENTS"))
		GTEST_SKIP() << "the display has other clients and never resets here";
	hxtest::TempFolder folder;
	io::IReadFile* executable = io::createReadFile(hxtest::publishTwoScenes(folder).c_str());
	ASSERT_NE(executable, nullptr);
	KeptWhileTheDeviceWasMade = false;
	CPlayer* player = new CPlayer(executable, false, true, 0, 0, checkDisplayThenMakeNullDevice);
	executable->drop();
	EXPECT_TRUE(KeptWhileTheDeviceWasMade);
	delete player;
}
