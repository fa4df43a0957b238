// Sound nodes and sound actions over a mixing engine whose output the test takes: levels by
// distance, the three play modes, files that cannot be played, nodes deleted while their
// sound plays, and stopping the sounds of one file.
#include "tests/support/actionTestSupport.h"
#include "tests/support/soundTestSupport.h"
#include "tests/support/testSupport.h"

#include "actions/CHXActionHandler.h"
#include "actions/veskActionKinds.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "player/CEdrixServices.h"
#include "document/veskSceneManagers.h"
#include "render/veskSceneManager.h"
#include "sound/CHXActionPlaySound.h"
#include "sound/CHXActionStopSound.h"
#include "sound/CHXActionStopSpecificSound.h"
#include "sound/CVesk3DSoundSceneNode.h"
#include "sound/veskSoundKinds.h"

#include <gtest/gtest.h>

using namespace irr;
using namespace ondix;

namespace
{

// Builds a scene of sound nodes and sound actions over a mixing engine whose output the test mixes
// and reads itself. The fixture wires a null device, the engine with a log receiver, services and
// a scene manager. It then loads a one-second "level.wav" and a 100 ms "blip.wav", both a constant
// 16,000. frame() advances time in the player's order: the nodes animate, the engine updates, and
// then 10 ms (441 frames) are mixed. Tests call it for every 10 ms of scene time.
const s16 LEVEL = 16000;
const s32 RATE = 44100;

class SoundNodes : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		Engine = hxtest::createMixingEngine(RATE);
		Log = new hxtest::CSoundLogLines;
		Engine->setLogReceiver(Log);
		Services = new CEdrixServices(Device);
		Services->setSoundEngine(Engine);
		registerSoundActionKinds();
		SceneManager = createVeskSceneManager(Device);
		addSound("level.wav", std::vector<s16>(RATE, LEVEL));
		addSound("blip.wav", std::vector<s16>(RATE / 10, LEVEL));
		Engine->setListener(core::vector3df(0, 0, 0), core::vector3df(1, 0, 0));
	}
	void TearDown() override
	{
		SceneManager->drop();
		forgetRegisteredActionKinds();
		Services->drop();
		Engine->drop();
		Log->drop();
		Device->drop();
	}

	void addSound(const char* name, const std::vector<s16>& samples)
	{
		const std::vector<u8> file = hxtest::makeWave(RATE, 1, samples);
		ASSERT_TRUE(Engine->createSourceFromMemory(file.data(), s32(file.size()), name));
	}

	CVesk3DSoundSceneNode* addNode(const char* fileName, s32 playMode, bool playAs2D,
		const core::vector3df& position = core::vector3df(0, 0, 0))
	{
		CVesk3DSoundSceneNode* node =
			new CVesk3DSoundSceneNode(SceneManager->getRootSceneNode(), SceneManager, -1, Engine, position);
		// The node was made with the scene root as its parent, so this drop leaves the parent's
		// reference, and the node lives until it is removed.
		node->drop();
		node->FileName = fileName;
		node->PlayMode = playMode;
		node->PlayAs2D = playAs2D;
		node->updateAbsolutePosition();
		return node;
	}

	//! One frame at timeMs: the nodes animate, the engine updates, and 10 ms are mixed.
	std::vector<s16> frame(u32 timeMs)
	{
		SceneManager->getRootSceneNode()->OnAnimate(timeMs);
		Engine->update();
		return hxtest::mixFrames(Engine, RATE / 100);
	}

	IrrlichtDevice* Device;
	COndixSoftwareSoundEngine* Engine;
	hxtest::CSoundLogLines* Log;
	CEdrixServices* Services;
	scene::ISceneManager* SceneManager;
};

bool sounds(const std::vector<s16>& mixed)
{
	return hxtest::findPeakLevel(mixed, 0) > 0 || hxtest::findPeakLevel(mixed, 1) > 0;
}

} // end anonymous namespace

