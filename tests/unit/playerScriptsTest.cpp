// The player runs the document's scripts at start and the frame functions every frame; the
// script action runs its text with the triggering node as the current node.
#include "actions/CHXActionHandler.h"
#include "document/CVeskDocument.h"
#include "format/veskTypeCodes.h"
#include "player/CDebugConsole.h"
#include "player/CPlayer.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"
#include "script/CHXActionExecuteJavaScript.h"
#include "script/CSpidermonkeyScriptEngine.h"
#include "script/IScriptEngine.h"
#include "script/IScriptErrorListener.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace irr;

namespace
{

// The global script hides the lamp once at start and registers a frame function that adds 1 to the
// mover's X on each call. The tests below count on both: a hidden lamp shows this script ran, and
// the mover's X equals the number of frames drawn. The array order starts as ['global'] so later
// scripts can push after it.
const char* GLOBAL_SCRIPT = "var order = ['global'];\n"
							"hxpSetSceneNodeProperty(hxpGetSceneNodeFromName('lamp'), 'Visible', false);\n"
							"var mover = hxpGetSceneNodeFromName('mover');\n"
							"hxpRegisterOnFrameEvent(function() {\n"
							"  var p = hxpGetSceneNodeProperty(mover, 'Position');\n"
							"  hxpSetSceneNodeProperty(mover, 'Position', p.x + 1, p.y, p.z);\n"
							"});\n";

//! A published hall holding "lamp" and "mover", with the global script above and one embedded
//! script that notes it ran after it.
std::string publishScriptedHall(const hxtest::TempFolder& folder)
{
	// The first callback fills the hall scene and the second edits the document before it is
	// written out.
	const std::vector<u8> document = hxtest::twoScenesDocument(
		[](CVesk3DScene* hall) {
			// Both cubes sit at the origin with different ids, and the scripts find them only by
			// the names set here.
			hxtest::addCarriedCube(hall->getSceneManager(), 1, core::vector3df(0, 0, 0), 1.f)->setName("lamp");
			hxtest::addCarriedCube(hall->getSceneManager(), 2, core::vector3df(0, 0, 0), 1.f)->setName("mover");
		},
		[](CVeskDocument* document) {
			document->setScriptText(GLOBAL_SCRIPT);
			SVeskEmbeddedFile script;
			// KIND_SCRIPT marks this embedded file as a script, and the player runs it after the
			// global script (or after the file that replaces it). That is why order reads
			// "global,embedded" or "file,embedded".
			script.KindFlags = SVeskEmbeddedFile::KIND_SCRIPT;
			script.Name = "extra.js";
			const std::string text = "order.push('embedded');";
			script.Data.assign(text.begin(), text.end());
			document->addEmbeddedFile(script);
		});
	// The empty vector is passed where the loading-screen test passes PNG bytes, so this hall has
	// no loading image and start-up does not hold for it.
	return hxtest::writePublished(folder, std::vector<u8>(16, 0x7F), document, std::vector<u8>(), SPublishedTrailer());
}

// This looks only in the current scene manager and gives null for a name it does not find. The
// handle test relies on that null for the removed mover.
scene::ISceneNode* findNode(CPlayer* player, const c8* name)
{
	return player->getCurrentSceneManager()->getSceneNodeFromName(name);
}

} // end anonymous namespace

// Starts with the debug flag off. After start-up, order proves the run order, and the mover's X
// proves the frame function ran once per drawFrame: three frames at +1 each from X 0 give (3, 0,
// 0).
TEST(PlayerScripts, GlobalThenEmbeddedScriptsRunAndFrameFunctionsEveryFrame)
{
	hxtest::TempFolder folder;
	CPlayer* player = hxtest::startPlayer(publishScriptedHall(folder), false);
	ASSERT_TRUE(player->getScriptEngine());
	EXPECT_FALSE(findNode(player, "lamp")->isVisible());
	// scriptValue gives the script value as text, so the array reads as its elements joined by
	// commas.
	EXPECT_EQ(hxtest::scriptValue(player, "order"), "global,embedded");
	for (int frame = 0; frame < 3; ++frame)
		player->drawFrame();
	EXPECT_EQ(findNode(player, "mover")->getPosition(), core::vector3df(3, 0, 0));
	player->drop();
}

// A script path given to startPlayer runs in place of the document's global script. The lamp stays
// visible, and no frame function is registered, so one frame leaves the mover at the origin. The
// embedded script still runs after the file.
TEST(PlayerScripts, ScriptFileReplacesTheGlobalScript)
{
	hxtest::TempFolder folder;
	const std::string scriptPath = folder.file("replacement.js");
	// The temporary stream is flushed and closed at the end of this statement, before the player
	// reads the file.
	std::ofstream(scriptPath) << "var order = ['file'];";
	CPlayer* player = hxtest::startPlayer(publishScriptedHall(folder), false, scriptPath.c_str());
	EXPECT_TRUE(findNode(player, "lamp")->isVisible());
	EXPECT_EQ(hxtest::scriptValue(player, "order"), "file,embedded");
	player->drawFrame();
	EXPECT_EQ(findNode(player, "mover")->getPosition(), core::vector3df(0, 0, 0));
	player->drop();
}

