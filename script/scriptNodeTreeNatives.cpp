// Finding nodes and changing the tree.
#include "script/CScriptArguments.h"
#include "script/scriptSceneNodeNatives.h"

#include "scene/veskBehaviours.h"
#include "scene/CVeskSceneRuntime.h"

#include <ISceneManager.h>

using namespace irr;

// Looks a node up by the name in argument 0 through the scene manager; with no argument, or no
// node of that name, the call returns without setting a value and without logging.
s32 hxpGetSceneNodeFromName(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() < 1)
		return 0;
	const core::stringc name = arguments->getAttributeAsString(0);
	scene::ISceneNode* node = engine->getSceneManager()->getSceneNodeFromName(name.c_str());
	if (node)
		engine->setReturnValue(node);
	return 0;
}

s32 hxpGetSceneNodeFromId(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() < 1)
		return 0;
	// The id is read from argument 0 as an integer; as with the name lookup, a missing node leaves
	// the return value unset.
	scene::ISceneNode* node = engine->getSceneManager()->getSceneNodeFromId(arguments->getAttributeAsInt(0));
	if (node)
		engine->setReturnValue(node);
	return 0;
}

s32 hxpGetRootSceneNode(IScriptEngine* engine)
{
	// Takes no arguments: the scene manager's root is returned whatever the script passes.
	engine->setReturnValue(engine->getSceneManager()->getRootSceneNode());
	return 0;
}

s32 hxpGetSceneNodeChildCount(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::ISceneNode* node = arguments.getFirstNode(1, "Could not get child count, wrong amount of parameters.",
		"Could not get child count, provided scene node is invalid.");
	// An invalid node or a wrong count still answers 0, rather than leaving the value unset as the
	// other natives here do.
	if (!node)
	{
		engine->setReturnValue(s32(0));
		return 0;
	}
	engine->setReturnValue(s32(node->getChildren().size()));
	return 0;
}

s32 hxpGetChildSceneNode(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::ISceneNode* node = arguments.getFirstNode(2, "Could not get child, wrong amount of parameters.",
		"Could not get child, provided scene node is invalid.");
	if (!node)
		return 0;
	const s32 index = arguments->getAttributeAsInt(1);
	const core::list<scene::ISceneNode*>& children = node->getChildren();
	// Valid indices run from 0 to the child count less one: with 3 children, both 3 and -1 are
	// logged and return nothing.
	if (index < 0 || index >= s32(children.size()))
	{
		arguments.log("Could not get child, provided index is invalid.");
		return 0;
	}
	// The children form a linked list, so += steps the iterator from the first child one node at a
	// time; index 2 takes two steps.
	core::list<scene::ISceneNode*>::ConstIterator child = children.begin();
	child += index;
	engine->setReturnValue(*child);
	return 0;
}

s32 hxpRemoveSceneNode(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::ISceneNode* node = arguments.getFirstNode(1, "Could not remove node, wrong amount of parameters.",
		"Could not remove node, provided scene node is invalid.");
	if (!node)
		return 0;
	// The call only queues the node and returns before anything is removed.
	scene::ISceneManager* sceneManager = engine->getSceneManager();
	// The engine may still touch the node in this frame: it goes when the queue is processed.
	if (CVeskSceneRuntime* runtime = getSceneRuntime(sceneManager))
		runtime->addToDeletionQueue(node);
	else
		sceneManager->addToDeletionQueue(node);
	return 0;
}

s32 hxpSetSceneNodeParent(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	// Exactly two arguments: the node to move, then its new parent.
	if (arguments.count() != 2)
	{
		arguments.log("Could not change parent, wrong amount of parameters.");
		return 0;
	}
	scene::ISceneNode* node = arguments.getNode(0);
	scene::ISceneNode* parent = arguments.getNode(1);
	// A node cannot hang below itself: the tree would become a ring that leaves the scene.
	if (!node || !parent || isNodeInScene(engine->getSceneManager(), parent, node))
	{
		arguments.log("Could not change parent, provided scene node is invalid.");
		return 0;
	}
	// Reached only after the check above has refused null nodes and the ring case.
	node->setParent(parent);
	return 0;
}
