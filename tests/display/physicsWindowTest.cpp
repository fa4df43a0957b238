// Physics as a user sees it: a crate with a rigid body falls in a real player's window and
// comes to rest on the floor.
#include "document/SPublishedTrailer.h"
#include "physics/CVeskAnimatorRigidPhysicsBody.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "tests/support/physicsTestSupport.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace irr;

namespace
{

CVeskMeshSceneNode* addColouredCube(scene::ISceneManager* manager, s32 id, const core::vector3df& position, f32 size,
	video::SColor colour)
{
	CVeskMeshSceneNode* cube = hxtest::addCarriedCube(manager, id, position, size);
	manager->getMeshManipulator()->setVertexColors(cube->getMesh(), colour);
	cube->setMaterialFlag(video::EMF_LIGHTING, false);
	cube->setCollision(true);
	return cube;
}

//! A green floor whose top is at 0, a red crate of edge 2 with a box body at height 10 above its
//! middle, and a camera 12 in front of the crate's path, looking at it level from height 4.
void furnishFallingCrate(CVesk3DScene* scene)
{
	scene::ISceneManager* manager = scene->getSceneManager();
	addColouredCube(manager, 1, core::vector3df(0, -20, 0), 40.f, video::SColor(255, 30, 200, 30));
	CVeskMeshSceneNode* crate = addColouredCube(manager, 2, core::vector3df(0, 10, 0), 2.f, video::SColor(255, 220, 30, 30));
	scene::CVeskAnimatorRigidPhysicsBody* body = new scene::CVeskAnimatorRigidPhysicsBody(manager);
	body->Size.set(2, 2, 2);
	crate->addAnimator(body);
	body->drop();
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(manager->getRootSceneNode(), manager, 3,
		core::vector3df(0, 4, -12), core::vector3df(0, 4, 0));
	camera->setActive(true);
	camera->drop();
}

//! A colour channel's mean over an area of a screenshot (0 … 1).
double meanOf(const std::string& picture, const std::string& area, const std::string& channel)
{
	hxtest::TempFolder folder;
	const std::string out = folder.file("measure.txt");
	hxtest::runCommand("convert '" + picture + "' -crop " + area + " +repage -format '%[fx:mean." + channel + "]' info: > '"
		+ out + "' 2>/dev/null");
	const std::vector<u8> text = hxtest::readWholeFile(out);
	return std::atof(std::string(text.begin(), text.end()).c_str());
}

bool isCrate(const std::string& picture, const std::string& area)
{
	return meanOf(picture, area, "r") > 0.5 && meanOf(picture, area, "g") < 0.3;
}

bool isFloor(const std::string& picture, const std::string& area)
{
	return meanOf(picture, area, "g") > 0.5 && meanOf(picture, area, "r") < 0.3;
}

} // end anonymous namespace

TEST(PhysicsWindow, ABoxWithARigidBodyFallsOntoTheFloorAndRestsThere)
{
	hxtest::TempFolder folder;
	SPublishedTrailer trailer;
	trailer.windowWidth = 320;
	trailer.windowHeight = 240;
	// Two frames a second: each frame advances the world by its ten-substep limit, so the fall
	// takes seconds, and the first screenshot catches the crate near where it started.
	trailer.maxFramesPerSecond = 2;
	const std::string app = hxtest::writePublished(folder, hxtest::readWholeFile(hxtest::builtProgram("helixpane-player")),
		hxtest::twoScenesDocument(furnishFallingCrate, hxtest::enablePhysics), std::vector<u8>(), trailer);
	const std::string prefix = folder.file("fall");
	ASSERT_EQ(hxtest::runCommand("PLAYER_WAIT=0.5 PLAYER_INPUT='sleep 6' " + hxtest::sourceFile("tests/support/playerWindow.sh")
		+ " " + app + " " + prefix + " focus -debug"), 0);

	// Where the crate starts, and where it comes to rest on the floor, in the middle of the window.
	const std::string start = "6x6+157+46";
	const std::string landing = "6x6+157+158";
	const std::string before = prefix + ".png", after = prefix + "-after.png";
	EXPECT_TRUE(isCrate(before, start));
	EXPECT_TRUE(isFloor(before, landing));
	EXPECT_FALSE(isCrate(after, start));
	EXPECT_TRUE(isCrate(after, landing));
	// Below the crate's bottom the floor is still seen: it rests on it, not in it.
	EXPECT_TRUE(isFloor(after, "6x6+157+185"));
}