TEST(PlayerScripts, ExecuteScriptActionSeesTheTriggeringNodeAsCurrent)
{
	hxtest::TempFolder folder;
	CPlayer* player = hxtest::startPlayer(publishScriptedHall(folder), false);
	scene::ISceneManager* manager = player->getCurrentSceneManager();
	scene::ISceneNode* lamp = findNode(player, "lamp");

	// Made by the action lists of documents, as the player registered it.
	CHXActionHandler* list = new CHXActionHandler(player->getDevice());
	// createAction builds actions by type code. A null result would mean the player never
	// registered the factory for this type.
	IHXAction* made = list->createAction(EHAT_EXECUTE_JAVASCRIPT);
	ASSERT_TRUE(made);
	// The static_cast holds because the action was made for EHAT_EXECUTE_JAVASCRIPT.
	CHXActionExecuteJavaScript* action = static_cast<CHXActionExecuteJavaScript*>(made);
	// The script reaches the node only through hxpGetCurrentNode, not by name. A visible lamp
	// afterwards therefore shows that the node passed to runActions was the current node while the
	// script ran.
	action->Script = "hxpSetSceneNodeProperty(hxpGetCurrentNode(), 'Visible', true);";
	list->addAction(action);
	// The list keeps its own reference, which keeps action alive for the second run below, where
	// its Script is changed.
	action->drop();
	list->runActions(lamp, manager);
	EXPECT_TRUE(lamp->isVisible());
	// Nothing was current before the run, so the current node reads null again once the action
	// finishes.
	EXPECT_EQ(player->getScriptCurrentNode(), nullptr);

	// An empty script leaves the current node alone.
	action->Script = "";
	// The lamp is set by hand and the mover triggers the run. A lamp still current afterwards
	// shows that an empty script neither sets nor resets the current node.
	player->setScriptCurrentNode(lamp);
	list->runActions(findNode(player, "mover"), manager);
	EXPECT_EQ(player->getScriptCurrentNode(), lamp);
	// Clears the node set by hand, so the player is dropped with no current node, as after the
	// first run.
	player->setScriptCurrentNode(0);
	list->drop();
	player->drop();
}

// The debug flag is on here so the player has a debug console to show the error in.
TEST(PlayerScripts, AFailingScriptShowsInTheConsoleAndTheNextScriptsStillRun)
{
	hxtest::TempFolder folder;
	const std::string scriptPath = folder.file("broken.js");
	std::ofstream(scriptPath) << "var order = ['file'];\nundefinedFunction();";
	CPlayer* player = hxtest::startPlayer(publishScriptedHall(folder), true, scriptPath.c_str());
	gui::IGUIListBox* console = player->getDebugConsole()->getListBox();
	// The error is expected as the newest console line.
	ASSERT_GE(console->getItemCount(), 1u);
	EXPECT_EQ(core::stringc(console->getListItem(console->getItemCount() - 1)),
		"script:2:ReferenceError: undefinedFunction is not defined");
	// The replacing file failed partway, and the embedded script still ran after it.
	EXPECT_EQ(hxtest::scriptValue(player, "order"), "file,embedded");
	player->drop();
}

TEST(PlayerScripts, AFrameEndedWhileANativeRunsIsAScriptError)
{
	// The listener keeps each reported error text in order, so the check below can demand exactly
	// one.
	struct SErrors : IScriptErrorListener
	{
		void onScriptError(const c8* text) override { Lines.push_back(text); }
		std::vector<std::string> Lines;
	} errors;
	hxtest::TempFolder folder;
	const std::string scriptPath = folder.file("slow.js");
	// slow starts false, so frames drawn during start-up return at once. Only the frame drawn
	// after slow is set calls the one-second sleep.
	std::ofstream(scriptPath) << "var order = [];\n"
								 "var slow = false;\n"
								 "hxpRegisterOnFrameEvent(function() {\n"
								 "  if (slow)\n"
								 "    system('sleep 1');\n"
								 "  order.push('after the native');\n"
								 "});\n";
	CPlayer* player = hxtest::startPlayer(publishScriptedHall(folder), false, scriptPath.c_str());
	// The 300 ms limit is shorter than the one-second sleep. The cast counts on the player's
	// engine being the SpiderMonkey engine.
	static_cast<CSpidermonkeyScriptEngine*>(player->getScriptEngine())->setRunTimeLimit(300);
	// Emptying order drops any pushes from frames drawn during start-up, so order.length counts
	// only the frame drawn below.
	player->getScriptEngine()->executeCode("order = []; slow = true;");
	// The listener is installed only around this one frame and removed right after it, so it sees
	// only that frame's errors.
	setScriptErrorListener(&errors);
	player->drawFrame();
	setScriptErrorListener(0);
	EXPECT_EQ(errors.Lines, std::vector<std::string>{ "script:5:ran longer than 300 ms and was ended" });
	// The function was ended inside the native call, so the push after it never ran and order
	// stays empty.
	EXPECT_EQ(hxtest::scriptValue(player, "order.length"), "0");
	player->drop();
}

