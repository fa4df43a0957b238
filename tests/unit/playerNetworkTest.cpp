// Scripts fetch pages through the player: hxpDoHTTPRequest calls back with the body in a later
// frame, hxpCancelHTTPRequest stops a request, and requests outlive scene and document switches
// and end with the player.
#include "document/CVeskDocument.h"
#include "player/CPlayer.h"
#include "script/IScriptEngine.h"
#include "tests/support/localHttpServer.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <unistd.h>

using namespace irr;

namespace
{

//! Draws frames a few milliseconds apart until the script's condition holds (none: never) or
//! count frames have been drawn.
void drawFramesUntil(CPlayer* player, const std::string& condition, int count = 10000)
{
	for (int frame = 0; frame < count && (condition.empty() || hxtest::scriptValue(player, condition) != "true"); ++frame)
	{
		player->drawFrame();
		usleep(2000);
	}
}

//! A player over the two-scene application, started with script as its -script: file.
CPlayer* startScriptedPlayer(const hxtest::TempFolder& folder, const std::string& script)
{
	const std::string scriptPath = folder.file("start.js");
	std::ofstream(scriptPath) << script;
	return hxtest::startPlayer(hxtest::publishTwoScenes(folder), false, scriptPath.c_str());
}

} // end anonymous namespace

TEST(PlayerNetwork, ScriptsGetTheirOwnBodiesInALaterFrameAndCancelledOnesNever)
{
	hxtest::LocalHttpServer server;
	ASSERT_TRUE(server.isRunning());
	hxtest::TempFolder folder;
	CPlayer* player = startScriptedPlayer(folder,
		"var got = [];\n"
		"var first = hxpDoHTTPRequest('" + server.url("/echo/same") + "', function(d) { got.push('first:' + d); });\n"
		"var second = hxpDoHTTPRequest('" + server.url("/echo/same") + "', function(d) { got.push('second:' + d); });\n"
		"var zero = hxpDoHTTPRequest('" + server.url("/zero") + "', function(d) { got.push('zero:' + d.length); });\n"
		"var failed = hxpDoHTTPRequest('" + server.refusingUrl() + "', function(d) { got.push('failed:' + d); });\n"
		"var thrower = hxpDoHTTPRequest('" + server.url("/echo/thrown") + "', function(d) { got.push(d); throw 'late'; });\n"
		"var cancelled = hxpDoHTTPRequest('" + server.url("/slow/late") + "', function(d) { got.push('cancelled'); });\n"
		"hxpCancelHTTPRequest(cancelled);\n"
		"var empty = hxpDoHTTPRequest('', function(d) { got.push('empty'); });\n");
	EXPECT_EQ(hxtest::scriptValue(player, "[first, second, zero, failed, thrower, cancelled, typeof empty].join()"),
		"1,2,3,4,5,6,undefined");
	EXPECT_EQ(hxtest::scriptValue(player, "got.length"), "0");

	drawFramesUntil(player, "got.length >= 5");
	// Long enough for the cancelled request's answer to have come.
	drawFramesUntil(player, "", 150);
	EXPECT_EQ(hxtest::scriptValue(player, "got.sort().join()"), "failed:,first:same,second:same,thrown,zero:3");
	// Answered, thrown, cancelled or never started: no callback is kept.
	EXPECT_EQ(hxtest::scriptValue(player, "hxpRegisteredHTTPCallbackArray.length"), "0");
	player->drop();
}

TEST(PlayerNetwork, RequestsOutliveSceneAndDocumentSwitchesAndEndWithThePlayer)
{
	hxtest::LocalHttpServer server;
	ASSERT_TRUE(server.isRunning());
	hxtest::TempFolder folder;
	CPlayer* player = startScriptedPlayer(folder,
		"var got = [];\n"
		"var hallRoot = hxpGetRootSceneNode();\n"
		"function fetch(path) {\n"
		"  hxpDoHTTPRequest('" + server.url("") + "' + path, function(d) {\n"
		"    got.push(d);\n"
		"    hxpSetSceneNodeProperty(hallRoot, 'Visible', false);\n"
		"  });\n"
		"}\n");
	const std::string otherDocument = hxtest::extractDocument(hxtest::publishTwoScenes(folder), folder.file("other.vesk"));

	player->getScriptEngine()->executeCode("fetch('/slow/after-scene-switch');");
	player->switchToScene("Yard");
	drawFramesUntil(player, "got.length >= 1");

	player->getScriptEngine()->executeCode("fetch('/slow/after-document-switch');");
	player->switchToDocumentFile(otherDocument.c_str());
	drawFramesUntil(player, "got.length >= 2");
	EXPECT_EQ(hxtest::scriptValue(player, "got.join()"), "after-scene-switch,after-document-switch");

	// A transfer still running when the player ends goes with it.
	player->getScriptEngine()->executeCode("fetch('/stall');");
	player->drawFrame();
	player->drop();
}
