// Game characters on a stopped timer: what they decide, play and run, frame by frame.
#include "actions/CHXActionDeleteSceneNode.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "gameai/CHXActionShoot.h"
#include "gameai/veskGameAIRules.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskPathSceneNode.h"
#include "scene/veskBehaviours.h"
#include "tests/support/actionTestSupport.h"
#include "tests/support/gameAIFixtures.h"
#include "tests/support/veskTestDocuments.h"

#include <string>
#include <vector>

using namespace irr;
using scene::CVeskAnimatorGameAI;

namespace
{

//! The named range node plays, by the fixture's names.
std::string playing(scene::IAnimatedMeshSceneNode* node)
{
	// Reads the node's current start and end frames and names the range by the fixture's frame
	// numbers. Both ends are compared, so die (25 to 28) is told apart from walk (20 to 30) even
	// though it lies inside it. A pair that matches none reads as other.
	const s32 first = node->getStartFrame();
	const s32 last = node->getEndFrame();
	if (first == 12 && last == 18)
		return "stand";
	if (first == 20 && last == 30)
		return "walk";
	if (first == 0 && last == 10)
		return "attack";
	if (first == 25 && last == 28)
		return "die";
	if (first == 0 && last == 0)
		return "none";
	return "other";
}

// The state value indexes the array directly, so the names must stay in the order idle, moving,
// attacking, dead, and the four states must be numbered 0 to 3 in that order.
const char* stateName(CVeskAnimatorGameAI::EState state)
{
	const char* const names[] = { "idle", "moving", "attacking", "dead" };
	return names[state];
}

// Ties each of the four states to a named animation, so a character can play a mesh range that the
// tests then read back through playing().
void nameAnimations(CVeskAnimatorGameAI* ai)
{
	ai->setAnimationName(CVeskAnimatorGameAI::ES_IDLE, "jump");
	ai->setAnimationName(CVeskAnimatorGameAI::ES_MOVING, "run");
	ai->setAnimationName(CVeskAnimatorGameAI::ES_ATTACKING, "walk");
	ai->setAnimationName(CVeskAnimatorGameAI::ES_DEAD, "die");
}

} // end anonymous namespace

// Adds to the level fixture a player camera, and a way to run one frame and read the character's
// state and animation together.
class GameAI : public hxtest::GameAILevel
{
protected:
	//! The player's camera, an actor of the game that only reacts to commands and damage.
	CVeskCameraSceneNode* addPlayerCamera(const core::vector3df& position)
	{
		// The constructor gives the camera to the root node as its parent, which keeps it alive,
		// so the creator's reference is dropped at once. The returned pointer stays valid while
		// the node is in the scene.
		CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, -1, position);
		camera->drop();
		// The camera gets its own game character in player mode, so enemies have a character to
		// find and attack.
		addAI(camera, [](CVeskAnimatorGameAI* ai) { ai->setMode(CVeskAnimatorGameAI::EM_PLAYER); });
		SceneManager->setActiveCamera(camera);
		return camera;
	}
	// Runs exactly one frame at the absolute time given, then joins the state word and the range
	// word, for example idle stand, so that one expectation checks both.
	std::string stateAfterFrameAt(u32 timeMs, CVeskAnimatorGameAI* ai, scene::IAnimatedMeshSceneNode* node)
	{
		frameAt(timeMs);
		return std::string(stateName(ai->getState())) + " " + playing(node);
	}
};

