#include "demoScenes.h"
#include "demoSounds.h"

#include "document/CVeskDocument.h"
#include "scene/CVesk3DScene.h"
#include "sound/CVesk3DSoundSceneNode.h"

using namespace irr;

namespace
{

CVesk3DSoundSceneNode* addLoopingSound(scene::ISceneManager* sceneManager, s32 id, const char* fileName,
	const core::vector3df& position)
{
	// The sound engine is the player's: the node written here only carries its settings.
	CVesk3DSoundSceneNode* node =
		new CVesk3DSoundSceneNode(sceneManager->getRootSceneNode(), sceneManager, id, 0, position);
	node->setName(fileName);
	node->FileName = fileName;
	node->PlayMode = CVesk3DSoundSceneNode::EPM_LOOPING;
	node->drop();
	return node;
}

} // end anonymous namespace

void addCourtyardSounds(CVeskDocument* document, CVesk3DScene* scene, const core::vector3df& lamp)
{
	scene::ISceneManager* sceneManager = scene->getSceneManager();
	embedSound(document, "#lamp-hum.wav", createHummingChordWave());
	embedSound(document, "#courtyard-wind.wav", createWindWave());

	// Loud beside the lamp, fading over some forty metres.
	CVesk3DSoundSceneNode* hum = addLoopingSound(sceneManager, 80, "#lamp-hum.wav", lamp);
	hum->Radius = 6.f;
	hum->MaxDistance = 40.f;
	CVesk3DSoundSceneNode* wind = addLoopingSound(sceneManager, 81, "#courtyard-wind.wav", core::vector3df(0, 0, 0));
	wind->PlayAs2D = true;
	wind->Volume = 0.35f;
}
