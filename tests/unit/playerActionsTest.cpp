// The actions that reach the player, run against a real player over a small published
// document: variables, the persistent store, scene switching and reloading, quitting and the
// active camera.
#include "movement/CHXActionChangeSceneNodePosition.h"
#include "actions/CHXActionHandler.h"
#include "actions/CHXActionIf.h"
#include "actions/CHXActionReloadScene.h"
#include "actions/CHXActionSetActiveCamera.h"
#include "actions/CHXActionSetOrChangeAVariable.h"
#include "actions/CHXActionStoreLoadVariable.h"
#include "actions/CHXActionSwitchToScene.h"
#include "actions/CHXPersistentVariableStore.h"
#include "actions/IHXVariable.h"
#include "document/CVeskDocument.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "player/CDebugConsole.h"
#include "player/CPlayer.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskScene.h"
#include "tests/support/actionTestSupport.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

using namespace irr;

namespace
{

CHXActionSetOrChangeAVariable* change(const char* name, s32 operation, s32 valueType, const char* value)
{
	CHXActionSetOrChangeAVariable* action = new CHXActionSetOrChangeAVariable();
	action->VariableName = name;
	action->Operation = operation;
	action->ValueType = valueType;
	action->Value = value;
	return action;
}

class PlayerActions : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Points the data home into the temporary folder before the player starts, so the
		// persistent variable store writes below it; StoredValuesComeBackAsText reads the file
		// back from Folder's Helixpane subfolder.
		setenv("XDG_DATA_HOME", Folder.path().c_str(), 1);
		Path = hxtest::publishTwoScenes(Folder);
		// The true argument gives the player a debug console, which lastConsoleLine reads; started
		// with false, getDebugConsole returns null, as the script-file test of the control tests
		// checks.
		Player = hxtest::startPlayer(Path, true);
		ASSERT_NE(Player->getDocument(), nullptr);
	}
	void TearDown() override
	{
		// Deleting the player before unsetting the variable keeps the data home pointing at the
		// temporary folder for as long as the player exists.
		delete Player;
		unsetenv("XDG_DATA_HOME");
	}

	// Scene 0 is the start scene "Hall" and scene 1 is "Yard"; each call asks the document afresh,
	// so after a reload these return the rebuilt manager rather than the replaced one.
	scene::ISceneManager* hall() { return Player->getDocument()->getScene(0)->getSceneManager(); }
	scene::ISceneManager* yard() { return Player->getDocument()->getScene(1)->getSceneManager(); }

	//! Runs the action alone from the root of the current scene.
	void run(IHXAction* action)
	{
		// run takes over the caller's reference: it drops the action once the list has it and
		// drops the list after the run, so callers pass freshly made actions without dropping
		// them.
		CHXActionHandler* list = hxtest::listOf(action);
		action->drop();
		scene::ISceneManager* manager = Player->getCurrentSceneManager();
		// The run starts at the root of whichever scene is current at call time, so after a switch
		// the actions act on the new scene.
		list->runActions(manager->getRootSceneNode(), manager);
		list->drop();
	}

	//! The variable's type letter (s, i, f) and its text; "-" when it does not exist.
	std::string show(const char* name)
	{
		// Passing false only looks a variable up and never creates one, which is what lets tests
		// tell a missing variable ("-") from one created as 0.
		IHXVariable* variable = Player->getVariable(name, false);
		if (!variable)
			return "-";
		// A variable that is neither string nor int is reported as float; whole floats print
		// without decimals ("f:5") and others with six ("f:3.500000"), as the step table expects.
		const std::string type = variable->isString() ? "s" : variable->isInt() ? "i" : "f";
		const std::string text = type + ":" + variable->getValueAsString();
		variable->drop();
		return text;
	}

	// Goes through the set action with a constant, which makes a string; setNumber and setInt
	// instead create the variable directly and give it a float or an int.
	void setString(const char* name, const char* value) { run(change(name, 0, 0, value)); }
	void setNumber(const char* name, f32 value)
	{
		IHXVariable* variable = Player->getVariable(name, true);
		variable->setValueAsFloat(value);
		variable->drop();
	}
	void setInt(const char* name, s32 value)
	{
		IHXVariable* variable = Player->getVariable(name, true);
		variable->setValueAsInt(value);
		variable->drop();
	}

	std::wstring lastConsoleLine()
	{
		gui::IGUIListBox* box = Player->getDebugConsole()->getListBox();
		// An empty console gives an empty string instead of reading item -1.
		return box->getItemCount() ? box->getListItem(box->getItemCount() - 1) : L"";
	}

	hxtest::TempFolder Folder;
	std::string Path;
	CPlayer* Player = nullptr;
};

} // end anonymous namespace

