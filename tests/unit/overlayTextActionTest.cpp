// The set-overlay-text action, with variable values put into the text, through a real player.
#include "actions/CHXActionSetOverlayText.h"
#include "actions/IHXVariable.h"
#include "document/CVeskDocument.h"
#include "player/CPlayer.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVeskScene.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{

class OverlayTextAction : public ::testing::Test
{
protected:
	// The overlay is made with ID 20, the target run() uses by default, as a child of the current
	// scene's root.
	void SetUp() override
	{
		Player = hxtest::startPlayer(hxtest::publishTwoScenes(Folder), false);
		Manager = Player->getCurrentSceneManager();
		Overlay = new CVesk2DOverlayNode(Manager->getRootSceneNode(), Manager, 20, Manager->getGUIEnvironment(),
			Player->getDevice()->getCursorControl());
		// The variables are given values before any test runs, so "$a$" and "$score$" resolve to 1
		// and 42.
		setVariable("a", "1");
		setVariable("score", "42");
	}
	// The overlay is released while the player, which owns its scene manager, still exists.
	void TearDown() override
	{
		Overlay->drop();
		delete Player;
	}
	void setVariable(const char* name, const char* value)
	{
		IHXVariable* variable = Player->getVariable(name, true);
		variable->setValueAsString(value);
		variable->drop();
	}
	// The overlay's text is returned whichever node was targeted, so a missed target shows up as
	// the text already there.
	std::string run(const char* text, s32 targetId = 20)
	{
		CHXActionSetOverlayText action;
		action.Target.NodeId = targetId;
		action.Text = text;
		action.execute(Manager->getRootSceneNode(), Manager);
		return Overlay->getText().c_str();
	}

	hxtest::TempFolder Folder;
	CPlayer* Player = nullptr;
	scene::ISceneManager* Manager = nullptr;
	CVesk2DOverlayNode* Overlay = nullptr;
};

} // end anonymous namespace

TEST_F(OverlayTextAction, VariablesAreSubstituted)
{
	struct Case { const char* text; const char* shown; };
	const Case cases[] = {
		{ "plain", "plain" },
		{ "Score: $score$", "Score: 42" },
		{ "$a$ $a$", "1 1" },
		{ "$a$$a$", "1$a$" },         // the search resumes one character after an inserted value
		{ "$missing$a$", "$missing1" }, // an unknown name lets its closing sign open the next pair
		{ "$$", "$$" },
		{ "ends with $", "ends with $" },
		{ "$SCORE$", "42" },            // variable names ignore case
	};
	for (const Case& c : cases)
		EXPECT_EQ(run(c.text), c.shown) << c.text;
}

TEST_F(OverlayTextAction, OnlyOverlayNodesTakeText)
{
	// This first run sets "before", so each later check can see that nothing changed.
	run("before");
	EXPECT_EQ(run("after", 999), "before"); // no such node: nothing changes
	// Node 21 exists but is not an overlay, so the action must leave the overlay's text alone.
	scene::ISceneNode* other = Manager->addEmptySceneNode(0, 21);
	CHXActionSetOverlayText action;
	action.Target.NodeId = 21;
	action.Text = "x";
	action.execute(Manager->getRootSceneNode(), Manager);
	EXPECT_EQ(std::string(Overlay->getText().c_str()), "before");
	other->remove();
}

TEST_F(OverlayTextAction, WithoutACurrentNodeOrASceneManagerNothingChanges)
{
	run("before");
	// Each flag value is tried with a null current node, a null scene manager and both, and none
	// of these calls may change the text.
	for (bool useCurrentNode : { false, true })
	{
		CHXActionSetOverlayText action;
		action.Target.NodeId = 20;
		action.Target.UseCurrentNode = useCurrentNode;
		action.Text = "after $score$";
		action.execute(0, Manager);
		action.execute(Overlay, 0);
		action.execute(0, 0);
		EXPECT_EQ(std::string(Overlay->getText().c_str()), "before") << useCurrentNode;
	}
}
