// A keyboard-walked character as a user sees it in a real player's window: holding the up key
// walks it away from the start, the camera following behind, and a wall ahead stops it.
#include "characters/CVeskAnimator3rdPersonCamera.h"
#include "characters/CVeskAnimatorCollisionResponse.h"
#include "characters/CVeskAnimatorKeyboardControlled.h"
#include "document/SPublishedTrailer.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "tests/support/drawingTestSupport.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace irr;

namespace
{

const s32 CHARACTER_ID = 20;
//! The near face of the wall; the character walks towards it along +Z from 0.
const f32 WALL_Z = 30.f;

CVeskMeshSceneNode* addColouredBox(scene::ISceneManager* manager, s32 id, const core::vector3df& min,
	const core::vector3df& max, video::SColor colour)
{
	CVeskMeshSceneNode* box = hxtest::addCarriedCube(manager, id, (min + max) * 0.5f, 1.f);
	box->setScale(max - min);
	manager->getMeshManipulator()->setVertexColors(box->getMesh(), colour);
	box->setMaterialFlag(video::EMF_LIGHTING, false);
	return box;
}

//! A green floor with its top at 0, a low blue wall across the way at WALL_Z, a red character
//! (a cube of edge 2) at the origin that the keys walk at 20 units a second, and a camera that
//! follows it from 12 behind and 5 up.
void furnishWalk(CVesk3DScene* scene)
{
	scene::ISceneManager* manager = scene->getSceneManager();
	addColouredBox(manager, 1, core::vector3df(-200, -10, -200), core::vector3df(200, 0, 200), video::SColor(255, 30, 200, 30));
	addColouredBox(manager, 2, core::vector3df(-200, 0, WALL_Z), core::vector3df(200, 3, WALL_Z + 4),
		video::SColor(255, 30, 30, 220));
	CVeskMeshSceneNode* character = addColouredBox(manager, CHARACTER_ID, core::vector3df(-1, 0, -1), core::vector3df(1, 2, 1),
		video::SColor(255, 220, 30, 30));
	character->setCollision(false);
	scene::CVeskAnimatorCollisionResponse* response = new scene::CVeskAnimatorCollisionResponse(manager, 0, 0,
		core::vector3df(1, 1, 1), core::vector3df(0, 0, 0));
	character->addAnimator(response);
	response->drop();
	scene::CVeskAnimatorKeyboardControlled* keys = new scene::CVeskAnimatorKeyboardControlled(manager, 0, 0, 0, 300.f, 0.02f);
	character->addAnimator(keys);
	keys->drop();

	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(manager->getRootSceneNode(), manager, 3,
		core::vector3df(0, 6, -12), core::vector3df(0, 1, 0));
	camera->setActive(true);
	scene::CVeskAnimator3rdPersonCamera* follower = new scene::CVeskAnimator3rdPersonCamera(manager, 0);
	follower->setFollowedNodeId(CHARACTER_ID);
	follower->setFollowSmoothingSpeed(0.f);
	camera->addAnimator(follower);
	follower->drop();
	camera->drop();
}

//! The share of the picture's pixels that are the wall's blue (0 … 1).
double blueShare(const std::string& picture)
{
	hxtest::TempFolder folder;
	const std::string out = folder.file("share.txt");
	hxtest::runCommand("convert '" + picture + "' -fx 'b > 0.6 && r < 0.25 && g < 0.25' -format '%[fx:mean]' info: > '" + out
		+ "' 2>/dev/null");
	const std::vector<u8> text = hxtest::readWholeFile(out);
	return std::atof(std::string(text.begin(), text.end()).c_str());
}

//! Runs the walk, holding the up key for seconds; answers the screenshots' prefix.
std::string walkFor(const hxtest::TempFolder& folder, const std::string& name, const std::string& seconds)
{
	SPublishedTrailer trailer;
	trailer.windowWidth = 320;
	trailer.windowHeight = 240;
	trailer.maxFramesPerSecond = 60;
	const std::string app = hxtest::writePublished(folder, hxtest::readWholeFile(hxtest::builtProgram("helixpane-player")),
		hxtest::twoScenesDocument(furnishWalk), std::vector<u8>(), trailer);
	const std::string prefix = folder.file(name);
	EXPECT_EQ(hxtest::runCommand("PLAYER_WAIT=1 PLAYER_INPUT='keydown Up; sleep " + seconds + "; keyup Up' "
		+ hxtest::sourceFile("tests/support/playerWindow.sh") + " " + app + " " + prefix + " focus -windowed"), 0);
	return prefix;
}

} // end anonymous namespace

TEST(CharacterWindow, HoldingUpWalksTheCharacterWithTheCameraBehindUntilAWallStopsIt)
{
	hxtest::TempFolder folder;
	const std::string walk = walkFor(folder, "walk", "1");
	const std::string start = walk + ".png", walked = walk + "-after.png";
	// The character stays in the middle, seen from behind: the camera came along.
	EXPECT_TRUE(hxtest::isRed(hxtest::screenshotPixel(start, 160, 125)));
	EXPECT_TRUE(hxtest::isRed(hxtest::screenshotPixel(walked, 160, 125)));
	// And the wall ahead came nearer.
	const double blueAtStart = blueShare(start);
	EXPECT_GT(blueAtStart, 0.02);
	EXPECT_GT(blueShare(walked), blueAtStart * 1.5);

	// Walking on for far longer than the way to the wall: the character stands before it, the
	// wall right behind it and all around.
	const std::string stopped = walkFor(folder, "stopped", "5") + "-after.png";
	EXPECT_TRUE(hxtest::isRed(hxtest::screenshotPixel(stopped, 160, 125)));
	EXPECT_GT(blueShare(stopped), blueShare(walked) * 1.5);
	EXPECT_TRUE(hxtest::isGreen(hxtest::screenshotPixel(stopped, 160, 235)));
}
