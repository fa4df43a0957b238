// Clicks and hovering over 2D overlays: the rectangle the overlay is drawn in decides, not a
// ray into the 3D scene behind it.
#include "behaviours/CVeskAnimatorOnClick.h"
#include "behaviours/CVeskAnimatorOnMouseMove.h"
#include "scene/veskBehaviours.h"
#include "scene/CVesk2DOverlayNode.h"
#include "tests/support/eventBehaviourFixtures.h"

using namespace irr;
using scene::CVeskAnimatorOnClick;
using scene::CVeskAnimatorOnMouseMove;

namespace
{

class OverlayPicking : public hxtest::EventScene
{
protected:
	CVesk2DOverlayNode* addOverlay(const char* name, scene::ISceneNode* parent = 0)
	{
		CVesk2DOverlayNode* overlay = new CVesk2DOverlayNode(parent ? parent : SceneManager->getRootSceneNode(),
			SceneManager, -1, 0, Cursor);
		overlay->setName(name);
		overlay->drop();
		return overlay;
	}

	//! Hands every trigger a world made of node's triangles.
	void makeWorldOf(CVeskMeshSceneNode* node)
	{
		scene::ITriangleSelector* world = SceneManager->createTriangleSelector(node->getMesh(), node);
		handWorldSelectorToBehaviours(SceneManager->getRootSceneNode(), world);
		world->drop();
	}
};

} // end anonymous namespace

TEST_F(OverlayPicking, AClickCountsInsideTheOverlaysRectangleEdgesIncludedWhateverLiesBehindIt)
{
	scene::ISceneNode* panel = SceneManager->addEmptySceneNode();
	CVesk2DOverlayNode* button = addOverlay("button", panel);
	button->setPixelRect(100, 100, 50, 20);
	CVeskAnimatorOnClick* click = attach(button, new CVeskAnimatorOnClick(SceneManager));
	hxtest::giveList(click, &CVeskAnimatorOnClick::setActions, { logs("click") });
	// World geometry fills the view behind the button, which is drawn over it.
	makeWorldOf(addBox(1, "wall", core::vector3df(0, 0, 20), 100.f));
	ASSERT_TRUE(click->NoClickWhenOccluded);
	ASSERT_NE(click->getWorldSelector(), nullptr);
	frameAt(0);

	struct SCase
	{
		core::position2di pixel;
		bool fires;
	};
	const SCase cases[] = {
		{ { 125, 110 }, true },
		{ { 100, 100 }, true },
		{ { 150, 120 }, true },
		{ { 99, 110 }, false },
		{ { 151, 110 }, false },
		{ { 125, 99 }, false },
		{ { 125, 121 }, false },
	};
	for (const SCase& c : cases)
	{
		Log.clear();
		clickAt(c.pixel);
		EXPECT_EQ(Log.size(), c.fires ? 1u : 0u) << c.pixel.X << "," << c.pixel.Y;
	}

	// A relative rectangle follows the viewport: a sixth of 320 x 240 from its middle.
	button->setRelativeRect(0.5f, 0.5f, 1.f / 6.f, 1.f / 6.f);
	Log.clear();
	clickAt(core::position2di(213, 160));
	clickAt(core::position2di(214, 160));
	EXPECT_EQ(Log, (std::vector<std::string>{ "click@button" }));

	// A hidden panel hides its buttons from clicks too.
	Log.clear();
	panel->setVisible(false);
	clickAt(core::position2di(180, 140));
	EXPECT_TRUE(Log.empty());
}

TEST_F(OverlayPicking, HoverOverAnOverlayRunsEnterAndLeaveChecking201MsApartInRealTime)
{
	CVesk2DOverlayNode* button = addOverlay("button");
	button->setPixelRect(60, 60, 120, 60);
	CVeskAnimatorOnMouseMove* hover = attach(button, new CVeskAnimatorOnMouseMove(SceneManager, Cursor));
	hxtest::giveList(hover, &CVeskAnimatorOnMouseMove::setEnterActions, { logs("enter") });
	hxtest::giveList(hover, &CVeskAnimatorOnMouseMove::setLeaveActions, { logs("leave") });
	putCursorAt(core::position2di(30, 30));
	frameAt(1000);
	putCursorAt(core::position2di(120, 90));
	// The engine timer stands still; real time has moved on far enough.
	frameAt(1000, 1201);
	EXPECT_EQ(Log, (std::vector<std::string>{ "enter@button" }));

	// The engine timer racing ahead does not shorten the pause between checks.
	putCursorAt(core::position2di(240, 90));
	frameAt(5000, 1400);
	EXPECT_EQ(Log.size(), 1u);
	frameAt(5000, 1402);
	EXPECT_EQ(Log, (std::vector<std::string>{ "enter@button", "leave@button" }));
}