TEST_F(PlayerActions, SetOrChangeAVariable)
{
	struct SStep
	{
		const char* what;
		const char* name;
		s32 operation, valueType;
		const char* value;
		const char* shown;
	};
	// Each step builds on the ones before it.
	const SStep steps[] = {
		{ "add to a missing variable creates it", "score", 1, 0, "5", "f:5" },
		{ "a constant makes a string", "score", 0, 0, "5", "s:5" },
		{ "adding 0 makes the float 5", "score", 1, 0, "0", "f:5" },
		{ "subtract", "score", 2, 0, "1.5", "f:3.500000" },
		{ "multiply", "score", 5, 0, "2", "f:7" },
		{ "divide", "score", 3, 0, "2", "f:3.500000" },
		{ "multiply integer truncates", "score", 6, 0, "3", "i:10" },
		{ "divide integer truncates", "score", 4, 0, "3", "i:3" },
		{ "a variable as operand", "score", 1, 1, "zero", "f:3" },
		{ "divide by a variable holding 0", "score", 3, 1, "zero", "f:0" },
		{ "divide integer by 0", "score", 4, 1, "zero", "i:0" },
		{ "set copies the other's type", "score", 0, 1, "zero", "i:0" },
		{ "a missing operand changes nothing", "score", 1, 1, "nobody", "i:0" },
		{ "an unknown operation changes nothing", "score", 9, 0, "4", "i:0" },
		{ "names ignore case", "SCORE", 1, 0, "2", "f:2" },
	};
	// "zero" is an int operand holding 0. Traced: adding 5 to the missing "score" creates it as
	// float 5; 7 ÷ 2 = 3.5, then multiply-integer by 3 gives 10.5, truncated to int 10; integer 10
	// ÷ 3 = 3.33 gives 3; adding the int 0 of "zero" turns it back into float 3; dividing by 0 in
	// either form yields 0, not infinity.
	setInt("zero", 0);
	for (const SStep& step : steps)
	{
		run(change(step.name, step.operation, step.valueType, step.value));
		// show always reads "score", so the "SCORE" step passes only because names match without
		// regard to case: the int 0 plus 2 becomes float 2.
		EXPECT_EQ(show("score"), step.shown) << step.what;
	}
	// A variable named only as an operand is not created by the failed lookup.
	EXPECT_EQ(show("nobody"), "-");
	// An action with an empty name leaves no variable that could be read back under that name.
	run(change("", 0, 0, "1"));
	EXPECT_EQ(show(""), "-");
}

TEST_F(PlayerActions, IntegerOperationsStopAtTheEndsOfTheIntegerRange)
{
	const f32 infinity = std::numeric_limits<f32>::infinity();
	struct SCase
	{
		const char* what;
		f32 start;
		s32 operation;
		const char* value;
		const char* shown;
	};
	// Results outside the int range clamp to its ends and NaN becomes 0. Traced: 100000 × 100000 =
	// 1e10 clamps to 2147483647; -2147483648 ÷ -1 = 2147483648, one past the top, clamps to
	// 2147483647; 1 ÷ 1e-40 = 1e40 clamps to the top; infinity × 0 is NaN and gives 0; division by
	// -0 gives 0 like division by 0.
	const SCase cases[] = {
		{ "100000 (int)* 100000", 100000.f, 6, "100000", "i:2147483647" },
		{ "-100000 (int)* 100000", -100000.f, 6, "100000", "i:-2147483648" },
		{ "1e30 (int)* -1e30", 1e30f, 6, "-1e30", "i:-2147483648" },
		{ "infinity (int)* 0", infinity, 6, "0", "i:0" },
		{ "-2147483648 (int)/ -1", -2147483648.f, 4, "-1", "i:2147483647" },
		{ "-2147483648 (int)/ 1", -2147483648.f, 4, "1", "i:-2147483648" },
		{ "1 (int)/ a tiny number", 1.f, 4, "1e-40", "i:2147483647" },
		{ "-1 (int)/ a tiny number", -1.f, 4, "1e-40", "i:-2147483648" },
		{ "infinity (int)/ 1", infinity, 4, "1", "i:2147483647" },
		{ "5 (int)/ -0", 5.f, 4, "-0", "i:0" },
		{ "7 (int)/ 2 still truncates", 7.f, 4, "2", "i:3" },
		{ "-7 (int)* 0.5 still truncates", -7.f, 6, "0.5", "i:-3" },
	};
	for (const SCase& c : cases)
	{
		// Each case starts again from a float stored by setNumber, so cases do not build on each
		// other.
		setNumber("score", c.start);
		run(change("score", c.operation, 0, c.value));
		EXPECT_EQ(show("score"), c.shown) << c.what;
	}
}

