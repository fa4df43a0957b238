// Sound as helixpane-run records it in sound.wav: a damaged sound file among the document's
// files.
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

} // end anonymous namespace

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