TEST_F(GameAI, AnEnemyWalksToTheHiddenCameraAndAttacksItOnceInSight)
{
	scene::IAnimatedMeshSceneNode* enemy = addCharacter(core::vector3df(0, 0, 0));
	int activations = 0, attacks = 0;
	CVeskAnimatorGameAI* ai = addAI(enemy, [&](CVeskAnimatorGameAI* ai) {
		ai->setMode(CVeskAnimatorGameAI::EM_STAND_STILL);
		nameAnimations(ai);
		setActions(ai, CVeskAnimatorGameAI::EAL_ACTIVATE, activations);
		setActions(ai, CVeskAnimatorGameAI::EAL_ATTACK, attacks);
	});
	// The wall runs from z 70 to 80 and is a thousand units wide and high. It stands between the
	// enemy at the origin and every camera position used below.
	CVeskMeshSceneNode* wall = addBox(core::vector3df(-500, -500, 70), core::vector3df(500, 500, 80));
	ai->setWorldSelector(World);
	CVeskCameraSceneNode* camera = addPlayerCamera(core::vector3df(0, 0, 250));

	// At distance 250 the enemy is not activated, so it keeps a range other than the fixture's
	// named ones.
	EXPECT_EQ(stateAfterFrameAt(1000, ai, enemy), "idle other") << "outside the activation radius";
	// Updating here makes the absolute position current before the frame, because setPosition
	// alone leaves it at the old place until the scene updates it.
	camera->setPosition(core::vector3df(0, 0, 150));
	camera->updateAbsolutePosition();
	EXPECT_EQ(stateAfterFrameAt(2500, ai, enemy), "moving walk") << "found, but behind the wall";
	EXPECT_EQ(activations, 1);
	// 50 units per second, 25 per (capped) half-second frame: six frames to cover 150.
	for (u32 frame = 1; frame <= 6; ++frame)
		EXPECT_EQ(stateAfterFrameAt(2500 + frame * 500, ai, enemy), "moving walk") << frame;
	// Six frames of 25 units each end exactly at the camera's z of 150.
	EXPECT_NEAR(enemy->getAbsolutePosition().Z, 150.f, 0.01f);
	// This frame comes 1000 ms after the last one. On arrival the enemy stops and plays its stand
	// range.
	EXPECT_EQ(stateAfterFrameAt(6000, ai, enemy), "idle stand") << "arrived";

	wall->remove();
	// With the wall gone the enemy attacks at once. The attack runs 1000 ms and fires its actions
	// only once more than half of it has passed.
	EXPECT_EQ(stateAfterFrameAt(7500, ai, enemy), "attacking attack") << "in sight";
	EXPECT_EQ(stateAfterFrameAt(8000, ai, enemy), "attacking attack");
	EXPECT_EQ(attacks, 0) << "half of the 1000 ms attack has not passed yet";
	EXPECT_EQ(stateAfterFrameAt(8500, ai, enemy), "attacking attack");
	// At 8500 ms the attack has run 1000 ms of frames, over half, so the attack actions have fired
	// exactly once.
	EXPECT_EQ(attacks, 1);
	EXPECT_EQ(stateAfterFrameAt(9000, ai, enemy), "idle attack") << "the attack is over; its animation stays";

	camera->setPosition(core::vector3df(0, 0, 400));
	camera->updateAbsolutePosition();
	EXPECT_EQ(stateAfterFrameAt(10500, ai, enemy), "idle attack") << "out of reach again";
	EXPECT_EQ(activations, 1) << "activation happens once";
	EXPECT_EQ(attacks, 1);
}

TEST_F(GameAI, HealthReachingZeroDiesOnceAndADeadActorIgnoresHits)
{
	scene::IAnimatedMeshSceneNode* enemy = addCharacter(core::vector3df(0, 0, 0));
	int hits = 0, deaths = 0;
	CVeskAnimatorGameAI* ai = addAI(enemy, [&](CVeskAnimatorGameAI* ai) {
		ai->setHealth(10);
		nameAnimations(ai);
		setActions(ai, CVeskAnimatorGameAI::EAL_HIT, hits);
		setActions(ai, CVeskAnimatorGameAI::EAL_DIE, deaths);
	});
	frameAt(1000);

	// Health starts at 10, so a hit of 4 leaves 6 and fires the hit actions. The following hit of
	// 20 would go below zero, so health stops at 0, and the die actions run instead of the hit
	// actions.
	ai->takeDamage(4, enemy);
	EXPECT_EQ(ai->getHealth(), 6);
	EXPECT_EQ(hits, 1);
	ai->takeDamage(20, enemy);
	EXPECT_EQ(ai->getHealth(), 0);
	EXPECT_FALSE(ai->isAlive());
	EXPECT_EQ(ai->getState(), CVeskAnimatorGameAI::ES_DEAD);
	EXPECT_EQ(playing(enemy), "die");
	// The die range plays once and is not looped.
	EXPECT_EQ(enemy->getLoopMode(), false);
	// Damage after death and ten more frames change no counter and no state.
	ai->takeDamage(5, enemy);
	frames(10, 500);
	EXPECT_EQ(hits, 1);
	EXPECT_EQ(deaths, 1);
	EXPECT_EQ(ai->getState(), CVeskAnimatorGameAI::ES_DEAD) << "the dead make no decisions";
}