namespace
{

//! An if-action on variableName whose lists set "branch" to "then" or "else".
CHXActionIf* condition(const char* variableName, s32 condition, s32 valueType, const char* value)
{
	// Builds an if-action whose then-list and else-list each hold one action setting "branch" to a
	// string; the lists and actions are dropped here once handed over, so the caller releases just
	// the if-action, as run does.
	CHXActionIf* action = new CHXActionIf();
	action->VariableName = variableName;
	action->Condition = condition;
	action->ValueType = valueType;
	action->Value = value;
	IHXAction* setThen = change("branch", 0, 0, "then");
	IHXAction* setElse = change("branch", 0, 0, "else");
	CHXActionHandler* thenList = hxtest::listOf(setThen);
	CHXActionHandler* elseList = hxtest::listOf(setElse);
	action->setThenActions(thenList);
	action->setElseActions(elseList);
	thenList->drop();
	elseList->drop();
	setThen->drop();
	setElse->drop();
	return action;
}

} // end anonymous namespace

TEST_F(PlayerActions, IfComparesTextsOrNumbers)
{
	struct SCase
	{
		const char* what;
		const char* variable;
		std::function<void()> prepare;
		s32 condition, valueType;
		const char* value;
		const char* branch;
	};
	// Strings compare as text for equality ("10.0" is not "10") but as numbers for ordering, where
	// text such as "abc" counts as 0 and so is greater than -1; ints and floats compare as
	// numbers; a missing first variable is created as int 0, which 245 checks.
	const SCase cases[] = {
		{ "integer 10 = 10", "score", [&] { setInt("score", 10); }, 0, 0, "10", "then" },
		{ "float 10.0000005 = 10", "score", [&] { setNumber("score", 10.0000005f); }, 0, 0, "10", "then" },
		{ "string 10 = 10", "score", [&] { setString("score", "10"); }, 0, 0, "10", "then" },
		{ "string 10.0 = 10", "score", [&] { setString("score", "10.0"); }, 0, 0, "10", "else" },
		{ "string 10.0 <> 10", "score", [&] { setString("score", "10.0"); }, 1, 0, "10", "then" },
		{ "integer 10 <> 10", "score", [&] { setInt("score", 10); }, 1, 0, "10", "else" },
		{ "text abc counts as 0 for >", "score", [&] { setString("score", "abc"); }, 2, 0, "-1", "then" },
		{ "integer 3 < 4", "score", [&] { setInt("score", 3); }, 3, 0, "4", "then" },
		{ "integer 3 > variable 4", "score", [&] { setInt("score", 3); setInt("limit", 4); }, 2, 1, "limit", "else" },
		{ "unknown condition is false", "score", [&] { setInt("score", 3); }, 9, 0, "3", "else" },
		{ "a missing variable is created as 0", "fresh", [] {}, 0, 0, "0", "then" },
	};
	for (const SCase& c : cases)
	{
		// Resetting "branch" to a string each pass makes a case that ran neither list show
		// "s:none" and fail.
		setString("branch", "none");
		// prepare runs inside the loop, so the [&] lambdas set variables on this fixture's player
		// just before their own case.
		c.prepare();
		run(condition(c.variable, c.condition, c.valueType, c.value));
		EXPECT_EQ(show("branch"), std::string("s:") + c.branch) << c.what;
	}
	EXPECT_EQ(show("fresh"), "i:0");

	// A missing second variable runs neither list.
	setString("branch", "none");
	// Value type 1 naming a missing variable runs neither list, unlike a missing first variable,
	// which is created as 0.
	run(condition("score", 0, 1, "nobody"));
	EXPECT_EQ(show("branch"), "s:none");
}

