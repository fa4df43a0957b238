// The bundled demo shows each of the player's features: these run the published demo on the
// null driver and check what a visitor would see or hear.
#include "tests/support/playerTestSupport.h"
#include "tests/support/soundTestSupport.h"
#include "tests/support/testSupport.h"

#include "physics/CVeskAnimatorRigidPhysicsBody.h"
#include "physics/IBody.h"
#include "scene/CVeskAnimatedMeshSceneNode.h"
#include "scene/CVeskSkinnedMeshData.h"
#include "player/CPlayer.h"
#include "sound/createSoundDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <thread>

using namespace irr;

namespace
{

//! The published demo, started on the null driver.
class PlayerDemo : public ::testing::Test
{
protected:
	void start()
	{
		const std::string published = hxtest::publishDemo(Folder);
		ASSERT_FALSE(published.empty());
		Player = hxtest::startPlayer(published, false);
	}
	//! Starts the demo with the timer stopped at 1 s, where the frames move it from then on.
	void startWithStoppedTime()
	{
		ASSERT_NO_FATAL_FAILURE(start());
		Timer = Player->getDevice()->getTimer();
		Timer->stop();
		Timer->setTime(1000);
	}
	void key(EKEY_CODE code, bool down)
	{
		SEvent event;
		event.EventType = EET_KEY_INPUT_EVENT;
		event.KeyInput.Key = code;
		event.KeyInput.PressedDown = down;
		event.KeyInput.Char = 0;
		event.KeyInput.Shift = false;
		event.KeyInput.Control = false;
		Player->OnEvent(event);
	}
	//! Draws a frame every 16 ms of the stopped timer.
	void runFor(u32 milliseconds)
	{
		for (u32 t = 0; t < milliseconds; t += 16)
		{
			Timer->setTime(Timer->getTime() + 16);
			Player->drawFrame();
		}
	}
	void holdFor(EKEY_CODE code, u32 milliseconds)
	{
		key(code, true);
		runFor(milliseconds);
		key(code, false);
	}
	//! From the courtyard to the yard, where the character stands.
	scene::ISceneManager* goToTheYard()
	{
		Player->drawFrame();
		key(KEY_KEY_Y, true);
		key(KEY_KEY_Y, false);
		runFor(500);
		return Player->getCurrentSceneManager();
	}
	void TearDown() override
	{
		if (Player)
			Player->drop();
	}