TEST_F(SoundNodes, AThreeDimensionalNodeSoundsFainterFartherAwayAndFallsSilentBeyondItsMaximumDistance)
{
	CVesk3DSoundSceneNode* node = addNode("level.wav", CVesk3DSoundSceneNode::EPM_LOOPING, false);
	node->Radius = 2.0f;
	node->MaxDistance = 1000.0f;
	node->Volume = 0.5f;
	// Its volume up to the radius, then radius / distance of it, nothing beyond the maximum.
	const f32 distances[] = { 1.0f, 2.0f, 2.5f, 8.0f, 16.0f, 1000.5f };
	// The radius of 2 acts as the minimum distance. At 2.5 the gain is 0.5 × 2 / 2.5 = 0.4 and at
	// 8 it is 0.5 × 2 / 8 = 0.125. At 1000.5 the node is past its maximum of 1000.
	const f64 levels[] = { 0.5, 0.5, 0.5 * 2 / 2.5, 0.5 / 4, 0.5 / 8, 0.0 };
	for (int i = 0; i < 6; ++i)
	{
		node->setPosition(core::vector3df(distances[i], 0, 0));
		// Two frames are run per position, and only the second is measured. Samples 200 and 201
		// are the left and right samples of frame 100.
		frame(u32(i * 10));
		const std::vector<s16> mixed = frame(u32(i * 10 + 5));
		EXPECT_NEAR(mixed[200], LEVEL * levels[i], 2) << "at " << distances[i];
		EXPECT_NEAR(mixed[201], LEVEL * levels[i], 2) << "at " << distances[i];
	}
	// Moving, and even falling silent beyond the maximum distance, never starts a second sound for
	// the looping node.
	EXPECT_EQ(Engine->getActiveSoundCount(), 1);
}

TEST_F(SoundNodes, APlayOnceNodePlaysOnceUntilItsFileChanges)
{
	CVesk3DSoundSceneNode* node = addNode("blip.wav", CVesk3DSoundSceneNode::EPM_PLAY_ONCE, true);
	std::vector<bool> heard;
	// There are 100 frames in one second, and the 100 ms blip must not play again in the 90 frames
	// after it.
	for (u32 time = 0; time < 1000; time += 10)
		heard.push_back(sounds(frame(time)));
	// One stretch of 100 ms, from the first frame on.
	for (size_t i = 0; i < heard.size(); ++i)
		EXPECT_EQ(heard[i], i < 10) << "frame " << i;
	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes();
	attributes->addString("SoundFileName", "level.wav");
	// Changing the file through the node's attributes makes it play once more. "level.wav" lasts 1
	// s, so 100 of the next 200 frames are heard.
	node->deserializeAttributes(attributes);
	attributes->drop();
	int framesHeard = 0;
	for (u32 time = 1000; time < 3000; time += 10)
		framesHeard += sounds(frame(time)) ? 1 : 0;
	EXPECT_EQ(framesHeard, 100);
}

TEST_F(SoundNodes, ARandomNodePlaysAtOnceAndThenAfterPausesWithinItsInterval)
{
	struct SInterval
	{
		s32 Min, Max;
	} intervals[] = { { 1000, 5000 }, { 3000, 3000 } };
	for (const SInterval& interval : intervals)
	{
		CVesk3DSoundSceneNode* node = addNode("blip.wav", CVesk3DSoundSceneNode::EPM_RANDOM, true);
		node->MinIntervalMs = interval.Min;
		node->MaxIntervalMs = interval.Max;
		std::vector<u32> starts, ends;
		ondix::ISound* last = 0;
		for (u32 time = 0; time < 60000; time += 10)
		{
			frame(time);
			ondix::ISound* current = node->getCurrentSound();
			// A start is a frame whose current sound differs from the previous frame's. An end is
			// the first frame with no sound after one that had a sound.
			if (current && current != last)
				starts.push_back(time);
			if (!current && last)
				ends.push_back(time);
			last = current;
		}
		ASSERT_GE(starts.size(), 3u);
		EXPECT_EQ(starts[0], 0u);
		for (size_t i = 1; i < starts.size(); ++i)
		{
			// The pause counts from the frame that saw the sound finished; frames come every 10 ms.
			const u32 pause = starts[i] - ends[i - 1];
			EXPECT_GE(pause, u32(interval.Min)) << interval.Min << ".." << interval.Max;
			// The upper bound allows one frame of 10 ms lateness. For the fixed interval both
			// bounds meet, so 3000 ≤ pause < 3012.
			EXPECT_LT(pause, u32(std::max(interval.Max, interval.Min + 2)) + 10) << interval.Min << ".." << interval.Max;
		}
		node->remove();
	}
}

