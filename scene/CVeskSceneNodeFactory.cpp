/*
 * Builds nodes of the scene subsystem's kinds for one scene manager and answers the engine's node
 * factory queries about them. The constructor walks the kind table once. It keeps two parallel
 * arrays of equal length, one with the code and one with the four-letter name of each kind that
 * has a create function. Every lookup by index, name or type goes through those arrays, and
 * creation goes through createNodeOfKind.
 */
#include "scene/CVeskSceneNodeFactory.h"
#include "format/veskTypeCodes.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "scene/veskSceneNodeKinds.h"

#include <ISceneManager.h>

using namespace irr;

CVeskSceneNodeFactory::CVeskSceneNodeFactory(scene::ISceneManager* sceneManager, CVeskSceneManagerExtension* extension,
	gui::ICursorControl* cursorControl)
	: SceneManager(sceneManager), Extension(extension), CursorControl(cursorControl)
{
	if (Extension)
		Extension->grab();
	for (u32 i = 0; i < getSceneNodeKindCount(); ++i)
	{
		const SVeskSceneNodeKind& kind = getSceneNodeKind(i);
		if (!kind.Create)
			continue;
		c8 letters[5];
		veskTypeCodeToText(kind.Code, letters);
		CreatableCodes.push_back(kind.Code);
		CreatableNames.push_back(letters);
	}
}

CVeskSceneNodeFactory::~CVeskSceneNodeFactory()
{
	if (!Extension)
		return;
	// The manager's extension is forgotten only while it is still this one, so a newer extension
	// registered on the same manager is left in place.
	if (SceneManager && getSceneExtension(SceneManager) == Extension)
		forgetSceneExtension(SceneManager);
	Extension->detachFromSceneManager();
	Extension->drop();
}

scene::ISceneNode* CVeskSceneNodeFactory::addSceneNode(scene::ESCENE_NODE_TYPE type, scene::ISceneNode* parent)
{
	if (!parent)
		parent = SceneManager->getRootSceneNode();
	// The node is built with no parent, id -1 and at the origin, and the reference it comes with
	// belongs to this method.
	scene::ISceneNode* node = createNodeOfKind(u32(type), -1, core::vector3df(0, 0, 0));
	if (!node)
		return 0;
	parent->addChild(node);
	// From here on the parent's grab keeps the node alive, so the returned pointer is not owned by
	// the caller.
	node->drop();
	return node;
}

scene::ISceneNode* CVeskSceneNodeFactory::addSceneNode(const c8* typeName, scene::ISceneNode* parent)
{
	if (!typeName)
		return 0;
	for (u32 i = 0; i < CreatableNames.size(); ++i)
		if (CreatableNames[i] == typeName)
			return addSceneNode(scene::ESCENE_NODE_TYPE(CreatableCodes[i]), parent);
	return 0;
}

u32 CVeskSceneNodeFactory::getCreatableSceneNodeTypeCount() const
{
	return CreatableCodes.size();
}

scene::ESCENE_NODE_TYPE CVeskSceneNodeFactory::getCreateableSceneNodeType(u32 index) const
{
	return index < CreatableCodes.size() ? scene::ESCENE_NODE_TYPE(CreatableCodes[index]) : scene::ESNT_UNKNOWN;
}

const c8* CVeskSceneNodeFactory::getCreateableSceneNodeTypeName(u32 index) const
{
	return index < CreatableNames.size() ? CreatableNames[index].c_str() : 0;
}

const c8* CVeskSceneNodeFactory::getCreateableSceneNodeTypeName(scene::ESCENE_NODE_TYPE type) const
{
	for (u32 i = 0; i < CreatableCodes.size(); ++i)
		if (CreatableCodes[i] == u32(type))
			return CreatableNames[i].c_str();
	return 0;
}

bool CVeskSceneNodeFactory::knowsNodeKind(u32 typeCode) const
{
	// This asks the whole kind table, so a kind without a create function still counts as known
	// even though it is not listed as creatable.
	return findSceneNodeKind(typeCode) != 0;
}

scene::ISceneNode* CVeskSceneNodeFactory::createNodeOfKind(u32 typeCode, s32 id, const core::vector3df& position)
{
	return createVeskSceneNode(typeCode, 0, SceneManager, id, position, CursorControl);
}