	hxtest::TempFolder Folder;
	CPlayer* Player = nullptr;
	ITimer* Timer = nullptr;
};

//! Draws frames for about this long of real time, as the mixer runs on its own clock.
void playFor(CPlayer* player, int milliseconds)
{
	const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
	while (std::chrono::steady_clock::now() < end)
	{
		player->drawFrame();
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
}

} // end anonymous namespace

TEST_F(PlayerDemo, TheCourtyardIsHeardFromTheStart)
{
	const std::string played = Folder.file("played.wav");
	{
		hxtest::CScopedEnvironmentVariable file(ondix::SOUND_OUTPUT_FILE_VARIABLE, played.c_str());
		ASSERT_NO_FATAL_FAILURE(start());
		ASSERT_TRUE(Player->getSoundEngine());
		playFor(Player, 600);
		// The file is complete once the player is gone.
		Player->drop();
		Player = nullptr;
	}
	const std::vector<s16> samples = hxtest::readWaveSamples(played);
	ASSERT_GT(samples.size(), size_t(2 * 4410));
	// Both ears hear the wind and the lamp's chord; a whisper would not reach this.
	for (int channel = 0; channel < 2; ++channel)
		EXPECT_GT(hxtest::findPeakLevel(samples, channel), 1000) << channel;
}

TEST_F(PlayerDemo, TheFallingCratesComeToRestOnThePaving)
{
	ASSERT_NO_FATAL_FAILURE(startWithStoppedTime());
	Player->drawFrame();
	ASSERT_NE(Player->getPhysicsSimulation(), nullptr);
	// Some seconds of the world, a frame every 10 ms of the timer.
	for (u32 frame = 0; frame < 100; ++frame)
	{
		Timer->setTime(Timer->getTime() + 10);
		Player->drawFrame();
	}
	f32 lowestBottom = 100.f;
	for (s32 id = 90; id < 93; ++id)
	{
		scene::ISceneNode* crate = Player->getCurrentSceneManager()->getSceneNodeFromId(id);
		ASSERT_NE(crate, nullptr) << id;
		scene::CVeskAnimatorRigidPhysicsBody* behaviour =
			static_cast<scene::CVeskAnimatorRigidPhysicsBody*>(*crate->getAnimators().begin());
		ASSERT_NE(behaviour->getBody(), nullptr) << id;
		EXPECT_LT(behaviour->getBody()->getLinearVelocity().getLength(), 0.05f) << id;
		crate->updateAbsolutePosition();
		lowestBottom = std::min(lowestBottom, crate->getTransformedBoundingBox().MinEdge.Y);
	}
	EXPECT_NEAR(lowestBottom, 0.f, 0.05f);
	// The landing told the visitor.
	EXPECT_EQ(hxtest::overlayText(Player, 72), "Crash! The crates hit the ground");
}

TEST_F(PlayerDemo, TheDemosOwnScriptBehaviourFloatsAndTurnsItsCrate)
{
	ASSERT_NO_FATAL_FAILURE(startWithStoppedTime());
	scene::ISceneNode* crate = Player->getCurrentSceneManager()->getSceneNodeFromName("bobbing crate");
	ASSERT_NE(crate, nullptr);
	const core::vector3df start = crate->getPosition();
	// A quarter of a second apart, at its speed of 1.5: its turns lie 22.5 degrees apart.
	core::vector3df positions[2], rotations[2];
	for (u32 i = 0; i < 2; ++i)
	{
		Player->drawFrame();
		positions[i] = crate->getPosition();
		rotations[i] = crate->getRotation();
		Timer->setTime(Timer->getTime() + 250);
	}
	EXPECT_NE(positions[0].Y, positions[1].Y);
	EXPECT_LE(std::fabs(positions[1].Y - start.Y), 0.8f + 1e-4f);
	EXPECT_EQ(positions[1].X, start.X);
	EXPECT_NEAR(rotations[1].Y - rotations[0].Y, 22.5f, 0.01f);
}

TEST_F(PlayerDemo, YLeadsToTheYardWhereTheKeysWalkTheCharacterUpTheStairsWithTheCameraBehind)
{
	ASSERT_NO_FATAL_FAILURE(startWithStoppedTime());
	scene::ISceneManager* yard = goToTheYard();
	scene::ISceneNode* character = yard->getSceneNodeFromName("character");
	ASSERT_NE(character, nullptr) << "the yard is current";
	scene::ISceneNode* camera = yard->getActiveCamera();
	ASSERT_NE(camera, nullptr);
	const core::vector3df start = character->getAbsolutePosition();
	EXPECT_NEAR(start.Y, 0.f, 0.1f) << "standing on the ground";
	const f32 cameraBehind = start.Z - camera->getAbsolutePosition().Z;
	EXPECT_GT(cameraBehind, 5.f);

	// East to the foot of the stairs, then north up them to the landing.
	holdFor(KEY_RIGHT, 600);
	holdFor(KEY_UP, 1200);
	holdFor(KEY_LEFT, 600);
	holdFor(KEY_UP, 4000);
	const core::vector3df climbed = character->getAbsolutePosition();
	EXPECT_GT(climbed.Z, start.Z + 25.f);
	EXPECT_NEAR(climbed.Y, 3.f, 0.3f) << "on the landing, five steps up";
	// The carried crate went along, and the camera follows from behind.
	scene::ISceneNode* crate = yard->getSceneNodeFromName("carried crate");
	ASSERT_NE(crate, nullptr);
	EXPECT_LT(crate->getAbsolutePosition().getDistanceFrom(climbed), 2.5f);
	EXPECT_NEAR(climbed.Z - camera->getAbsolutePosition().Z, cameraBehind, 3.f);
}

TEST_F(PlayerDemo, TheYardsCharacterWalksWhileUpIsHeldAndCarriesTheCrateInItsHand)
{
	ASSERT_NO_FATAL_FAILURE(startWithStoppedTime());
	scene::ISceneManager* yard = goToTheYard();
	CVeskAnimatedMeshSceneNode* character =
		dynamic_cast<CVeskAnimatedMeshSceneNode*>(yard->getSceneNodeFromName("character"));
	ASSERT_NE(character, nullptr) << "the yard's character is an animated mesh";
	scene::ISkinnedMesh* skinned = character->getSkinnedMesh();
	ASSERT_NE(skinned, nullptr);
	const s32 handJoint = skinned->getJointNumber("hand_right");
	ASSERT_GE(handJoint, 0);
	scene::ISceneNode* crate = yard->getSceneNodeFromName("carried crate");
	ASSERT_NE(crate, nullptr);
	auto playing = [character](const char* name) {
		const SVeskAnimationRange* range = character->findAnimationRange(name);
		return range && character->getStartFrame() == range->FirstFrame && character->getEndFrame() == range->LastFrame;
	};
	EXPECT_TRUE(playing("stand"));

	// Where the hand joint holds the crate: the joint's pose in the figure, the figure in the yard.
	auto expectCrateInHand = [&]() {
		core::matrix4 held = character->getAbsoluteTransformation();
		held *= skinned->getAllJoints()[handJoint]->GlobalAnimatedMatrix;
		held *= crate->getRelativeTransformation();
		const core::vector3df expected = held.getTranslation();
		const core::vector3df actual = crate->getAbsolutePosition();
		EXPECT_NEAR(actual.X, expected.X, 1e-3f);
		EXPECT_NEAR(actual.Y, expected.Y, 1e-3f);
		EXPECT_NEAR(actual.Z, expected.Z, 1e-3f);
	};
	key(KEY_UP, true);
	f32 nearest = 1e9f, farthest = -1e9f;
	for (u32 frame = 0; frame < 60; ++frame)
	{
		runFor(16);
		ASSERT_TRUE(playing("walk")) << frame;
		expectCrateInHand();
		// The arm swings the crate back and forth against the walking figure.
		const core::vector3df inFigure = crate->getAbsolutePosition() - character->getAbsolutePosition();
		nearest = std::min(nearest, inFigure.Z);
		farthest = std::max(farthest, inFigure.Z);
	}
	EXPECT_GT(farthest - nearest, 0.3f);
	key(KEY_UP, false);
	runFor(32);
	EXPECT_TRUE(playing("stand"));
	expectCrateInHand();
}