TEST_F(GameAI, DamageOfAnySizeLeavesAHealthTheCharacterCanHold)
{
	struct SCase
	{
		s32 Health;
		s32 Damage;
		s32 HealthAfter;
		int Hits;
		int Deaths;
		bool Refused;
	};
	// The smallest s32 is written as -largest - 1 because the literal 2147483648 does not fit an
	// int.
	const s32 largest = 0x7FFFFFFF, smallest = -largest - 1;
	// Negative damage heals. 100 minus the smallest value would be 100 + 2147483648, and largest
	// minus -1 is largest + 1; both pass the largest health, so both are refused and logged. 100
	// minus -50 heals to 150 and counts as a hit. Damage of largest on health 1 or on -5 ends at 0
	// with one death and no hit, and -5 - 2147483647 does not wrap round.
	const SCase cases[] = {
		{ 100, smallest, 100, 0, 0, true },
		{ largest, -1, largest, 0, 0, true },
		{ 100, -50, 150, 1, 0, false },
		{ 1, largest, 0, 0, 1, false },
		{ -5, largest, 0, 0, 1, false },
	};
	hxtest::CLogLines log;
	// The stack-held receiver collects engine log lines. The level lets warnings reach it, and the
	// receiver is unset after the loop.
	Device->setEventReceiver(&log);
	Device->getLogger()->setLogLevel(ELL_WARNING);
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.Health) + " - " + std::to_string(c.Damage));
		log.Lines.clear();
		scene::IAnimatedMeshSceneNode* enemy = addCharacter(core::vector3df(0, 0, 0));
		int hits = 0, deaths = 0;
		CVeskAnimatorGameAI* ai = addAI(enemy, [&](CVeskAnimatorGameAI* ai) {
			ai->setHealth(c.Health);
			setActions(ai, CVeskAnimatorGameAI::EAL_HIT, hits);
			setActions(ai, CVeskAnimatorGameAI::EAL_DIE, deaths);
		});
		frameAt(1000);
		ai->takeDamage(c.Damage, enemy);
		EXPECT_EQ(ai->getHealth(), c.HealthAfter);
		EXPECT_EQ(hits, c.Hits);
		EXPECT_EQ(deaths, c.Deaths);
		EXPECT_EQ(log.contains("A game character ignores damage that would heal it past the largest health"), c.Refused);
		// Each case builds its own character and removes it, so earlier characters take no part in
		// later cases.
		enemy->remove();
	}
	Device->setEventReceiver(0);
}

TEST_F(GameAI, ADieActionMayDeleteItsOwnNode)
{
	scene::IAnimatedMeshSceneNode* enemy = addCharacter(core::vector3df(0, 0, 0));
	CVeskAnimatorGameAI* ai = addAI(enemy, [&](CVeskAnimatorGameAI* ai) {
		ai->setHealth(1);
		// UseCurrentNode makes the deletion target the node whose AI runs the list, which is the
		// enemy itself.
		CHXActionDeleteSceneNode* deletion = new CHXActionDeleteSceneNode();
		deletion->Target.UseCurrentNode = true;
		// The list keeps its own reference to the action, and the AI keeps one to the list, so
		// both creator references are dropped here.
		CHXActionHandler* list = hxtest::listOf(deletion);
		deletion->drop();
		ai->setActions(CVeskAnimatorGameAI::EAL_DIE, list);
		list->drop();
	});
	frameAt(1000);
	ai->takeDamage(1, enemy);
	frames(3);
	// The enemy was the root's only child, so a count of zero shows that its own die action
	// removed it.
	EXPECT_EQ(SceneManager->getRootSceneNode()->getChildren().size(), 0u) << "deleted after the frame";
}