TEST_F(SoundNodes, NodesAndActionsWhoseFileIsMissingOrDamagedLogOnceAndStaySilent)
{
	// 3,000 bytes of one repeated value, with no valid wave header.
	const std::vector<u8> damaged(3000, 0x5A);
	Engine->createSourceFromMemory(damaged.data(), s32(damaged.size()), "damaged.wav");
	const s32 modes[] = { CVesk3DSoundSceneNode::EPM_PLAY_ONCE, CVesk3DSoundSceneNode::EPM_LOOPING,
		CVesk3DSoundSceneNode::EPM_RANDOM };
	for (s32 mode : modes)
	{
		const std::string missing = hxtest::TempFolder().file("missing-" + std::to_string(mode) + ".wav");
		addNode(missing.c_str(), mode, false);
		CHXActionPlaySound* action = new CHXActionPlaySound(Engine);
		action->FileName = missing.c_str();
		// Three runs of the action, plus a node on the same missing file, must still leave just
		// one log line for that file.
		for (int i = 0; i < 3; ++i)
			action->execute(SceneManager->getRootSceneNode(), SceneManager);
		action->drop();
		addNode("damaged.wav", mode, true);
		for (u32 time = 0; time < 500; time += 10)
			EXPECT_FALSE(sounds(frame(time)));
		EXPECT_EQ(Log->count("Could not open sound file: " + missing), 1u);
	}
	// The damaged source is used by a node in each of the three modes, yet its line is logged once
	// in all.
	EXPECT_EQ(Log->count("Unknown wave header in file: damaged.wav"), 1u);
	EXPECT_EQ(Engine->getActiveSoundCount(), 0);
}

TEST_F(SoundNodes, SoundsOfNodesDeletedWhileTheyPlayEndSafely)
{
	CVesk3DSoundSceneNode* removed = addNode("level.wav", CVesk3DSoundSceneNode::EPM_LOOPING, false);
	CVesk3DSoundSceneNode* dropped = addNode("level.wav", CVesk3DSoundSceneNode::EPM_RANDOM, true);
	scene::ISceneNode* anchor = SceneManager->addEmptySceneNode(0, 7);
	anchor->setPosition(core::vector3df(3, 0, 0));
	anchor->updateAbsolutePosition();
	CHXActionPlaySound* action = new CHXActionPlaySound(Engine);
	action->FileName = "level.wav";
	action->PlayAs2D = false;
	action->MinDistance = 1000.0f;
	action->RelativeNode.NodeId = 7;
	// Frame 0 starts both nodes' sounds. The action then adds a third, placed against node 7 with
	// a minimum distance of 1000.
	frame(0);
	action->execute(anchor, SceneManager);
	EXPECT_EQ(Engine->getActiveSoundCount(), 3);
	frame(10);
	ondix::ISound* held = removed->getCurrentSound();
	// The sound is grabbed before its node goes, so it can still be queried afterwards; removing
	// the node must already have finished it.
	held->grab();
	removed->remove();
	// The nodes leave the scene in three ways: remove(), removal by the parent, and removal of the
	// node that the action's sound is placed against.
	SceneManager->getRootSceneNode()->removeChild(dropped);
	anchor->remove();
	EXPECT_TRUE(held->isFinished());
	held->drop();
	// Almost 1.5 s more of frames lets the one-second, unlooped action sound run out, with no node
	// left to start anything.
	for (u32 time = 20; time < 1500; time += 10)
		frame(time);
	// The action's sound was placed once; it ended with its file.
	EXPECT_EQ(Engine->getActiveSoundCount(), 0);
	action->drop();
}

