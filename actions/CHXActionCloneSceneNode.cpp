#include "actions/CHXActionCloneSceneNode.h"

#include "actions/CHXActionHandler.h"
#include "actions/veskFreshNodeIds.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "scene/CVeskSceneRuntime.h"
#include "scene/veskCopiedNodes.h"

#include <IAttributes.h>
#include <ISceneManager.h>

using namespace irr;

CHXActionCloneSceneNode::~CHXActionCloneSceneNode()
{
	setActions(0);
}

s32 CHXActionCloneSceneNode::getType() const
{
	return EHAT_CLONE_SCENE_NODE;
}

IHXAction* CHXActionCloneSceneNode::clone() const
{
	CHXActionCloneSceneNode* copy = new CHXActionCloneSceneNode();
	copy->Target = Target;
	if (Actions)
	{
		IHXActionHandler* actions = Actions->clone();
		copy->setActions(actions);
		actions->drop();
	}
	return copy;
}

void CHXActionCloneSceneNode::setActions(IHXActionHandler* actions)
{
	if (actions)
		actions->grab();
	if (Actions)
		Actions->drop();
	Actions = actions;
}

void CHXActionCloneSceneNode::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager)
		return;
	scene::ISceneNode* source = Target.resolve(currentNode, sceneManager);
	// The root is the scene manager itself and cannot be copied.
	if (!source || source == sceneManager->getRootSceneNode())
		return;
	scene::ISceneNode* copy = source->clone();
	if (!copy)
		return;
	// The parent holds the copy; the list below may delete it, so it is held for this run.
	copy->grab();
	copy->setVisible(true);
	core::array<SCopiedNode> copies;
	pairCopiedNodes(source, copy, copies);
	giveFreshNodeIds(copies, sceneManager);
	CVeskSceneRuntime* runtime = getSceneRuntime(sceneManager);
	giveCopiesTheirOwnSelectors(copies, runtime ? runtime->getWorldSelector() : 0);
	if (Actions)
		Actions->runActions(copy, sceneManager);
	copy->drop();
}

void CHXActionCloneSceneNode::replaceSceneNodeId(s32 oldId, s32 newId)
{
	Target.replaceSceneNodeId(oldId, newId);
	if (Actions)
		Actions->replaceSceneNodeId(oldId, newId);
}

void CHXActionCloneSceneNode::serializeAttributes(io::IAttributes* out, scene::ISceneManager* sceneManager) const
{
	// The list behind "Action to do with clone" is edited as a list, not as an attribute.
	Target.serializeAttribute(out, "Clone which SceneNode", sceneManager);
}

void CHXActionCloneSceneNode::deserializeAttributes(io::IAttributes* in, scene::ISceneManager* sceneManager)
{
	Target.deserializeAttribute(in, "Clone which SceneNode", sceneManager);
}

void CHXActionCloneSceneNode::writeBinary(CVeskSerializer* writer)
{
	writer->writeInt(Target.NodeId);
	writer->writeBool(Target.UseCurrentNode);
	writer->writeInt(0);
	CHXActionHandler::writeOptional(writer, Actions);
}

void CHXActionCloneSceneNode::readBinary(CVeskDeserializer* reader)
{
	Target.NodeId = reader->readInt();
	Target.UseCurrentNode = reader->readBool();
	reader->readInt();
	CHXActionHandler* actions = CHXActionHandler::readOptional(reader);
	setActions(actions);
	if (actions)
		actions->drop();
}
