#include "scene/veskCopiedNodes.h"

#include "format/veskTypeCodes.h"
#include "scene/CVeskWorldSelector.h"
#include "scene/veskSelectableMesh.h"

#include <IAnimatedMeshSceneNode.h>
#include <IMeshSceneNode.h>
#include <ISceneManager.h>
#include <ITriangleSelector.h>

using namespace irr;

namespace
{

//! A selector of node's own geometry, the way the program makes one for picking: a mesh
//! node's mesh, an animated mesh node's current frame, any other node's box. One reference.
scene::ITriangleSelector* createNodeSelector(scene::ISceneNode* node)
{
	scene::ISceneManager* sceneManager = node->getSceneManager();
	if (!sceneManager)
		return 0;
	const u32 type = node->getType();
	if (type == scene::ESNT_MESH || type == VESK_NODE_MESH)
	{
		scene::IMesh* mesh = static_cast<scene::IMeshSceneNode*>(node)->getMesh();
		if (!mesh)
			return 0;
		scene::IMesh* selectable = createSelectableMesh(mesh);
		scene::ITriangleSelector* selector = sceneManager->createTriangleSelector(selectable, node);
		selectable->drop();
		return selector;
	}
	if (type == scene::ESNT_ANIMATED_MESH)
		return sceneManager->createTriangleSelector(static_cast<scene::IAnimatedMeshSceneNode*>(node));
	return sceneManager->createTriangleSelectorFromBoundingBox(node);
}

} // end anonymous namespace

void pairCopiedNodes(scene::ISceneNode* source, scene::ISceneNode* copy, core::array<SCopiedNode>& copies)
{
	SCopiedNode pair = { source, copy };
	copies.push_back(pair);
	const scene::ISceneNodeList& sourceChildren = source->getChildren();
	const scene::ISceneNodeList& copyChildren = copy->getChildren();
	scene::ISceneNodeList::ConstIterator a = sourceChildren.begin();
	scene::ISceneNodeList::ConstIterator b = copyChildren.begin();
	for (; a != sourceChildren.end() && b != copyChildren.end(); ++a, ++b)
	{
		if ((*a)->getType() != (*b)->getType())
			return;
		pairCopiedNodes(*a, *b, copies);
	}
}

void giveCopiesTheirOwnSelectors(const core::array<SCopiedNode>& copies, CVeskWorldSelector* world)
{
	for (u32 i = 0; i < copies.size(); ++i)
	{
		scene::ISceneNode* copy = copies[i].Copy;
		scene::ITriangleSelector* shared = copy->getTriangleSelector();
		if (shared && shared == copies[i].Source->getTriangleSelector())
		{
			scene::ITriangleSelector* own = createNodeSelector(copy);
			// Without geometry of its own, none is better than the source's.
			copy->setTriangleSelector(own);
			if (own)
				own->drop();
		}
		if (world && world->containsNode(copies[i].Source))
			world->addNode(copy);
	}
}