TEST(PlayerScripts, TheDemosScriptKeepsItsPanelUpToDateAcrossSceneSwitches)
{
	hxtest::TempFolder folder;
	const std::string published = hxtest::publishDemo(folder);
	ASSERT_FALSE(published.empty());
	CPlayer* player = hxtest::startPlayer(published, true);
	player->drawFrame();
	// The rfind from position 0 below is a prefix check: the panel text starts with "Pedestal: ".
	const std::string text = hxtest::overlayText(player, 75);
	EXPECT_EQ(text.rfind("Pedestal: ", 0), 0u) << text;
	EXPECT_NE(text.find(" m away"), std::string::npos) << text;

	// In the gallery the frame function finds none of its nodes and stays quiet: what the
	// console gains meanwhile is the engine's own news (building the gallery's selectors).
	gui::IGUIListBox* console = player->getDebugConsole()->getListBox();
	// Lines already in the console are skipped, so only what the two switches and frames add gets
	// checked.
	const u32 lines = console->getItemCount();
	player->switchToScene("Gallery");
	player->drawFrame();
	player->switchToScene("Courtyard");
	player->drawFrame();
	// Each new line must come from neither a script error nor a failed lookup.
	for (u32 i = lines; i < console->getItemCount(); ++i)
	{
		const std::string line = core::stringc(console->getListItem(i)).c_str();
		EXPECT_EQ(line.find("script"), std::string::npos) << line;
		EXPECT_EQ(line.find("Could not"), std::string::npos) << line;
	}
	// Back in the courtyard, the frame function finds its nodes again and writes the distance once
	// more.
	EXPECT_NE(hxtest::overlayText(player, 75).find(" m away"), std::string::npos);
	player->drop();
}

TEST(PlayerScripts, TheDemosExampleScriptSpinsTheCrates)
{
	hxtest::TempFolder folder;
	const std::string published = hxtest::publishDemo(folder);
	ASSERT_FALSE(published.empty());
	const std::string script = hxtest::sourceFile("demo/scripts/spinning-crates.js");
	// The example script is passed as the script path, so it runs in place of the demo's global
	// script.
	CPlayer* player = hxtest::startPlayer(published, false, script.c_str());
	// Past the intro, to the crates.
	player->switchToScene("Courtyard");
	// The Y rotation of node 21 is read after the switch and before any frame is drawn in the
	// courtyard.
	const f32 before = player->getCurrentSceneManager()->getSceneNodeFromId(21)->getRotation().Y;
	player->drawFrame();
	player->drawFrame();
	// Two frames add 4 to Y, so the script turns the node by 2 on each frame.
	EXPECT_FLOAT_EQ(player->getCurrentSceneManager()->getSceneNodeFromId(21)->getRotation().Y, before + 4.f);
	// The frame counter panel shows exactly the two frames drawn since the switch.
	EXPECT_EQ(hxtest::overlayText(player, 70), "Frames drawn: 2");
	// The replaced global script does not run: its panel keeps its first text.
	EXPECT_EQ(hxtest::overlayText(player, 75), "Pedestal: measuring");
	player->drop();
}

TEST(PlayerScripts, AHandleKeptByAScriptNeverReachesAnotherNodeAndReadsAsItsNodesName)
{
	// Each frame the script makes copies of the lamp, which take the memory the removed mover
	// had; the kept handle of the mover must reach none of them.
	hxtest::TempFolder folder;
	// Each of the four frames below makes five clones and checks the removed mover's handle after
	// each one, for 20 checks in all. The getter is expected to return false for a handle whose
	// node is gone, and reached counts any other result.
	const std::string script = "var gone = hxpGetSceneNodeFromName('mover'), lamp = hxpGetSceneNodeFromName('lamp');\n"
							   "hxpRemoveSceneNode(gone);\n"
							   "var reached = 0;\n"
							   "hxpRegisterOnFrameEvent(function() {\n"
							   "  for (var i = 0; i < 5; ++i) {\n"
							   "    hxpCloneSceneNode(lamp);\n"
							   "    if (hxpGetSceneNodeProperty(gone, 'Position') !== false) ++reached;\n"
							   "  }\n"
							   "});\n";
	CPlayer* player = hxtest::startPlayer(publishScriptedHall(folder), false);
	// The code runs after start-up, so its frame function joins the one the global script
	// registered.
	player->getScriptEngine()->executeCode(script.c_str());
	for (int frame = 0; frame < 4; ++frame)
		player->drawFrame();
	EXPECT_EQ(findNode(player, "mover"), nullptr);
	// None of the 20 checks reached a node, even though clones were made after the mover was
	// removed.
	EXPECT_EQ(hxtest::scriptValue(player, "reached"), "0");
	// Where a function takes text, a handle gives its node's name.
	player->getScriptEngine()->executeCode("hxpSetSceneNodeProperty(hxpGetRootSceneNode(), 'Name', lamp);");
	// Where text is expected, the lamp's handle is passed and gives the name "lamp", which becomes
	// the root node's name.
	EXPECT_STREQ(player->getCurrentSceneManager()->getRootSceneNode()->getName(), "lamp");
	player->drop();
}
