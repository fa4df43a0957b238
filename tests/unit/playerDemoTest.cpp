// The bundled demo shows each of the player's features: these run the published demo on the
// null driver and check what a visitor would see or hear.
#include "tests/support/playerTestSupport.h"
#include "tests/support/soundTestSupport.h"
#include "tests/support/testSupport.h"

#include "physics/CVeskAnimatorRigidPhysicsBody.h"
#include "physics/IBody.h"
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

TEST(PlayerDemo, TheCourtyardIsHeardFromTheStart)
{
	hxtest::TempFolder folder;
	const std::string published = hxtest::publishDemo(folder);
	ASSERT_FALSE(published.empty());
	const std::string played = folder.file("played.wav");
	{
		hxtest::CScopedEnvironmentVariable file(ondix::SOUND_OUTPUT_FILE_VARIABLE, played.c_str());
		CPlayer* player = hxtest::startPlayer(published, false);
		ASSERT_TRUE(player->getSoundEngine());
		playFor(player, 600);
		player->drop();
	}
	const std::vector<s16> samples = hxtest::readWaveSamples(played);
	ASSERT_GT(samples.size(), size_t(2 * 4410));
	// Both ears hear the wind and the lamp's chord; a whisper would not reach this.
	for (int channel = 0; channel < 2; ++channel)
		EXPECT_GT(hxtest::findPeakLevel(samples, channel), 1000) << channel;
}

TEST(PlayerDemo, TheFallingCratesComeToRestOnThePaving)
{
	hxtest::TempFolder folder;
	const std::string published = hxtest::publishDemo(folder);
	ASSERT_FALSE(published.empty());
	CPlayer* player = hxtest::startPlayer(published, false);
	ITimer* timer = player->getDevice()->getTimer();
	timer->stop();
	timer->setTime(1000);
	player->drawFrame();
	ASSERT_NE(player->getPhysicsSimulation(), nullptr);
	// Some seconds of the world, a frame every 10 ms of the timer.
	for (u32 frame = 0; frame < 100; ++frame)
	{
		timer->setTime(timer->getTime() + 10);
		player->drawFrame();
	}
	f32 lowestBottom = 100.f;
	for (s32 id = 90; id < 93; ++id)
	{
		scene::ISceneNode* crate = player->getCurrentSceneManager()->getSceneNodeFromId(id);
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
	EXPECT_EQ(hxtest::overlayText(player, 72), "Crash! The crates hit the ground");
	player->drop();
}

TEST(PlayerDemo, TheDemosOwnScriptBehaviourFloatsAndTurnsItsCrate)
{
	hxtest::TempFolder folder;
	const std::string published = hxtest::publishDemo(folder);
	ASSERT_FALSE(published.empty());
	CPlayer* player = hxtest::startPlayer(published, false);
	ITimer* timer = player->getDevice()->getTimer();
	timer->stop();
	scene::ISceneNode* crate = player->getCurrentSceneManager()->getSceneNodeFromName("bobbing crate");
	ASSERT_NE(crate, nullptr);
	const core::vector3df start = crate->getPosition();
	// A quarter of a second apart, at its speed of 1.5: its turns lie 22.5 degrees apart.
	core::vector3df positions[2], rotations[2];
	for (u32 i = 0; i < 2; ++i)
	{
		timer->setTime(1000 + 250 * i);
		player->drawFrame();
		positions[i] = crate->getPosition();
		rotations[i] = crate->getRotation();
	}
	EXPECT_NE(positions[0].Y, positions[1].Y);
	EXPECT_LE(std::fabs(positions[1].Y - start.Y), 0.8f + 1e-4f);
	EXPECT_EQ(positions[1].X, start.X);
	EXPECT_NEAR(rotations[1].Y - rotations[0].Y, 22.5f, 0.01f);
	player->drop();
}
