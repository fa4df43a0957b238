// Sound as helixpane-run records it in sound.wav: the level of a 3D sound node and the master
// volume a script sets, and a damaged sound file among the document's files.
#include "document/CVeskDocument.h"
#include "scene/CVesk3DScene.h"
#include "sound/CVesk3DSoundSceneNode.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/soundTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace irr;

namespace
{

const s16 LEVEL = 16000;

//! A published document whose hall holds one looping sound node of file, made by furnish, and
//! script as its global script.
std::string publishSoundNode(const hxtest::TempFolder& folder, const SVeskEmbeddedFile& file, const char* script,
	const std::function<void(CVesk3DSoundSceneNode*)>& furnish)
{
	return hxtest::publishTwoScenes(
		folder,
		[&](CVesk3DScene* scene) {
			scene::ISceneManager* manager = scene->getSceneManager();
			CVesk3DSoundSceneNode* node = new CVesk3DSoundSceneNode(manager->getRootSceneNode(), manager, 5, 0);
			node->FileName = file.Name;
			node->PlayMode = CVesk3DSoundSceneNode::EPM_LOOPING;
			furnish(node);
			node->drop();
		},
		[&](CVeskDocument* document) {
			document->addEmbeddedFile(file);
			document->setScriptText(script);
		});
}

SVeskEmbeddedFile soundFile(const char* name, const std::vector<u8>& bytes)
{
	SVeskEmbeddedFile file;
	file.KindFlags = SVeskEmbeddedFile::KIND_SOUND;
	file.Name = name;
	file.Data = bytes;
	return file;
}

//! Halves the sound at frame 10 and checks the volume before and after a switch to the yard.
const char* const VOLUME_SCRIPT =
	"var frames = 0;\n"
	"function expectVolume(percent) {\n"
	"  var volume = hxpGetHelixpaneVariable('#system.soundvolume');\n"
	"  if (volume !== percent) throw new Error('the sound volume is ' + volume + ', not ' + percent);\n"
	"}\n"
	"hxpRegisterOnFrameEvent(function () {\n"
	"  ++frames;\n"
	"  if (frames == 1) expectVolume(100);\n"
	"  if (frames == 10) hxpSetHelixpaneVariable('#system.soundvolume', 50);\n"
	"  if (frames == 20) { expectVolume(50); hxpSwitchToScene('Yard'); }\n"
	"  if (frames == 30) expectVolume(50);\n"
	"});\n";

} // end anonymous namespace

TEST(SoundRun, ANearSoundIsNoLouderThanItsVolumeAndTheScriptsMasterVolumeHoldsAcrossScenes)
{
	hxtest::TempFolder folder;
	// The scenes' camera stands at (1, 2, 3) and looks towards (0, 0, 50); the sound lies on that
	// line half a unit beyond its minimum distance of 10.
	const core::vector3df eye(1, 2, 3);
	const core::vector3df ahead = (core::vector3df(0, 0, 50) - eye).normalize();
	const std::string application = publishSoundNode(folder,
		soundFile("#level.wav", hxtest::makeWave(44100, 1, std::vector<s16>(88200, LEVEL))), VOLUME_SCRIPT,
		[&](CVesk3DSoundSceneNode* node) {
			node->setPosition(eye + ahead * 10.5f);
			node->Radius = 10.0f;
			node->MaxDistance = 100.0f;
			node->Volume = 0.5f;
		});
	const std::string out = folder.file("out");
	const hxtest::SHeadlessRun run = hxtest::runHeadless(folder, application, out, "--frames 36 --step-ms 20");
	ASSERT_EQ(run.Status, 0) << run.Log << run.Errors;
	const std::vector<s16> samples = hxtest::readWaveSamples(out + "/sound.wav");
	ASSERT_GE(samples.size(), size_t(2 * 36 * 882));
	// 20 ms are 882 frames: before the script halves the volume, after it, and in the yard.
	const f64 near = LEVEL * 0.5 * 10 / 10.5;
	const struct
	{
		u32 Frame;
		f64 Level;
	} moments[] = { { 5, near }, { 8, near }, { 15, near / 2 }, { 25, near / 2 }, { 34, near / 2 } };
	for (const auto& moment : moments)
		for (int channel = 0; channel < 2; ++channel)
			EXPECT_NEAR(samples[moment.Frame * 882 * 2 + channel], moment.Level, 3)
				<< "frame " << moment.Frame << ", channel " << channel;
}

TEST(SoundRun, AnOggFileClaimingARateNoSoundUsesIsRefusedAndTheRunGoesOn)
{
	hxtest::TempFolder folder;
	const std::string application = publishSoundNode(folder,
		soundFile("#claims.ogg", hxtest::makeSineOgg(22050, 1, 440.0, 0.5, 1500000000u)), "",
		[](CVesk3DSoundSceneNode* node) { node->PlayAs2D = true; });
	const std::string out = folder.file("out");
	const hxtest::SHeadlessRun run = hxtest::runHeadless(folder, application, out, "--frames 10");
	EXPECT_EQ(run.Status, 0) << run.Errors;
	EXPECT_NE(run.Log.find("Ogg file has an unsupported sample rate: 1500000000: #claims.ogg"), std::string::npos)
		<< run.Log;
	EXPECT_EQ(hxtest::findPeakLevel(hxtest::readWaveSamples(out + "/sound.wav"), 0), 0);
}