TEST_F(GameAI, WhoAttacksWhom)
{
	struct SCase
	{
		const char* firstTags;
		const char* firstAttacks;
		const char* secondTags;
		const char* secondAttacks;
		bool firstAttacking;
		bool secondAttacking;
	};
	// anyactor in the attack list matches every character, and an empty list matches none. orc
	// attacking elf finds a character tagged wood elf, so a tag matches as one word among several.
	// Elf with a capital does not match, so matching keeps letter case.
	const SCase cases[] = {
		{ "anyactor", "anyactor", "anyactor", "anyactor", true, true },
		{ "anyactor", "", "anyactor", "anyactor", false, true },
		{ "orc", "elf", "wood elf", "orc", true, true },
		{ "orc", "Elf", "wood elf", "", false, false },
	};
	for (const SCase& sample : cases)
	{
		// The two nodes stand 100 units apart and both stand still, so only the tag rules decide
		// whether each attacks.
		scene::ISceneNode* first = SceneManager->addEmptySceneNode();
		scene::ISceneNode* second = SceneManager->addEmptySceneNode();
		second->setPosition(core::vector3df(100, 0, 0));
		// A factory of set-up callbacks. Each returned lambda captures the two pointers, which
		// point at string literals that outlive the test.
		auto configure = [](const char* tags, const char* attacks) {
			return [tags, attacks](CVeskAnimatorGameAI* ai) {
				ai->setMode(CVeskAnimatorGameAI::EM_STAND_STILL);
				ai->setTags(tags);
				ai->setAttacksActorsWithTags(attacks);
			};
		};
		CVeskAnimatorGameAI* firstAI = addAI(first, configure(sample.firstTags, sample.firstAttacks));
		CVeskAnimatorGameAI* secondAI = addAI(second, configure(sample.secondTags, sample.secondAttacks));
		frames(3, 100);
		EXPECT_EQ(firstAI->getState() == CVeskAnimatorGameAI::ES_ATTACKING, sample.firstAttacking) << sample.firstAttacks;
		EXPECT_EQ(secondAI->getState() == CVeskAnimatorGameAI::ES_ATTACKING, sample.secondAttacking) << sample.secondAttacks;
		first->remove();
		second->remove();
	}
}

TEST_F(GameAI, AnAttackWithoutAnimationLastsHalfASecondAndFiresOnceAfterAQuarter)
{
	scene::ISceneNode* enemy = SceneManager->addEmptySceneNode();
	int attacks = 0;
	// The node has no mesh, so the attack uses the default timing: 500 ms, with its actions firing
	// once more than 250 ms have passed.
	CVeskAnimatorGameAI* ai = addAI(enemy, [&](CVeskAnimatorGameAI* ai) {
		ai->setMode(CVeskAnimatorGameAI::EM_STAND_STILL);
		setActions(ai, CVeskAnimatorGameAI::EAL_ATTACK, attacks, [](scene::ISceneNode* node) {
			core::line3df line;
			EXPECT_TRUE(findGameAI(node)->getShootLine(line)) << "the line is there while the attack runs";
		});
	});
	// A camera 50 units away gives the standing enemy a target in reach at the first frame.
	addPlayerCamera(core::vector3df(0, 0, 50));
	frameAt(1000);
	ASSERT_EQ(ai->getState(), CVeskAnimatorGameAI::ES_ATTACKING);
	for (u32 elapsed = 50; elapsed <= 250; elapsed += 50)
		frameAt(1000 + elapsed);
	EXPECT_EQ(attacks, 0) << "250 ms are not more than half";
	// At 300 ms the attack is past half, so the actions fire, and only once.
	frameAt(1300);
	EXPECT_EQ(attacks, 1);
	// At exactly 500 ms the attack still runs. It ends only when a later frame comes, here at 550
	// ms.
	frameAt(1500);
	EXPECT_EQ(ai->getState(), CVeskAnimatorGameAI::ES_ATTACKING);
	frameAt(1550);
	EXPECT_EQ(ai->getState(), CVeskAnimatorGameAI::ES_IDLE);
	EXPECT_EQ(attacks, 1);
	core::line3df line;
	EXPECT_FALSE(ai->getShootLine(line)) << "only while the attack actions run";
}

