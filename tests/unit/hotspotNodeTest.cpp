// The hotspot node: where its picture lands on the screen, clicks on that picture, a hotspot
// behind the camera, and its click settings as attributes and payload.
#include "behaviours/CVeskAnimatorOnClick.h"
#include "scene/CVeskHotspotNode.h"
#include "tests/support/eventBehaviourFixtures.h"
#include "tests/support/veskTestDocuments.h"

#include <limits>

using namespace irr;
using scene::CVeskAnimatorOnClick;

namespace
{

// Places a hotspot with id 7 at (0, 0, 50) under the root node and gives it an on-click behaviour
// whose action logs "click". The tests then count the entries in Log to tell whether a click
// landed.
class HotspotNode : public hxtest::EventScene
{
protected:
	void SetUp() override
	{
		hxtest::EventScene::SetUp();
		Screen = Device->getVideoDriver()->getScreenSize();
		Hotspot = new CVeskHotspotNode(SceneManager->getRootSceneNode(), SceneManager, 7, core::vector3df(0, 0, 50));
		Hotspot->setName("hotspot");
		// The parent node keeps its own reference after this drop, so Hotspot stays valid while
		// the node is in the scene.
		Hotspot->drop();
		CVeskAnimatorOnClick* click = attach(Hotspot, new CVeskAnimatorOnClick(SceneManager));
		hxtest::giveList(click, &CVeskAnimatorOnClick::setActions, { logs("click") });
		frameAt(0);
	}

	//! The payload written and read into a fresh hotspot, which the caller drops.
	CVeskHotspotNode* roundTrip()
	{
		// Has no parent and id 8, so the caller's drop is its last reference.
		CVeskHotspotNode* read = new CVeskHotspotNode(0, SceneManager, 8);
		EXPECT_TRUE(hxtest::readFramedPayload(Device, read, hxtest::framedPayload(Hotspot)));
		return read;
	}

	core::dimension2du Screen;
	CVeskHotspotNode* Hotspot = nullptr;
};

} // end anonymous namespace

// A point straight ahead of the camera lands on the screen's centre, and the default picture spans
// 16 pixels on each side of it. Offsets of exactly 16, including the lower-right corner, still
// hit, while 17 misses.
TEST_F(HotspotNode, ThePictureIsCentredOnThePointAndTakesTheClicksInsideIt)
{
	const core::position2di centre(s32(Screen.Width / 2), s32(Screen.Height / 2));
	EXPECT_EQ(Hotspot->getScreenPosition(Hotspot->getAbsolutePosition()), centre);
	EXPECT_EQ(Hotspot->getScreenRect(), core::recti(centre.X - 16, centre.Y - 16, centre.X + 16, centre.Y + 16));

	struct SCase
	{
		core::position2di Offset;
		bool Hit;
	};
	const SCase cases[] = {
		{ { 0, 0 }, true }, { { 16, 16 }, true }, { { -16, -16 }, true }, { { -16, 10 }, true },
		{ { 17, 0 }, false }, { { 0, -17 }, false }, { { 30, 30 }, false },
	};
	for (const SCase& c : cases)
	{
		// Cleared for each case, so Log holds only the result of that case's click.
		Log.clear();
		clickAt(centre + c.Offset);
		EXPECT_EQ(Log.size(), c.Hit ? 1u : 0u) << c.Offset.X << ", " << c.Offset.Y;
	}
}

// At z = -50 the hotspot lies behind the camera, so both its position and its rectangle report
// OFF_SCREEN. A click even at the OFF_SCREEN pixel itself logs nothing.
TEST_F(HotspotNode, AHotspotBehindTheCameraHasNoPictureAndTakesNoClick)
{
	Hotspot->setPosition(core::vector3df(0, 0, -50));
	frameAt(16);
	EXPECT_EQ(Hotspot->getScreenPosition(Hotspot->getAbsolutePosition()), CVeskHotspotNode::OFF_SCREEN);
	EXPECT_EQ(Hotspot->getScreenRect().UpperLeftCorner, CVeskHotspotNode::OFF_SCREEN);
	const core::position2di centre(s32(Screen.Width / 2), s32(Screen.Height / 2));
	for (const core::position2di& pixel : { centre, core::position2di(0, 0), CVeskHotspotNode::OFF_SCREEN })
		clickAt(pixel);
	EXPECT_TRUE(Log.empty());
}