TEST_F(SoundNodes, StopSpecificSoundStopsOnlyThatFilesSoundsAndStopSoundStopsAll)
{
	addSound("other.wav", std::vector<s16>(RATE, 1000));
	CHXActionPlaySound* play = new CHXActionPlaySound(Engine);
	play->Looped = true;
	for (const char* name : { "level.wav", "level.wav", "other.wav" })
	{
		play->FileName = name;
		play->execute(SceneManager->getRootSceneNode(), SceneManager);
	}
	play->drop();
	CHXActionStopSpecificSound* stopOne = new CHXActionStopSpecificSound(Engine);
	stopOne->FileName = "never played.wav";
	// A name that was never played stops nothing, and all three looped sounds remain.
	stopOne->execute(SceneManager->getRootSceneNode(), SceneManager);
	EXPECT_EQ(Engine->getActiveSoundCount(), 3);
	stopOne->FileName = "level.wav";
	stopOne->execute(SceneManager->getRootSceneNode(), SceneManager);
	stopOne->drop();
	EXPECT_FALSE(Engine->isPlaying("level.wav"));
	EXPECT_TRUE(Engine->isPlaying("other.wav"));
	// Sample 100 being exactly 1,000 shows that "other.wav" plays alone; any remaining "level.wav"
	// voice would add 16,000.
	EXPECT_EQ(hxtest::mixFrames(Engine, 100)[100], 1000);
	CHXActionStopSound* stopAll = new CHXActionStopSound(Engine);
	stopAll->execute(SceneManager->getRootSceneNode(), SceneManager);
	stopAll->drop();
	EXPECT_EQ(Engine->getActiveSoundCount(), 0);
}

TEST_F(SoundNodes, APlaySoundActionReadFromItsRecordPlaysRelativeToTheCurrentNode)
{
	const std::vector<u8> bytes = hxtest::actionListBytes([](CVeskSerializer* writer) {
		hxtest::writeActionChunk(writer, EHAT_PLAY_SOUND, [](CVeskSerializer* payload) {
			payload->writeInt(0);
			payload->writeFileName("level.wav");
			payload->writeFloat(1000.0f);
			payload->writeFloat(-1.0f);
			payload->writeFloat(0.5f);
			payload->writeBool(false);
			payload->writeInt(-1);
			payload->writeBool(true);
			payload->writeVector(core::vector3df(0, 10, 0));
		});
	});
	CHXActionHandler* list = hxtest::readActionList(Device, bytes);
	ASSERT_EQ(list->getActionCount(), 1);
	// The list that was read is written again byte for byte, so reading and writing agree on every
	// field.
	EXPECT_EQ(hxtest::writtenActionList(list), bytes);
	scene::ISceneNode* node = SceneManager->addEmptySceneNode();
	node->setPosition(core::vector3df(5, 0, 5));
	node->updateAbsolutePosition();
	// Heard from (5, 10, 0) looking along +X, a sound at (5, 10, 5) is on the left only.
	Engine->setListener(core::vector3df(5, 10, 0), core::vector3df(1, 0, 0));
	list->runActions(node, SceneManager);
	const std::vector<s16> mixed = hxtest::mixFrames(Engine, 100);
	// The sound is 5 along +Z from the listener, which is the case of the mixing test's first pan
	// row: a pan of 0.5, so the left side is full and the right silent. The left side holds half
	// of 16,000.
	EXPECT_EQ(mixed[100], LEVEL / 2);
	EXPECT_EQ(mixed[101], 0);
	list->drop();
}