TEST_F(GameAI, HiddenNodesAndEverythingBelowThemAreNeverTargets)
{
	// The looker is at the origin. nearInGroup is 10 away but lies below group, and far is 100
	// away on its own; each carries a game AI so it can be a target.
	scene::ISceneNode* enemy = SceneManager->addEmptySceneNode();
	CVeskAnimatorGameAI* ai = addAI(enemy);
	scene::ISceneNode* group = SceneManager->addEmptySceneNode();
	scene::ISceneNode* nearInGroup = SceneManager->addEmptySceneNode(group);
	nearInGroup->setPosition(core::vector3df(10, 0, 0));
	addAI(nearInGroup);
	scene::ISceneNode* far = SceneManager->addEmptySceneNode();
	far->setPosition(core::vector3df(100, 0, 0));
	addAI(far);
	frameAt(1000);

	struct SCase
	{
		bool groupVisible;
		bool farVisible;
		scene::ISceneNode* expected;
	};
	// With everything visible the nearer node wins. Hiding group also hides its child, so far is
	// chosen. Hiding both leaves no target, a null result.
	const SCase cases[] = { { true, true, nearInGroup }, { false, true, far }, { false, false, 0 } };
	u32 now = 10000;
	for (const SCase& sample : cases)
	{
		group->setVisible(sample.groupVisible);
		far->setVisible(sample.farVisible);
		now += 2000;
		EXPECT_EQ(ai->findTarget(now, enemy->getAbsolutePosition()), sample.expected) << sample.groupVisible << sample.farVisible;
	}
}

TEST_F(GameAI, AWalkerHeldUpStopsAfterFourShortProgresses)
{
	// Runs the same walk twice: once pulled back to the origin after every frame, once left free.
	for (const bool heldUp : { true, false })
	{
		scene::IAnimatedMeshSceneNode* walker = addCharacter(core::vector3df(0, 0, 0));
		CVeskAnimatorGameAI* ai = addAI(walker, [](CVeskAnimatorGameAI* ai) {
			ai->setMode(CVeskAnimatorGameAI::EM_PLAYER);
			nameAnimations(ai);
		});
		frameAt(Now + 100);
		// A target 1000 units away is far enough that the free walker is still moving after all
		// five frames checked.
		ai->commandMoveTo(core::vector3df(0, 0, 1000));
		std::vector<std::string> states;
		for (int frame = 0; frame < 5; ++frame)
		{
			frameAt(Now + 100);
			if (heldUp)
			{
				// Resetting the position after each frame leaves the walker no progress. The
				// expectations show four frames of moving, then idle with the stand range.
				walker->setPosition(core::vector3df(0, 0, 0));
				walker->updateAbsolutePosition();
			}
			states.push_back(stateName(ai->getState()));
		}
		const std::vector<std::string> expected = heldUp
			? std::vector<std::string>{ "moving", "moving", "moving", "moving", "idle" }
			: std::vector<std::string>(5, "moving");
		EXPECT_EQ(states, expected) << heldUp;
		if (heldUp)
			EXPECT_EQ(playing(walker), "stand");
		walker->remove();
	}
}

TEST_F(GameAI, ScriptCommandsWorkForThePlayersCharacterToo)
{
	scene::IAnimatedMeshSceneNode* walker = addCharacter(core::vector3df(0, 0, 0));
	CVeskAnimatorGameAI* ai = addAI(walker, [](CVeskAnimatorGameAI* ai) {
		ai->setMode(CVeskAnimatorGameAI::EM_PLAYER);
		nameAnimations(ai);
	});
	scene::ISceneNode* enemy = SceneManager->addEmptySceneNode();
	enemy->setPosition(core::vector3df(0, 0, 500));
	// Updating now makes the attack target read (0, 0, 500) before any frame has run.
	enemy->updateAbsolutePosition();
	frameAt(1000);
	// Commands take effect in the call itself: the state and the walk range change without waiting
	// for a frame.
	ai->commandMoveTo(core::vector3df(300, 0, 0));
	EXPECT_EQ(std::string(stateName(ai->getState())) + " " + playing(walker), "moving walk");
	frameAt(1100);
	EXPECT_GT(walker->getAbsolutePosition().X, 0.f);
	// Cancelling returns straight to idle and the stand range.
	ai->cancelCommand();
	EXPECT_EQ(std::string(stateName(ai->getState())) + " " + playing(walker), "idle stand");
	ai->commandAttack(enemy);
	EXPECT_EQ(std::string(stateName(ai->getState())) + " " + playing(walker), "attacking attack");
	EXPECT_TRUE(ai->getTargetPosition().equals(core::vector3df(0, 0, 500)));
}