TEST_F(PlayerActions, IfWithoutElseInTheRecordRunsNothingWhenFalse)
{
	// Format 0: the then-list is followed directly by the next action.
	const std::vector<u8> record = hxtest::actionListBytes([](CVeskSerializer* w) {
		// After the leading format number come the variable "score", two zero codes and the value
		// "1", then the then-list in its own chunk; no else-list is written, so the chunk that
		// follows must be read as the outer list's second action.
		hxtest::writeActionChunk(w, EHAT_IF, [](CVeskSerializer* w) {
			w->writeInt(0); w->writeString("score"); w->writeInt(0); w->writeInt(0); w->writeString("1");
			w->writeInt(1);
			w->beginChunk(29);
			hxtest::writeActionChunk(w, EHAT_SET_OR_CHANGE_A_VARIABLE, [](CVeskSerializer* w) {
				w->writeInt(0); w->writeString("branch"); w->writeInt(0); w->writeInt(0); w->writeString("then");
			});
			w->endChunk();
		});
		hxtest::writeActionChunk(w, EHAT_SET_OR_CHANGE_A_VARIABLE, [](CVeskSerializer* w) {
			w->writeInt(0); w->writeString("after"); w->writeInt(0); w->writeInt(0); w->writeString("yes");
		});
	});
	CHXActionHandler* list = hxtest::readActionList(Player->getDevice(), record);
	// Two actions show the reader did not take the "after" action as an else-list.
	ASSERT_EQ(list->getActionCount(), 2);
	EXPECT_EQ(static_cast<CHXActionIf*>(list->getAction(0))->getElseActions(), nullptr);
	scene::ISceneManager* manager = Player->getCurrentSceneManager();
	// With score 2 the comparison against "1" is false: "branch" is never created, yet the action
	// after the if still runs.
	setInt("score", 2);
	list->runActions(manager->getRootSceneNode(), manager);
	EXPECT_EQ(show("branch"), "-");
	EXPECT_EQ(show("after"), "s:yes");
	// Running the same list again with score 1 takes the then-list; "after" is set once more.
	setInt("score", 1);
	list->runActions(manager->getRootSceneNode(), manager);
	EXPECT_EQ(show("branch"), "s:then");
	list->drop();
}

TEST_F(PlayerActions, StoredValuesComeBackAsText)
{
	// The float 3.5 is stored as its text "3.500000", and loading gives back that string, not a
	// float.
	setNumber("score", 3.5f);
	CHXActionStoreLoadVariable* store = new CHXActionStoreLoadVariable();
	store->VariableName = "score";
	store->Load = false;
	run(store);
	CHXActionStoreLoadVariable* storeMissing = new CHXActionStoreLoadVariable();
	storeMissing->VariableName = "nobody";
	storeMissing->Load = false;
	// Storing a missing variable neither creates it nor adds an entry: the decoded file holds only
	// "score".
	run(storeMissing);
	EXPECT_EQ(show("nobody"), "-");

	const std::vector<u8> file = hxtest::readWholeFile(Folder.path() + "/Helixpane/.Control_Test");
	const std::map<std::string, std::string> entries =
		CHXPersistentVariableStore::decode(std::string(file.begin(), file.end()));
	EXPECT_EQ(entries, (std::map<std::string, std::string>{ { "score", "3.500000" } }));

	// Loading creates the variable and gives it the stored text.
	CHXActionStoreLoadVariable* load = new CHXActionStoreLoadVariable();
	// Load is left unset, so this relies on the default being a load; the differently cased
	// "Score" still reaches the entry stored as "score".
	load->VariableName = "Score";
	run(load);
	EXPECT_EQ(show("score"), "s:3.500000");
	CHXActionStoreLoadVariable* loadMissing = new CHXActionStoreLoadVariable();
	loadMissing->VariableName = "neverStored";
	// A name that was never stored loads as a new int 0.
	run(loadMissing);
	EXPECT_EQ(show("neverStored"), "i:0");

	const struct
	{
		s32 condition;
		const char* value;
		const char* branch;
	} comparisons[] = { { 0, "3.500000", "then" }, { 0, "3.5", "else" }, { 2, "3.4", "then" }, { 3, "3.4", "else" } };
	// The loaded value is the string "3.500000", so equality is textual and "3.5" fails, while
	// greater and less compare it as the number 3.5 against 3.4.
	for (const auto& c : comparisons)
	{
		run(condition("score", c.condition, 0, c.value));
		EXPECT_EQ(show("branch"), std::string("s:") + c.branch) << c.condition << " " << c.value;
	}
}

