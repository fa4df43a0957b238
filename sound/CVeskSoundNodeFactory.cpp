/*
 * Creates the one sound node kind, either by its engine type code or by the name "f3ds", for both
 * the scene manager's factory interface and the code-based node-kind interface. Both addSceneNode
 * variants end in createNodeOfKind, which builds a node without a parent. addSceneNode then
 * attaches that node and drops the creation reference, so the parent ends up owning it. Every node
 * gets the factory's grabbed sound engine.
 */
#include "sound/CVeskSoundNodeFactory.h"
#include "format/veskTypeCodes.h"
#include "sound/CVesk3DSoundSceneNode.h"

#include <ISceneManager.h>

#include <cstring>

using namespace irr;

namespace
{

const c8* const SOUND_NODE_TYPE_NAME = "f3ds";

} // end anonymous namespace

CVeskSoundNodeFactory::CVeskSoundNodeFactory(scene::ISceneManager* sceneManager, ondix::ISoundEngine* soundEngine)
	: SceneManager(sceneManager), SoundEngine(soundEngine)
{
	if (SoundEngine)
		SoundEngine->grab();
}

CVeskSoundNodeFactory::~CVeskSoundNodeFactory()
{
	if (SoundEngine)
		SoundEngine->drop();
}

scene::ISceneNode* CVeskSoundNodeFactory::addSceneNode(scene::ESCENE_NODE_TYPE type, scene::ISceneNode* parent)
{
	scene::ISceneNode* node = createNodeOfKind(u32(type), -1, core::vector3df(0, 0, 0));
	if (!node)
		return 0;
	(parent ? parent : SceneManager->getRootSceneNode())->addChild(node);
	// addChild takes its own reference, so this drop leaves the parent as the only owner; without
	// it the node would outlive its removal.
	node->drop();
	return node;
}

scene::ISceneNode* CVeskSoundNodeFactory::addSceneNode(const c8* typeName, scene::ISceneNode* parent)
{
	if (!typeName || std::strcmp(typeName, SOUND_NODE_TYPE_NAME) != 0)
		return 0;
	return addSceneNode(scene::ESCENE_NODE_TYPE(VESK_NODE_3D_SOUND), parent);
}

scene::ESCENE_NODE_TYPE CVeskSoundNodeFactory::getCreateableSceneNodeType(u32 index) const
{
	return index == 0 ? scene::ESCENE_NODE_TYPE(VESK_NODE_3D_SOUND) : scene::ESNT_UNKNOWN;
}

const c8* CVeskSoundNodeFactory::getCreateableSceneNodeTypeName(u32 index) const
{
	return index == 0 ? SOUND_NODE_TYPE_NAME : 0;
}

const c8* CVeskSoundNodeFactory::getCreateableSceneNodeTypeName(scene::ESCENE_NODE_TYPE type) const
{
	return u32(type) == VESK_NODE_3D_SOUND ? SOUND_NODE_TYPE_NAME : 0;
}

bool CVeskSoundNodeFactory::knowsNodeKind(u32 typeCode) const
{
	return typeCode == VESK_NODE_3D_SOUND;
}

scene::ISceneNode* CVeskSoundNodeFactory::createNodeOfKind(u32 typeCode, s32 id, const core::vector3df& position)
{
	if (typeCode != VESK_NODE_3D_SOUND)
		return 0;
	// The caller owns the one reference this returns; the node grabs the engine itself, as its
	// constructor says.
	return new CVesk3DSoundSceneNode(0, SceneManager, id, SoundEngine, position);
}
