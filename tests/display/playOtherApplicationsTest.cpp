// The player's -play: option on a display: applications appended to a Windows executable, inside
// a macOS application bundle and behind another copy of this player are played.
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"
#include "tests/support/foreignExecutables.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <ISceneManager.h>

#include <unistd.h>

using namespace irr;

TEST(PlayOtherApplications, WindowsExecutablesBundlesAndOtherPlayersArePlayed)
{
	hxtest::TempFolder folder;
	const std::vector<u8> document = hxtest::twoScenesDocument(
		[](CVesk3DScene* hall) { hxtest::addCarriedCube(hall->getSceneManager(), 40, core::vector3df(0, 0, 50), 10.f)->setName("played marker"); });
	SPublishedTrailer settings;
	settings.windowWidth = 320;
	settings.windowHeight = 240;
	settings.driverType = 3; // published for Direct3D 9
	hxtest::writeWholeFile(folder.file("Game.exe"), hxtest::publishedBytes(hxtest::minimalWindowsExecutable(), document, {}, settings));
	const std::string bundle = hxtest::writeApplicationBundle(folder, "Game.app", "Game Launcher",
		hxtest::publishedBytes(hxtest::minimalMacExecutable(), document, {}, settings), true);
	hxtest::writeWholeFile(folder.file("other-player"),
		hxtest::publishedBytes(hxtest::readWholeFile(hxtest::builtProgram("helixpane-player")), document, {}, settings));
	// Runs at start-up, in place of the document's own script: says what it found and ends.
	const std::string probe = folder.file("probe.js");
	const std::string said = folder.file("said.txt");
	const std::string script = "hxpWriteFileContent('" + said + "', hxpGetSceneNodeFromName('played marker') ? 'found' : 'missing');"
		"hxpEndProgram();";
	hxtest::writeWholeFile(probe, std::vector<u8>(script.begin(), script.end()));

	for (const std::string& path : { folder.file("Game.exe"), bundle, bundle + "/Contents/MacOS/Game Launcher", folder.file("other-player") })
	{
		unlink(said.c_str());
		const int status = hxtest::runCommand(hxtest::shellQuoted(hxtest::builtProgram("helixpane-player")) + " -windowed -debug "
			+ hxtest::shellQuoted("-play:" + path) + " " + hxtest::shellQuoted("-script:" + probe) + " > /dev/null 2>&1");
		EXPECT_EQ(status, 0) << path;
		const std::vector<u8> bytes = hxtest::readWholeFile(said);
		EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "found") << path;
	}
}