// A hotspot with its click settings switched off writes none of the four attributes, and after the
// payload round trip its scene switch is still off. Once switched on, the scene, caption, pixel
// size and image all survive the round trip.
TEST_F(HotspotNode, ClickSettingsAreWrittenOnlyWhileSwitchedOnAndSurviveThePayload)
{
	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes(Device->getVideoDriver());
	Hotspot->serializeAttributes(attributes);
	for (const char* name : { "Website", "Target", "Scene", "JScript" })
		EXPECT_FALSE(attributes->existsAttribute(name)) << name;
	CVeskHotspotNode* plain = roundTrip();
	EXPECT_FALSE(plain->getOnClickGotoScene());
	plain->drop();

	video::ITexture* image = Device->getVideoDriver()->addTexture(core::dimension2du(4, 4), "hotspot.png");
	Hotspot->setImage(image);
	attributes->drop();
	// Without an "Image" attribute the picture stays.
	attributes = Device->getFileSystem()->createEmptyAttributes(Device->getVideoDriver());
	attributes->addInt("Width (pixels)", 48);
	attributes->addInt("Height (pixels)", 32);
	attributes->addString("Caption", "Door");
	attributes->addBool("OnClick goto scene", true);
	attributes->addString("Scene", "Hall");
	Hotspot->deserializeAttributes(attributes);
	attributes->drop();
	EXPECT_EQ(Hotspot->getImage(), image);

	CVeskHotspotNode* read = roundTrip();
	EXPECT_TRUE(read->getOnClickGotoScene());
	EXPECT_EQ(read->getScene(), core::stringc("Hall"));
	EXPECT_EQ(read->getCaption(), core::stringc("Door"));
	EXPECT_EQ(read->getPixelSize(), core::dimension2di(48, 32));
	EXPECT_EQ(read->getImage(), image);
	read->drop();
}

// The cases cover points very far to the side, a point 3e7 across at a depth of only 1, and NaN or
// infinite coordinates. Each must report OFF_SCREEN. Log is checked once after the loop, so any
// stray click among the six cases fails the test.
TEST_F(HotspotNode, AHotspotFarBesideTheViewOrAtNoNumberHasNoPictureAndTakesNoClick)
{
	const f32 notANumber = std::numeric_limits<f32>::quiet_NaN();
	const f32 infinite = std::numeric_limits<f32>::infinity();
	const core::vector3df places[] = {
		core::vector3df(1e30f, 0, 50), core::vector3df(0, -1e30f, 50), core::vector3df(3e7f, 0, 1),
		core::vector3df(notANumber, 0, 50), core::vector3df(0, infinite, 50), core::vector3df(0, 0, infinite),
	};
	const core::position2di centre(s32(Screen.Width / 2), s32(Screen.Height / 2));
	for (const core::vector3df& place : places)
	{
		Hotspot->setPosition(place);
		frameAt(16);
		EXPECT_EQ(Hotspot->getScreenPosition(Hotspot->getAbsolutePosition()), CVeskHotspotNode::OFF_SCREEN) << place.X
			<< ", " << place.Y << ", " << place.Z;
		EXPECT_EQ(Hotspot->getScreenRect().UpperLeftCorner, CVeskHotspotNode::OFF_SCREEN);
		clickAt(centre);
	}
	EXPECT_TRUE(Log.empty());
}

// A sum that wrapped around would push the corners past each other and fail these checks. The
// rectangle must still contain the centre and reach the left and bottom edges.
TEST_F(HotspotNode, APictureWiderThanTheScreenCanHoldStillCoversItsPoint)
{
	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes(Device->getVideoDriver());
	attributes->addInt("Width (pixels)", 0x7FFFFFFF);
	attributes->addInt("Height (pixels)", 0x7FFFFFFF);
	Hotspot->deserializeAttributes(attributes);
	attributes->drop();
	// A viewport of half the screen doubles the picture's size, past the largest integer.
	Device->getVideoDriver()->setViewPort(core::recti(0, 0, s32(Screen.Width / 2), s32(Screen.Height)));
	const core::recti rect = Hotspot->getScreenRect();
	const core::position2di centre(s32(Screen.Width / 2), s32(Screen.Height / 2));
	EXPECT_TRUE(rect.isPointInside(centre)) << rect.UpperLeftCorner.X << ", " << rect.LowerRightCorner.X;
	EXPECT_LE(rect.UpperLeftCorner.X, 0);
	EXPECT_GE(rect.LowerRightCorner.Y, s32(Screen.Height));
}