TEST_F(GameAI, AWalkerTurnsToFaceWhereItGoes)
{
	scene::ISceneNode* walker = SceneManager->addEmptySceneNode();
	CVeskAnimatorGameAI* ai = addAI(walker, [](CVeskAnimatorGameAI* ai) { ai->setMode(CVeskAnimatorGameAI::EM_PLAYER); });
	frameAt(1000);
	// The target lies along +X, a yaw of 90 degrees. The turn takes 500 ms, so 250 ms in gives 45
	// degrees and 600 ms gives the full 90.
	ai->commandMoveTo(core::vector3df(100, 0, 0));
	frameAt(1250);
	EXPECT_NEAR(walker->getRotation().Y, 45.f, 0.5f) << "half of the 500 ms turn";
	frameAt(1600);
	EXPECT_NEAR(walker->getRotation().Y, 90.f, 0.5f);
}

TEST_F(GameAI, SightIgnoresTheGeometryOfTheLookerAndOfTheTarget)
{
	// Neither the looker's own box nor a target that is itself a box blocks the line between them.
	// Only the thin wall from z 50 to 52, added later, does, and it blocks both targets.
	CVeskMeshSceneNode* tower = addBox(core::vector3df(-10, 0, -10), core::vector3df(10, 20, 10));
	CVeskAnimatorGameAI* ai = addAI(tower);
	ai->setWorldSelector(World);
	scene::ISceneNode* target = SceneManager->addEmptySceneNode();
	target->setPosition(core::vector3df(0, 10, 100));
	target->updateAbsolutePosition();
	EXPECT_TRUE(ai->hasLineOfSight(target, tower));
	CVeskMeshSceneNode* wallTarget = addBox(core::vector3df(-5, 0, 150), core::vector3df(5, 20, 160));
	EXPECT_TRUE(ai->hasLineOfSight(wallTarget, tower)) << "a target that is world geometry is seen by its surface";
	addBox(core::vector3df(-50, 0, 50), core::vector3df(50, 50, 52));
	EXPECT_FALSE(ai->hasLineOfSight(target, tower));
	EXPECT_FALSE(ai->hasLineOfSight(wallTarget, tower));
}

TEST_F(GameAI, ThePlayerHandsItsWorldToEveryCharacter)
{
	CVeskAnimatorGameAI* ai = addAI(SceneManager->addEmptySceneNode());
	// Walks the scene from the root and gives the World selector to the game character found below
	// it.
	handWorldSelectorToBehaviours(SceneManager->getRootSceneNode(), World);
	EXPECT_EQ(ai->getWorldSelector(), World);
}

