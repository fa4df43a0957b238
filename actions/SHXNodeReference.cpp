#include "actions/SHXNodeReference.h"

#include <ISceneManager.h>

using namespace irr;

scene::ISceneNode* SHXNodeReference::resolve(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager) const
{
	if (UseCurrentNode)
		return currentNode;
	// Nodes without an id carry -1 as well, so -1 must not find them.
	if (NodeId == -1 || !sceneManager)
		return 0;
	return sceneManager->getSceneNodeFromId(NodeId);
}
