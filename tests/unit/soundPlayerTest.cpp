// Sound through the player: a published document's sound node heard through the WAV-file
// output and through ALSA's default device, the listener that follows the camera, the sound
// volume variable, and closing while the device takes no data.
#include "document/CVeskDocument.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/soundTestSupport.h"
#include "tests/support/testSupport.h"

#include "actions/IHXVariable.h"
#include "player/CPlayer.h"
#include "scene/CVesk3DScene.h"
#include "sound/CVesk3DSoundSceneNode.h"
#include "sound/createSoundDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace irr;

namespace
{

// Chooses where the played sound ends up for the first test to read back. EO_WAVE_FILE gives the
// player a WAV path through the sound output file variable. EO_ALSA_FILE_PLUGIN passes no value
// there and lets CScopedAlsaFileDevice route ALSA's default device into a raw file, which is read
// back as float samples.
enum EOutput
{
	EO_WAVE_FILE,
	EO_ALSA_FILE_PLUGIN
};

//! A published document whose hall holds one looping sound node of the embedded 1 kHz tone.
std::string publishSoundNode(const hxtest::TempFolder& folder, bool playAs2D, const core::vector3df& position)
{
	SVeskEmbeddedFile tone;
	tone.KindFlags = SVeskEmbeddedFile::KIND_SOUND;
	// The leading '#' name is shared by the node's FileName and the first test's findSource
	// lookup.
	tone.Name = "#tone.wav";
	tone.Data = hxtest::makeSineWave(44100, 16, 1, 1000.0, 2.0);
	return hxtest::publishTwoScenes(folder,
		[&](CVesk3DScene* scene) {
			scene::ISceneManager* manager = scene->getSceneManager();
			// The node gets id 5 and the given position. Only the local reference is dropped
			// afterwards, since an Irrlicht parent keeps its own reference to a child.
			CVesk3DSoundSceneNode* node = new CVesk3DSoundSceneNode(manager->getRootSceneNode(), manager, 5, 0, position);
			node->FileName = tone.Name;
			node->PlayMode = CVesk3DSoundSceneNode::EPM_LOOPING;
			// True in the first, third and fourth tests, where the position should not matter.
			// False in the listener test, so the camera and position decide each channel's level.
			node->PlayAs2D = playAs2D;
			node->Radius = 1000.0f;
			node->drop();
		},
		[&](CVeskDocument* document) { document->addEmbeddedFile(tone); });
}

//! Runs the player's frames for about half a second.
void playFor(CPlayer* player, int milliseconds)
{
	// The deadline uses steady_clock, so clock changes don't alter the run. Each pass draws one
	// frame and sleeps 10 ms, so the frame count depends on how long drawFrame takes.
	const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
	while (std::chrono::steady_clock::now() < end)
	{
		player->drawFrame();
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
}

//! The heard part of the output: from the first sample that is not silent, 0.3 s.
std::vector<s16> heardPart(const std::vector<s16>& samples)
{
	// On all-silent input first reaches samples.size(). The result is then empty, or one sample
	// for an odd size, and the callers' size checks fail.
	size_t first = 0;
	while (first < samples.size() && samples[first] == 0)
		++first;
	// From the start of that frame.
	first -= first % 2;
	// 2 * 13230 interleaved samples are 0.3 s of stereo at 44100 Hz (0.3 * 44100 = 13230 frames).
	// A shorter recording yields fewer.
	const size_t end = std::min(samples.size(), first + 2 * 13230);
	return std::vector<s16>(samples.begin() + long(first), samples.begin() + long(end));
}

} // end anonymous namespace

TEST(SoundPlayer, ASoundNodeOfThePublishedDocumentIsHeardThroughTheOutput)
{
	// Each pass builds its own folder, variable and device, and these scoped objects are destroyed
	// at the end of the pass. An ASSERT failure in the first pass ends the whole test, so the
	// second output goes unchecked.
	for (EOutput output : { EO_WAVE_FILE, EO_ALSA_FILE_PLUGIN })
	{
		hxtest::TempFolder folder;
		const std::string path = publishSoundNode(folder, true, core::vector3df(0, 0, 0));
		const std::string played = folder.file(output == EO_WAVE_FILE ? "played.wav" : "played.raw");
		hxtest::CScopedEnvironmentVariable file(ondix::SOUND_OUTPUT_FILE_VARIABLE,
			output == EO_WAVE_FILE ? played.c_str() : 0);
		hxtest::CScopedAlsaFileDevice device(folder, played);
		CPlayer* player = hxtest::startPlayer(path, false);
		ASSERT_TRUE(player->getSoundEngine()) << output;
		EXPECT_TRUE(player->getSoundEngine()->findSource("#tone.wav", false));
		playFor(player, 600);
		// The samples are read only after the drop, so the player has finished its output first.
		player->drop();
		const std::vector<s16> heard =
			heardPart(output == EO_WAVE_FILE ? hxtest::readWaveSamples(played) : hxtest::readFloatSamples(played));
		// Equality holds only if the 600 ms of play leave at least 0.3 s after the first sound.
		ASSERT_EQ(heard.size(), size_t(2 * 13230)) << output;
		for (int channel = 0; channel < 2; ++channel)
		{
			// Both channels must peak at 1000 Hz within 5 Hz, at a level of 16384 within 300.
			EXPECT_NEAR(hxtest::findPeakFrequency(heard, channel, 44100), 1000.0, 5.0) << output;
			EXPECT_NEAR(hxtest::findPeakLevel(heard, channel), 16384, 300) << output;
		}
	}
}

TEST(SoundPlayer, TheListenerFollowsTheActiveCamera)
{
	hxtest::TempFolder folder;
	// A camera at (1, 2, 3) looking towards +Z: a sound 100 units along +X is on its right, and
	// the left channel hears nothing of it.
	const std::string path = publishSoundNode(folder, false, core::vector3df(101, 2, 3));
	const std::string played = folder.file("played.wav");
	hxtest::CScopedEnvironmentVariable file(ondix::SOUND_OUTPUT_FILE_VARIABLE, played.c_str());
	CPlayer* player = hxtest::startPlayer(path, false);
	ASSERT_TRUE(player->getSoundEngine());
	scene::ICameraSceneNode* camera = player->getCurrentSceneManager()->getActiveCamera();
	ASSERT_TRUE(camera);
	// Removing the animators stops them from moving the camera during playFor. The absolute
	// position is updated before setTarget because Irrlicht's setTarget aims from the absolute
	// position.
	camera->removeAnimators();
	camera->setPosition(core::vector3df(1, 2, 3));
	camera->updateAbsolutePosition();
	// The target lies 50 units straight ahead along +Z.
	camera->setTarget(core::vector3df(1, 2, 53));
	playFor(player, 500);
	player->drop();
	const std::vector<s16> heard = heardPart(hxtest::readWaveSamples(played));
	// At least 0.1 s must be heard (4410 frames on two channels).
	ASSERT_GT(heard.size(), size_t(2 * 4410));
	// The first 2205 frames (0.05 s) are skipped. Channel 0 is left and channel 1 is right.
	const std::vector<s16> later(heard.begin() + 2 * 2205, heard.end());
	EXPECT_EQ(hxtest::findPeakLevel(later, 0), 0);
	EXPECT_NEAR(hxtest::findPeakLevel(later, 1), 16384, 300);
}

TEST(SoundPlayer, ThePlayerClosesInTimeWhenTheDeviceStopsTakingData)
{
	hxtest::TempFolder folder;
	const std::string path = publishSoundNode(folder, true, core::vector3df(0, 0, 0));
	// No output file is given, so the sound goes to the stalled ALSA device, as the driver name
	// check confirms.
	hxtest::CScopedEnvironmentVariable file(ondix::SOUND_OUTPUT_FILE_VARIABLE, 0);
	hxtest::CStalledAlsaDevice stalled(folder, std::chrono::seconds(8));
	CPlayer* player = hxtest::startPlayer(path, false);
	ASSERT_TRUE(player->getSoundEngine());
	EXPECT_STREQ(player->getSoundEngine()->getDriverName(), "ALSA");
	playFor(player, 700);
	const auto start = std::chrono::steady_clock::now();
	player->drop();
	// Closing must take under 3 s, well inside the device's 8 s stall.
	EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
}

TEST(SoundPlayer, TheSoundVolumeVariableIsTheMasterVolumeInPercentAndOutlivesASceneSwitch)
{
	hxtest::TempFolder folder;
	const std::string path = publishSoundNode(folder, true, core::vector3df(0, 0, 0));
	hxtest::CScopedEnvironmentVariable file(ondix::SOUND_OUTPUT_FILE_VARIABLE, folder.file("played.wav").c_str());
	CPlayer* player = hxtest::startPlayer(path, true);
	ondix::ISoundEngine* engine = player->getSoundEngine();
	ASSERT_TRUE(engine);
	// Each getVariable call returns a reference the caller drops. The loop below fetches a fresh
	// one for each write and each read.
	IHXVariable* volume = player->getVariable("#system.soundvolume", false);
	ASSERT_TRUE(volume);
	EXPECT_TRUE(volume->isFloat());
	EXPECT_EQ(volume->getValueAsFloat(), 100.0f);
	volume->drop();
	struct SWrite
	{
		// The text handed to strtof.
		const char* Value;
		// The master volume the engine must hold afterwards. 250 clamps to 1 and -5 to 0. NaN and
		// infinity leave the previous 0.125 in place.
		f32 Master;
	} writes[] = { { "50", 0.5f }, { "250", 1.0f }, { "-5", 0.0f }, { "12.5", 0.125f }, { "nan", 0.125f },
		{ "inf", 0.125f } };
	for (const SWrite& write : writes)
	{
		IHXVariable* changed = player->getVariable("#system.soundvolume", false);
		// strtof turns "nan" and "inf" into NaN and infinity. variableChanged makes the player
		// apply the new value to the engine.
		changed->setValueAsFloat(std::strtof(write.Value, 0));
		player->variableChanged(changed);
		changed->drop();
		EXPECT_EQ(engine->getMasterVolume(), write.Master) << write.Value;
		IHXVariable* read = player->getVariable("#system.soundvolume", false);
		// The variable is rewritten to what the engine holds, in percent, so a write of 250 reads
		// back as 100.
		EXPECT_EQ(read->getValueAsFloat(), write.Master * 100.0f) << write.Value;
		read->drop();
	}
	// The two refused writes are "nan" and "inf", one console line each.
	EXPECT_EQ(hxtest::countConsoleLines(player, L"Ignoring a sound volume that is not a number"), 2u);
	player->switchToScene("Yard");
	IHXVariable* afterSwitch = player->getVariable("#system.soundvolume", false);
	// After switching to the other scene, the last accepted volume, 12.5, is still in place.
	EXPECT_EQ(afterSwitch->getValueAsFloat(), 12.5f);
	afterSwitch->drop();
	player->drop();
}