TEST_F(GameAI, AClonePatrolsAroundItsOwnHomeWithTheHealthLeft)
{
	scene::ISceneNode* original = SceneManager->addEmptySceneNode();
	int deaths = 0;
	CVeskAnimatorGameAI* ai = addAI(original, [&](CVeskAnimatorGameAI* ai) {
		// Patrols within 20 units and attacks no one, so its state comes from patrolling alone.
		ai->setPatrolRadius(20);
		ai->setAttacksActorsWithTags("");
		setActions(ai, CVeskAnimatorGameAI::EAL_DIE, deaths);
	});
	frameAt(1000);
	// 30 damage leaves the 70 that the clone must carry over.
	ai->takeDamage(30, original);
	scene::ISceneNode* copy = SceneManager->addEmptySceneNode();
	copy->setPosition(core::vector3df(500, 0, 500));
	copy->updateAbsolutePosition();
	// createClone returns the base animator type. The copy is attached to the node and the
	// creation reference dropped, leaving the node as owner.
	CVeskAnimatorGameAI* copied = static_cast<CVeskAnimatorGameAI*>(ai->createClone(copy));
	copy->addAnimator(copied);
	copied->drop();
	// The copy is moved after cloning, then restart makes its current place, (-500, 0, -500), its
	// home. The patrol target must lie near it, not near the clone's first place or the
	// original's.
	copy->setPosition(core::vector3df(-500, 0, -500));
	copy->updateAbsolutePosition();
	EXPECT_EQ(copied->getHealth(), 70);
	copied->restart();
	frameAt(2000);
	ASSERT_EQ(copied->getState(), CVeskAnimatorGameAI::ES_MOVING);
	EXPECT_LE((copied->getTargetPosition() - core::vector3df(-500, 0, -500)).getLength(), 15.f)
		<< "a restarted character takes its place as home";
	// 100 damage kills the copy with its 70 health. The die counter, shared through the copied
	// list, reaches 1 while the original lives.
	copied->takeDamage(100, copy);
	EXPECT_EQ(deaths, 1) << "the copy runs its own copy of the list";
}

TEST_F(GameAI, EditorPropertiesGoOutAndComeBack)
{
	CVeskAnimatorGameAI* ai = new CVeskAnimatorGameAI(SceneManager);
	ai->setHealth(42);
	ai->setAttacksActorsWithTags("orc");
	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes(Device->getVideoDriver());
	ai->serializeAttributes(attributes);
	// These are the defaults as the editor sees them: the mode by its display name, and a patrol
	// radius of 150.
	EXPECT_STREQ(attributes->getAttributeAsString("Mode").c_str(), "Randomly Patrol");
	EXPECT_FLOAT_EQ(attributes->getAttributeAsFloat("PatrolRadius"), 150.f);
	attributes->setAttribute("Mode", "Stand Still");
	// Surrounding spaces, tabs and line ends are trimmed on reading. Health comes back unchanged
	// from what was serialized.
	attributes->setAttribute("AttacksActorsWithTags", " \telf\r\n");
	attributes->setAttribute("PatrolRadius", 20.f);
	CVeskAnimatorGameAI* read = new CVeskAnimatorGameAI(SceneManager);
	read->deserializeAttributes(attributes);
	EXPECT_EQ(read->getMode(), CVeskAnimatorGameAI::EM_STAND_STILL);
	EXPECT_EQ(read->getHealth(), 42);
	EXPECT_EQ(read->getAttacksActorsWithTags(), "elf") << "trimmed";
	EXPECT_FLOAT_EQ(read->getPatrolRadius(), 20.f);

	// A path node with id 9 is named route. The editor attribute holds the path's name, reading
	// looks the name up and stores the id, and an empty name reads as -1.
	CVeskPathSceneNode* path = new CVeskPathSceneNode(SceneManager->getRootSceneNode(), SceneManager, 9);
	path->setName("route");
	path->drop();
	attributes->clear();
	ai->setMode(CVeskAnimatorGameAI::EM_WALK_PATH);
	ai->setPathNodeId(9);
	ai->serializeAttributes(attributes);
	EXPECT_STREQ(attributes->getAttributeAsString("PathToFollow").c_str(), "route");
	read->deserializeAttributes(attributes);
	EXPECT_EQ(read->getPathNodeId(), 9);
	attributes->setAttribute("PathToFollow", "");
	read->deserializeAttributes(attributes);
	EXPECT_EQ(read->getPathNodeId(), -1);
	attributes->drop();
	read->drop();
	ai->drop();
}

