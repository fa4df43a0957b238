// The bundled demo shows each of the player's features: these run the published demo on the
// null driver and check what a visitor would see or hear.
#include "tests/support/behaviourFixtures.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/soundTestSupport.h"
#include "tests/support/testSupport.h"

#include "actions/IHXVariable.h"
#include "document/CVeskDocument.h"
#include "format/veskTypeCodes.h"
#include "gameai/CVeskAnimatorGameAI.h"
#include "physics/CVeskAnimatorRigidPhysicsBody.h"
#include "physics/IBody.h"
#include "player/CPlayer.h"
#include "render/veskSceneManager.h"
#include "render/veskMaterialRenderers.h"
#include "scene/CVeskAnimatedMeshSceneNode.h"
#include "scene/IVeskAnimatorAdditions.h"
#include "scene/CVeskParticleSystemSceneNode.h"
#include "scene/CVeskScene.h"
#include "scene/CVeskSkinnedMeshData.h"
#include "scene/CVeskTerrainSceneNode.h"
#include "scene/CVeskWaterSceneNode.h"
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
		// The intro leads here; these tests begin where it ends.
		Player->switchToScene("Courtyard");
	}
	//! Starts the demo with the timer stopped at 1 s, where the frames move it from then on.
	void startWithStoppedTime()
	{
		ASSERT_NO_FATAL_FAILURE(start());
		Timer = Player->getDevice()->getTimer();
		Timer->stop();
		Timer->setTime(1000);
	}
	void key(EKEY_CODE code, bool down) { Player->OnEvent(hxtest::keyEvent(code, down)); }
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
	//! Straight to the arena; answers its scene manager.
	scene::ISceneManager* goToTheArena()
	{
		Player->switchToScene("Arena");
		runFor(100);
		return Player->getCurrentSceneManager();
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

TEST_F(PlayerDemo, VSwitchesTheVignetteOnAndOff)
{
	ASSERT_NO_FATAL_FAILURE(start());
	const bool* vignette = &getSceneExtension(Player->getCurrentSceneManager())->getSettings().PostEffects.Enabled[EVPE_VIGNETTE];
	EXPECT_FALSE(*vignette);
	// Key triggers listen from the first frame on.
	Player->drawFrame();
	for (bool expected : { true, false })
	{
		Player->OnEvent(hxtest::keyEvent(KEY_KEY_V, true));
		Player->OnEvent(hxtest::keyEvent(KEY_KEY_V, false));
		Player->drawFrame();
		Player->drawFrame();
		EXPECT_EQ(*vignette, expected);
	}
}

TEST_F(PlayerDemo, TheFireBurnsFromTheStart)
{
	ASSERT_NO_FATAL_FAILURE(startWithStoppedTime());
	CVeskParticleSystemSceneNode* fire =
		dynamic_cast<CVeskParticleSystemSceneNode*>(Player->getCurrentSceneManager()->getSceneNodeFromId(281));
	ASSERT_NE(fire, nullptr);
	for (u32 t = 1000; t <= 3000; t += 20)
	{
		Timer->setTime(t);
		Player->drawFrame();
	}
	// About 80 a second for a little more than a second each.
	EXPECT_GT(fire->getParticleCount(), 60u);
	EXPECT_LE(fire->getParticleCount(), 200u);
}

TEST_F(PlayerDemo, TheGardenHasALawnWithGrassAndAPool)
{
	ASSERT_NO_FATAL_FAILURE(startWithStoppedTime());
	scene::ISceneManager* manager = Player->getCurrentSceneManager();
	CVeskTerrainSceneNode* lawn = dynamic_cast<CVeskTerrainSceneNode*>(manager->getSceneNodeFromId(282));
	ASSERT_NE(lawn, nullptr);
	ASSERT_EQ(lawn->getPatches().size(), 4u);
	u32 grassBuffers = 0;
	for (u32 i = 0; i < 4; ++i)
	{
		ASSERT_NE(lawn->getPatches()[i], nullptr);
		scene::IMesh* mesh = lawn->getPatches()[i]->getMesh();
		ASSERT_NE(mesh, nullptr);
		for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
			grassBuffers += s32(mesh->getMeshBuffer(b)->getMaterial().MaterialType) == s32(EVMT_MOVING_GRASS);
	}
	EXPECT_GT(grassBuffers, 0u);
	CVeskWaterSceneNode* pool = dynamic_cast<CVeskWaterSceneNode*>(manager->getSceneNodeFromId(283));
	ASSERT_NE(pool, nullptr);
	EXPECT_NE(pool->getMesh(), nullptr);
}

//! The scene manager of the document's scene of that name.
scene::ISceneManager* currentSceneManagerOf(CPlayer* player, const char* name)
{
	for (s32 i = 0; i < player->getDocument()->getSceneCount(); ++i)
		if (player->getDocument()->getScene(i)->getName() == name)
			return player->getDocument()->getScene(i)->getSceneManager();
	return nullptr;
}

TEST_F(PlayerDemo, TheGallerysMenuButtonsLeadToTheirScenes)
{
	ASSERT_NO_FATAL_FAILURE(startWithStoppedTime());
	const char* const places[] = { "Courtyard", "Yard", "Arena" };
	for (s32 i = 0; i < 3; ++i)
	{
		Player->switchToScene("Gallery");
		Player->drawFrame();
		ASSERT_EQ(Player->getCurrentSceneManager(), currentSceneManagerOf(Player, "Gallery"));
		// The middle of the button, then a click there.
		const s32 x = 92;
		const s32 y = 58 + 32 * i;
		Player->getDevice()->getCursorControl()->setPosition(x, y);
		for (EMOUSE_INPUT_EVENT what : { EMIE_MOUSE_MOVED, EMIE_LMOUSE_PRESSED_DOWN, EMIE_LMOUSE_LEFT_UP })
		{
			SEvent event = {};
			event.EventType = EET_MOUSE_INPUT_EVENT;
			event.MouseInput.Event = what;
			event.MouseInput.X = x;
			event.MouseInput.Y = y;
			Player->OnEvent(event);
			Timer->setTime(Timer->getTime() + 16);
			Player->drawFrame();
		}
		Player->drawFrame();
		EXPECT_EQ(Player->getCurrentSceneManager(), currentSceneManagerOf(Player, places[i])) << places[i];
	}
}

//! The value of the player's variable of that name as text, or "(none)".
std::string variableText(CPlayer* player, const char* name)
{
	IHXVariable* variable = player->getVariable(name, false);
	if (!variable)
		return "(none)";
	const std::string text = variable->getValueAsString();
	variable->drop();
	return text;
}

TEST_F(PlayerDemo, TheArenaShowsTheScoreAndStopsItsVisitorAtCoverAndGLeadsBackToTheGallery)
{
	ASSERT_NO_FATAL_FAILURE(startWithStoppedTime());
	scene::ISceneManager* arena = goToTheArena();
	ASSERT_EQ(arena, currentSceneManagerOf(Player, "Arena"));
	EXPECT_EQ(hxtest::overlayText(Player, 360), "Score: 0");
	EXPECT_EQ(hxtest::overlayText(Player, 361), "Health: 100");
	scene::ISceneNode* visitor = arena->getActiveCamera();
	ASSERT_NE(visitor, nullptr);
	EXPECT_EQ(std::string(visitor->getName()), "visitor");
	// Struck down, the visitor stands up again at full health.
	IHXVariable* health = Player->getVariable("#visitor.health", false);
	ASSERT_NE(health, nullptr);
	health->setValueAsInt(0);
	Player->variableChanged(health);
	health->drop();
	EXPECT_EQ(variableText(Player, "#visitor.health"), "100");
	EXPECT_EQ(hxtest::overlayText(Player, 361), "Health: 100");
	const core::vector3df start = visitor->getAbsolutePosition();

	// Straight ahead stands a low wall across the way, its near face at z = 6.
	holdFor(KEY_UP, 4000);
	const core::vector3df stopped = visitor->getAbsolutePosition();
	EXPECT_GT(stopped.Z, start.Z + 20.f);
	EXPECT_LT(stopped.Z, 6.f);
	EXPECT_NEAR(stopped.Y, start.Y, 0.3f) << "on the floor";

	key(KEY_KEY_G, true);
	key(KEY_KEY_G, false);
	runFor(32);
	EXPECT_EQ(Player->getCurrentSceneManager(), currentSceneManagerOf(Player, "Gallery"));
}

//! The game character a node carries, or null.
scene::CVeskAnimatorGameAI* findActor(scene::ISceneNode* node)
{
	for (scene::ISceneNodeAnimator* behaviour : node->getAnimators())
		if (scene::CVeskAnimatorGameAI* actor = dynamic_cast<scene::CVeskAnimatorGameAI*>(behaviour))
			return actor;
	return nullptr;
}

TEST_F(PlayerDemo, TheArenasEnemiesPatrolAroundHomeAndChaseAndShootTheVisitorWhoComesNear)
{
	ASSERT_NO_FATAL_FAILURE(startWithStoppedTime());
	scene::ISceneManager* arena = goToTheArena();
	scene::ISceneNode* visitor = arena->getActiveCamera();
	scene::ISceneNode* enemy = arena->getSceneNodeFromName("enemy1");
	ASSERT_NE(enemy, nullptr);
	scene::CVeskAnimatorGameAI* enemyActor = findActor(enemy);
	ASSERT_NE(enemyActor, nullptr);
	const core::vector3df home = enemy->getAbsolutePosition();

	// Far from the visitor, the enemy walks about in its patrol square of 16 units.
	f32 farthest = 0.f;
	for (u32 t = 0; t < 10000; t += 160)
	{
		runFor(160);
		const core::vector3df away = enemy->getAbsolutePosition() - home;
		farthest = std::max(farthest, away.getLength());
		ASSERT_LE(std::max(std::fabs(away.X), std::fabs(away.Z)), 8.5f) << t;
	}
	EXPECT_GT(farthest, 1.f);
	EXPECT_EQ(variableText(Player, "#visitor.health"), "100");
	EXPECT_EQ(hxtest::overlayText(Player, 361), "Health: 100");

	// Behind the middle cover wall, hidden from this enemy but within its notice: it comes
	// after the visitor (to where they were when it looked), while the other enemy, who sees
	// them, shoots.
	holdFor(KEY_RIGHT, 150);
	holdFor(KEY_UP, 1700);
	const f32 before = enemy->getAbsolutePosition().getDistanceFrom(visitor->getAbsolutePosition());
	ASSERT_LT(before, 30.f);
	ASSERT_FALSE(enemyActor->hasLineOfSight(visitor, enemy));
	bool chased = false;
	for (u32 t = 0; t < 3000 && !chased; t += 16)
	{
		runFor(16);
		chased = enemyActor->getState() == scene::CVeskAnimatorGameAI::ES_MOVING
			&& enemyActor->getTargetPosition().getDistanceFrom(visitor->getAbsolutePosition()) < 5.f;
	}
	EXPECT_TRUE(chased);
	// The other enemy's shots are copies of the hidden spark that fly at the visitor.
	bool sparkFlies = false;
	for (u32 t = 0; t < 2000; t += 16)
	{
		runFor(16);
		for (scene::ISceneNode* node : arena->getRootSceneNode()->getChildren())
			sparkFlies = sparkFlies || (node->getType() == scene::ESCENE_NODE_TYPE(VESK_NODE_BILLBOARD) && node->getID() == -1
				&& node->isVisible());
	}
	EXPECT_TRUE(sparkFlies);
	EXPECT_LT(enemy->getAbsolutePosition().getDistanceFrom(visitor->getAbsolutePosition()), before - 5.f);
	const std::string health = variableText(Player, "#visitor.health");
	EXPECT_LT(atoi(health.c_str()), 100);
	EXPECT_EQ(hxtest::overlayText(Player, 361), "Health: " + health);
}

TEST_F(PlayerDemo, TheVisitorsBulletsHurtAnEnemyInViewItsDeathPlaysOnceAndRaisesTheScoreAndRStartsANewRound)
{
	ASSERT_NO_FATAL_FAILURE(startWithStoppedTime());
	scene::ISceneManager* arena = goToTheArena();
	scene::ICameraSceneNode* visitor = arena->getActiveCamera();
	CVeskAnimatedMeshSceneNode* enemy = dynamic_cast<CVeskAnimatedMeshSceneNode*>(arena->getSceneNodeFromName("enemy1"));
	ASSERT_NE(enemy, nullptr);
	scene::CVeskAnimatorGameAI* enemyActor = findActor(enemy);
	ASSERT_NE(enemyActor, nullptr);
	EXPECT_EQ(variableText(Player, "#enemy1.health"), "40");
	EXPECT_EQ(hxtest::overlayText(Player, 360), "Score: 0");
	const u32 nodesBefore = arena->getRootSceneNode()->getChildren().getSize();

	// A few steps forwards, still beyond the enemies' notice. Each shot waits until the enemy
	// has come to a stop on its patrol, where it stands for more than a second, turns the view to
	// it and fires; the bullet flies the 40 units or so to it in less than a second.
	holdFor(KEY_UP, 600);
	auto shoot = [&](EKEY_CODE trigger) {
		for (u32 t = 0; t < 10000 && enemyActor->getState() != scene::CVeskAnimatorGameAI::ES_MOVING; t += 16)
			runFor(16);
		for (u32 t = 0; t < 10000 && enemyActor->getState() == scene::CVeskAnimatorGameAI::ES_MOVING; t += 16)
			runFor(16);
		enemy->updateAbsolutePosition();
		visitor->setTarget(enemy->getTransformedBoundingBox().getCenter());
		if (trigger == KEY_LBUTTON)
		{
			SEvent click = {};
			click.EventType = EET_MOUSE_INPUT_EVENT;
			click.MouseInput.Event = EMIE_LMOUSE_PRESSED_DOWN;
			Player->OnEvent(click);
			click.MouseInput.Event = EMIE_LMOUSE_LEFT_UP;
			Player->OnEvent(click);
		}
		else
		{
			key(trigger, true);
			key(trigger, false);
		}
		runFor(1200);
	};
	shoot(KEY_KEY_F);
	EXPECT_EQ(variableText(Player, "#enemy1.health"), "20");
	EXPECT_EQ(hxtest::overlayText(Player, 360), "Score: 0");
	EXPECT_EQ(arena->getRootSceneNode()->getChildren().getSize(), nodesBefore) << "the bullet is gone";

	shoot(KEY_LBUTTON);
	EXPECT_EQ(variableText(Player, "#enemy1.health"), "0");
	EXPECT_EQ(enemyActor->getState(), scene::CVeskAnimatorGameAI::ES_DEAD);
	EXPECT_EQ(variableText(Player, "score"), "10");
	EXPECT_EQ(hxtest::overlayText(Player, 360), "Score: 10");
	// The die animation plays once and the enemy stays lying in its last frame.
	const SVeskAnimationRange* die = enemy->findAnimationRange("die");
	ASSERT_NE(die, nullptr);
	EXPECT_EQ(enemy->getStartFrame(), die->FirstFrame);
	EXPECT_EQ(enemy->getEndFrame(), die->LastFrame);
	runFor(2000);
	EXPECT_NEAR(enemy->getFrameNr(), f32(die->LastFrame), 0.5f);

	// The dead take no more hits: the score stays.
	shoot(KEY_KEY_F);
	EXPECT_EQ(variableText(Player, "score"), "10");
	EXPECT_EQ(enemyActor->getState(), scene::CVeskAnimatorGameAI::ES_DEAD);

	// R starts a new round: the arena as at the start, the enemy up again, the score at 0.
	key(KEY_KEY_R, true);
	key(KEY_KEY_R, false);
	runFor(100);
	ASSERT_EQ(Player->getCurrentSceneManager(), currentSceneManagerOf(Player, "Arena"));
	scene::ISceneNode* again = Player->getCurrentSceneManager()->getSceneNodeFromName("enemy1");
	ASSERT_NE(again, nullptr);
	ASSERT_NE(findActor(again), nullptr);
	EXPECT_NE(findActor(again)->getState(), scene::CVeskAnimatorGameAI::ES_DEAD);
	EXPECT_EQ(variableText(Player, "#enemy1.health"), "40");
	EXPECT_EQ(variableText(Player, "score"), "0");
	EXPECT_EQ(hxtest::overlayText(Player, 360), "Score: 0");
}
