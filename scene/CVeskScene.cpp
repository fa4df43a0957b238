/*
 * Wraps a reference-counted scene manager and ties it to the binary format. The scene's name and
 * background colour are written as one name chunk and read back from it, or read past it when
 * settings are to be skipped. The background colour lives in the manager's scene extension, so
 * without an extension it reads as 0 and a loaded colour is dropped. It also collects mesh and
 * animated mesh nodes into a new collision selector and looks up the first active camera.
 */
#include "scene/CVeskScene.h"

#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskChunkTags.h"
#include "format/veskTypeCodes.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskCameraSceneNode.h"

#include <ISceneManager.h>

using namespace irr;

CVeskScene::CVeskScene()
	: SceneManager(0)
{
}

CVeskScene::~CVeskScene()
{
	if (SceneManager)
		SceneManager->drop();
}

void CVeskScene::setSceneManager(scene::ISceneManager* sceneManager)
{
	// Grabbing before dropping keeps the manager alive when the same one is set again.
	if (sceneManager)
		sceneManager->grab();
	if (SceneManager)
		SceneManager->drop();
	SceneManager = sceneManager;
}

void CVeskScene::clear()
{
	// Only the manager's nodes are cleared; the reference to it is kept.
	if (SceneManager)
		SceneManager->clear();
}

video::SColor CVeskScene::getBackgroundColor() const
{
	const CVeskSceneManagerExtension* extension = getSceneExtension(SceneManager);
	return extension ? extension->getSettings().BackgroundColor : video::SColor(0);
}

void CVeskScene::writeBinary(CVeskSerializer* writer)
{
	writer->beginChunk(EVCT_SCENE_NAME);
	writer->writeString(Name);
	writer->writeColor(getBackgroundColor());
	writer->endChunk();
}

void CVeskScene::readBinary(CVeskDeserializer* reader, bool skipSettings)
{
	const long sceneEnd = reader->getChunkEnd();
	// Nothing is read when the stream or the scene chunk is already finished.
	if (reader->isAtEnd() || reader->getPosition() >= sceneEnd)
		return;
	const long chunkStart = reader->getPosition();
	const u16 tag = reader->readChunkHeader();
	if (tag != EVCT_SCENE_NAME)
	{
		// A payload without its name chunk: leave the chunk to the scene kind's own loop.
		reader->seekTo(chunkStart);
		return;
	}
	const long chunkEnd = reader->getChunkEnd();
	core::stringc name;
	reader->readString(name);
	const video::SColor background = reader->readColor();
	// With skipSettings the chunk is still read, only to move past it.
	if (!skipSettings)
	{
		Name = name;
		CVeskSceneManagerExtension* extension = getSceneExtension(SceneManager);
		if (extension)
			extension->getSettings().BackgroundColor = background;
	}
	// Seeking to the chunk end skips any bytes after the colour, so the next chunk is read from
	// its start.
	reader->seekTo(chunkEnd);
}

CVeskWorldSelector* CVeskScene::createWorldCollisionSelector() const
{
	if (!SceneManager)
		return 0;
	// The caller holds the reference from new.
	CVeskWorldSelector* world = new CVeskWorldSelector(SceneManager);
	core::array<scene::ISceneNode*> nodes;
	SceneManager->getSceneNodesFromType(scene::ESCENE_NODE_TYPE(VESK_NODE_MESH), nodes);
	SceneManager->getSceneNodesFromType(scene::ESCENE_NODE_TYPE(VESK_NODE_ANIMATED_MESH), nodes);
	for (u32 i = 0; i < nodes.size(); ++i)
		world->addNode(nodes[i]);
	return world;
}

scene::ICameraSceneNode* CVeskScene::findActiveCamera() const
{
	if (!SceneManager)
		return 0;
	core::array<scene::ISceneNode*> cameras;
	SceneManager->getSceneNodesFromType(scene::ESCENE_NODE_TYPE(VESK_NODE_CAMERA), cameras);
	for (u32 i = 0; i < cameras.size(); ++i)
	{
		// The first active camera wins; nodes of the camera type that are not CVeskCameraSceneNode
		// are skipped.
		CVeskCameraSceneNode* camera = dynamic_cast<CVeskCameraSceneNode*>(cameras[i]);
		if (camera && camera->isActive())
			return camera;
	}
	return 0;
}
