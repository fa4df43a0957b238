/*
 * Shows a stored node reference as an editor text property and turns the text back: the current
 * node is shown as a fixed text, any other node by its name, and a name is looked up through the
 * scene manager to get its id.
 */
#include "format/SVeskNodeReference.h"

#include <IAttributes.h>
#include <ISceneManager.h>
#include <ISceneNode.h>

using namespace irr;

const c8* const SVeskNodeReference::CURRENT_NODE_NAME = "[the current scene node]";

void SVeskNodeReference::serializeAttribute(io::IAttributes* out, const c8* name, scene::ISceneManager* sceneManager) const
{
	if (UseCurrentNode)
	{
		out->addString(name, CURRENT_NODE_NAME);
		return;
	}
	// Nodes without an id carry -1 as well, so -1 must not find them.
	scene::ISceneNode* node = NodeId != -1 && sceneManager ? sceneManager->getSceneNodeFromId(NodeId) : 0;
	out->addString(name, node ? node->getName() : "");
}

void SVeskNodeReference::deserializeAttribute(io::IAttributes* in, const c8* name, scene::ISceneManager* sceneManager)
{
	// An absent attribute leaves both members unchanged.
	if (!in->existsAttribute(name))
		return;
	const core::stringc value = in->getAttributeAsString(name);
	UseCurrentNode = value == CURRENT_NODE_NAME;
	if (UseCurrentNode)
		return;
	scene::ISceneNode* node = sceneManager && value.size() ? sceneManager->getSceneNodeFromName(value.c_str()) : 0;
	// An unknown name, an empty text or a null scene manager all leave NodeId at -1.
	NodeId = node ? node->getID() : -1;
}