TEST_F(PlayerActions, SwitchingScenesKeepsTheRunGoing)
{
	CHXActionSwitchToScene* toYard = new CHXActionSwitchToScene();
	toYard->SceneName = "Yard";
	CHXActionHandler* list = hxtest::listOf(toYard);
	toYard->drop();
	IHXAction* after = change("after", 0, 0, "switch");
	list->addAction(after);
	after->drop();
	scene::ISceneNode* marker = hall()->addEmptySceneNode();
	// Runs from a fresh node of Hall, so the run starts in a scene that stops being current
	// partway; the second action still runs after the switch.
	list->runActions(marker, hall());
	list->drop();
	EXPECT_EQ(Player->getCurrentSceneManager(), yard());
	EXPECT_EQ(show("after"), "s:switch");

	CHXActionSwitchToScene* wrongCase = new CHXActionSwitchToScene();
	// Scene names match with case, so "hall" is not found; Yard stays current and the console
	// reports the name.
	wrongCase->SceneName = "hall";
	run(wrongCase);
	EXPECT_EQ(Player->getCurrentSceneManager(), yard());
	EXPECT_EQ(lastConsoleLine(), L"The scene does not exist: hall");
}

TEST_F(PlayerActions, ReloadingTheSceneThatRunsTheListRebuildsItUnderTheRun)
{
	scene::ISceneManager* before = hall();
	// Node id 31 marks the old scene; its absence after the reload shows the scene was rebuilt,
	// not kept.
	scene::ISceneNode* marker = before->addEmptySceneNode(0, 31);
	CHXActionReloadScene* reload = new CHXActionReloadScene();
	reload->SceneName = "Hall";
	CHXActionHandler* list = hxtest::listOf(reload);
	reload->drop();
	// Runs on the node of the scene that is gone by then.
	CHXActionChangeSceneNodePosition* move = new CHXActionChangeSceneNodePosition();
	move->Target.UseCurrentNode = true;
	move->Vector.set(4, 4, 4);
	list->addAction(move);
	move->drop();
	// before is passed as the manager and marker as the node, so the move runs with the replaced
	// scene's manager and node after the reload; the test expects the run to finish and the
	// rebuilt Hall to be current.
	list->runActions(marker, before);
	list->drop();
	EXPECT_NE(hall(), before);
	EXPECT_EQ(Player->getCurrentSceneManager(), hall());
	EXPECT_EQ(hall()->getSceneNodeFromId(31), nullptr);
	EXPECT_TRUE(hall()->getParameters()->getAttributeAsBool("IRR_Reloaded"));

	// A reload action with no scene name adds no console line, so it is not reported as a missing
	// scene.
	const u32 lines = Player->getDebugConsole()->getListBox()->getItemCount();
	run(new CHXActionReloadScene());
	EXPECT_EQ(Player->getDebugConsole()->getListBox()->getItemCount(), lines);
}

TEST_F(PlayerActions, QuitClosesTheDeviceTheListWasReadWith)
{
	const std::vector<u8> record = hxtest::actionListBytes([](CVeskSerializer* w) {
		hxtest::writeActionChunk(w, EHAT_QUIT_APPLICATION, [](CVeskSerializer* w) { w->writeInt(0); });
	});
	// Read without a device, the quit action has nothing to close and the player's device keeps
	// running.
	CHXActionHandler* withoutDevice = hxtest::readActionList(0, record);
	withoutDevice->runActions(hall()->getRootSceneNode(), hall());
	withoutDevice->drop();
	EXPECT_TRUE(Player->getDevice()->run());

	// Read with the player's device, the same record closes it, so run() returns false afterwards.
	CHXActionHandler* list = hxtest::readActionList(Player->getDevice(), record);
	list->runActions(hall()->getRootSceneNode(), hall());
	list->drop();
	EXPECT_FALSE(Player->getDevice()->run());
}

TEST_F(PlayerActions, ActiveCameraWaitsForTheEndOfTheFrame)
{
	// Id 30 is how the action finds the camera; the camera stays in the scene after the local
	// reference is dropped.
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(hall()->getRootSceneNode(), hall(), 30);
	camera->drop();
	scene::ICameraSceneNode* first = hall()->getActiveCamera();
	CHXActionSetActiveCamera* action = new CHXActionSetActiveCamera();
	action->CameraNodeId = 30;
	// The action only offers the camera as pending; the scene takes it as active camera at
	// drawFrame.
	run(action);
	EXPECT_EQ(Player->getPendingCamera(), camera);
	EXPECT_EQ(hall()->getActiveCamera(), first);
	Player->drawFrame();
	EXPECT_EQ(hall()->getActiveCamera(), camera);

	// A node that is no camera is not offered.
	hall()->addEmptySceneNode(0, 32);
	// Id 32 is an empty node, so the action leaves no pending camera.
	CHXActionSetActiveCamera* notACamera = new CHXActionSetActiveCamera();
	notACamera->CameraNodeId = 32;
	run(notACamera);
	EXPECT_EQ(Player->getPendingCamera(), nullptr);
}