TEST_F(GameAI, ThePayloadIsWrittenBackByteForByte)
{
	CVeskAnimatorGameAI* ai = new CVeskAnimatorGameAI(SceneManager);
	ai->setMode(CVeskAnimatorGameAI::EM_WALK_PATH);
	ai->setPathNodeId(12);
	ai->setTags("orc");
	nameAnimations(ai);
	CHXActionShoot* shot = new CHXActionShoot();
	shot->ShootFromNodeId = 4;
	shot->ShootPositionDisplacement = core::vector3df(1, 2, 3);
	// Once listed, the delete action is kept by the impact list, so its creation reference is
	// dropped through the list. The shot then holds the impact list, and the attack list holds the
	// shot.
	CHXActionHandler* impact = hxtest::listOf(new CHXActionDeleteSceneNode());
	impact->getAction(0)->drop();
	shot->setImpactActions(impact);
	impact->drop();
	CHXActionHandler* attack = hxtest::listOf(shot);
	shot->drop();
	ai->setActions(CVeskAnimatorGameAI::EAL_ATTACK, attack);
	attack->drop();
	// The whole payload is written, nested shoot and impact actions included. Reading must use
	// every byte, and writing the result again must give the same bytes.
	const std::vector<u8> written = hxtest::writtenBytes([&](CVeskSerializer* w) { ai->writeBinary(w); });
	ai->drop();

	CVeskAnimatorGameAI* read = new CVeskAnimatorGameAI(SceneManager);
	io::IReadFile* file = hxtest::createReadFileFromBytes(written);
	CVeskDeserializer* reader = new CVeskDeserializer(file, Device);
	file->drop();
	read->readBinary(reader);
	EXPECT_TRUE(reader->isAtEnd());
	reader->drop();
	EXPECT_EQ(read->getPathNodeId(), 12);
	EXPECT_EQ(read->getAnimationName(CVeskAnimatorGameAI::ES_DEAD), "die");
	CHXActionShoot* readShot = dynamic_cast<CHXActionShoot*>(read->getActionOfType(EHAT_SHOOT));
	ASSERT_NE(readShot, nullptr);
	EXPECT_EQ(readShot->ShootFromNodeId, 4);
	EXPECT_EQ(readShot->getImpactActions()->getActionCount(), 1);
	EXPECT_EQ(hxtest::writtenBytes([&](CVeskSerializer* w) { read->writeBinary(w); }), written);
	read->drop();
}

TEST_F(GameAI, WithoutAStoredWaitAPatrolWaitsAsLongAsALegAcrossItsSquare)
{
	struct SCase
	{
		f32 speed;
		f32 radius;
		s32 waitMs;
	};
	// A patrol waits radius divided by speed: 150 / 50 = 3 s, or 3000 ms. A speed of 0, or 1e30 /
	// 1e-30, which overflows a float, both give 10000 ms.
	const SCase cases[] = { { 50.f, 150.f, 3000 }, { 0.f, 150.f, 10000 }, { 1e-30f, 1e30f, 10000 } };
	for (const SCase& sample : cases)
	{
		// The payload is built field by field with no stored wait time, so the reader has to
		// derive one. isAtEnd confirms that the reader takes exactly these fields.
		const std::vector<u8> bytes = hxtest::writtenBytes([&](CVeskSerializer* w) {
			w->writeInt(CVeskAnimatorGameAI::EM_PATROL);
			w->writeFloat(sample.speed);
			w->writeFloat(200.f);
			w->writeBool(false);
			w->writeInt(100);
			w->writeString("anyactor");
			w->writeString("anyactor");
			w->writeFloat(sample.radius);
			w->writeInt(500);
			w->writeVector(core::vector3df(0, 0, 0));
			for (int i = 0; i < 4; ++i)
				w->writeString("");
			w->writeInt(0);
			for (int i = 0; i < 4; ++i)
				w->writeInt(0);
		});
		CVeskAnimatorGameAI* ai = new CVeskAnimatorGameAI(SceneManager);
		io::IReadFile* file = hxtest::createReadFileFromBytes(bytes);
		CVeskDeserializer* reader = new CVeskDeserializer(file, Device);
		file->drop();
		ai->readBinary(reader);
		EXPECT_TRUE(reader->isAtEnd());
		reader->drop();
		EXPECT_EQ(ai->getPatrolWaitTimeMs(), sample.waitMs) << sample.speed;
		ai->drop();
	}
}
