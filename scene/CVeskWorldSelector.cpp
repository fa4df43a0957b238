/*
 * Gathers a scene's collision geometry into one meta selector, whose members each pair a triangle
 * selector with the node it belongs to. addNode builds a selector from a node's mesh or from its
 * stored collision box, and addMember grabs both the node and the selector. Every removal takes
 * members out of Members before dropping them. Queries skip a member whose node has left the tree
 * under Root or equals NodeToIgnore, and they record in LastCollection where each member's
 * triangles end, so that getSceneNodeForTriangle can map an output index back to its member. Any
 * change to Members clears LastCollection, because its stored member indices would otherwise point
 * at the wrong entries.
 */
#include "scene/CVeskWorldSelector.h"

#include "format/veskTypeCodes.h"
#include "render/veskMaterialRenderers.h"
#include "scene/CVeskAnimatedMeshSceneNode.h"
#include "scene/CVeskBoxTriangleSelector.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskSkinnedMeshData.h"
#include "scene/CVeskTerrainSceneNode.h"
#include "scene/veskSelectableMesh.h"

#include <IMesh.h>
#include <IMeshBuffer.h>
#include <ISceneManager.h>
#include <ISkinnedMesh.h>
#include <SMesh.h>

using namespace irr;

namespace
{

//! Meshes with fewer triangles are searched fastest without an octree.
const u32 OCTREE_TRIANGLE_THRESHOLD = 65;
// Passed to the octree selector as the smallest number of polygons per octree node.
const s32 OCTREE_MINIMAL_POLYS_PER_NODE = 32;

// Counts the index triples in every buffer. For example, a buffer of 300 indices adds 100
// triangles.
u32 countTriangles(const scene::IMesh* mesh)
{
	u32 triangles = 0;
	for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
		triangles += mesh->getMeshBuffer(i)->getIndexCount() / 3;
	return triangles;
}

//! A mesh of the buffers of mesh that are neither alpha-tested nor moving grass. One reference.
scene::SMesh* createWithoutAlphaTestedBuffers(scene::IMesh* mesh)
{
	scene::SMesh* kept = new scene::SMesh();
	for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
	{
		scene::IMeshBuffer* buffer = mesh->getMeshBuffer(i);
		const s32 type = buffer->getMaterial().MaterialType;
		// Alpha-tested buffers and moving-grass buffers are left out.
		if (type != video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF && type != EVMT_MOVING_GRASS)
			kept->addMeshBuffer(buffer);
	}
	// Recomputed because the kept buffers can cover less space than the full mesh.
	kept->recalculateBoundingBox();
	return kept;
}

//! Two corners closer than this on every axis make an empty box.
const f32 EMPTY_BOX_TOLERANCE = 0.000001f;

//! The stored collision box of an animated mesh node whose skinned mesh has no animation, as
//! a selector (one reference); null when there is none or it is empty.
scene::ITriangleSelector* createCollisionBoxSelector(scene::ISceneNode* node)
{
	CVeskAnimatedMeshSceneNode* animated = dynamic_cast<CVeskAnimatedMeshSceneNode*>(node);
	scene::ISkinnedMesh* skinned = animated ? animated->getSkinnedMesh() : 0;
	const CVeskSkinnedMeshData* data = animated ? animated->getSkinnedMeshData() : 0;
	// Only a skinned mesh without animation has a fixed box to test against, so an animated one
	// yields no selector.
	if (!skinned || !skinned->isStatic() || !data)
		return 0;
	const core::aabbox3df& box = data->CollisionBox;
	// Corners that are equal within the tolerance on all three axes mean a box of no size, which
	// would give no useful triangles.
	if (box.MinEdge.equals(box.MaxEdge, EMPTY_BOX_TOLERANCE))
		return 0;
	return new CVeskBoxTriangleSelector(node, box);
}

//! The selector of node's collision geometry (one reference), or null when node is none.
scene::ITriangleSelector* createCollisionSelector(scene::ISceneNode* node)
{
	// Animated mesh nodes collide only through their stored box, and every type other than the
	// program's mesh node gives no selector.
	if (u32(node->getType()) == VESK_NODE_ANIMATED_MESH)
		return createCollisionBoxSelector(node);
	if (u32(node->getType()) != VESK_NODE_MESH)
		return 0;
	CVeskMeshSceneNode* meshNode = dynamic_cast<CVeskMeshSceneNode*>(node);
	scene::ISceneManager* sceneManager = node->getSceneManager();
	if (!meshNode || !meshNode->getCollision() || !meshNode->getMesh() || !sceneManager)
		return 0;
	scene::IMesh* mesh = meshNode->getMesh();
	// A terrain's grass is walked through: only its ground collides. The selectors copy the
	// triangles, so the mesh of the ground's buffers is needed only while they are made.
	scene::SMesh* ground = CVeskTerrainSceneNode::isTerrainPatch(node) ? createWithoutAlphaTestedBuffers(mesh) : 0;
	scene::IMesh* selectable = createSelectableMesh(ground ? ground : mesh);
	if (ground)
		ground->drop();
	// A mesh of 64 triangles gets a plain selector, while 65 or more get an octree selector.
	scene::ITriangleSelector* selector = countTriangles(selectable) < OCTREE_TRIANGLE_THRESHOLD
		? sceneManager->createTriangleSelector(selectable, node)
		: sceneManager->createOctreeTriangleSelector(selectable, node, OCTREE_MINIMAL_POLYS_PER_NODE);
	// Released once the selector exists; the selector itself is returned with its one reference.
	selectable->drop();
	return selector;
}

} // end anonymous namespace

CVeskWorldSelector::CVeskWorldSelector(scene::ISceneManager* sceneManager)
	: Root(sceneManager ? sceneManager->getRootSceneNode() : 0), NodeToIgnore(0)
{
}

CVeskWorldSelector::~CVeskWorldSelector()
{
	dropMembers(Members);
}

// With Root null no ancestor ever matches, so every member that has a node counts as out of the
// scene.
bool CVeskWorldSelector::isInScene(const scene::ISceneNode* node) const
{
	// A node taken out of the tree loses its parent, and a node whose parent is freed loses it
	// too, so every node on the way up is alive.
	for (const scene::ISceneNode* ancestor = node; ancestor; ancestor = ancestor->getParent())
		if (ancestor == Root)
			return true;
	return false;
}

void CVeskWorldSelector::addMember(scene::ISceneNode* node, scene::ITriangleSelector* selector)
{
	// A null node is allowed for selectors added without a single owning node, and such members
	// are never removed as detached.
	if (node)
		node->grab();
	selector->grab();
	SMember member = { node, selector };
	Members.push_back(member);
}

void CVeskWorldSelector::dropMembers(core::array<SMember>& members)
{
	for (u32 i = 0; i < members.size(); ++i)
	{
		// The selector is dropped before its node, while the node it may refer to is still held.
		members[i].Selector->drop();
		if (members[i].Node)
			members[i].Node->drop();
	}
	members.clear();
}

bool CVeskWorldSelector::addNode(scene::ISceneNode* node)
{
	if (!node || containsNode(node))
		return false;
	scene::ITriangleSelector* selector = createCollisionSelector(node);
	if (!selector)
		return false;
	addMember(node, selector);
	// addMember holds its own reference, so Members keeps the only one taken here.
	selector->drop();
	return true;
}

bool CVeskWorldSelector::containsNode(const scene::ISceneNode* node) const
{
	for (u32 i = 0; i < Members.size(); ++i)
		if (Members[i].Node == node)
			return true;
	return false;
}

void CVeskWorldSelector::removeDetachedNodes()
{
	core::array<SMember> detached;
	// The index advances only when nothing was erased, because erase shifts the next member into
	// position i.
	for (u32 i = 0; i < Members.size();)
	{
		if (Members[i].Node && !isInScene(Members[i].Node))
		{
			detached.push_back(Members[i]);
			Members.erase(i);
		}
		else
			++i;
	}
	if (detached.empty())
		return;
	// Erasing shifts the member indices, so the recorded collection no longer matches Members.
	LastCollection.clear();
	dropMembers(detached);
}

void CVeskWorldSelector::addTriangleSelector(scene::ITriangleSelector* toAdd)
{
	if (!toAdd)
		return;
	// A selector that reports one sub-selector is tied to the node of its first triangle, and any
	// other count leaves the member without a node.
	addMember(toAdd->getSelectorCount() == 1 ? toAdd->getSceneNodeForTriangle(0) : 0, toAdd);
}

bool CVeskWorldSelector::removeTriangleSelector(scene::ITriangleSelector* toRemove)
{
	for (u32 i = 0; i < Members.size(); ++i)
		if (Members[i].Selector == toRemove)
		{
			core::array<SMember> removed;
			removed.push_back(Members[i]);
			Members.erase(i);
			LastCollection.clear();
			dropMembers(removed);
			return true;
		}
	return false;
}

void CVeskWorldSelector::removeAllTriangleSelectors()
{
	core::array<SMember> members;
	// Swapping first leaves Members empty before any node or selector is dropped.
	members.swap(Members);
	LastCollection.clear();
	dropMembers(members);
}

s32 CVeskWorldSelector::getTriangleCount() const
{
	s32 count = 0;
	for (u32 i = 0; i < Members.size(); ++i)
		if (!Members[i].Node || isInScene(Members[i].Node))
			count += Members[i].Selector->getTriangleCount();
	return count;
}

template <class Query>
void CVeskWorldSelector::collect(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, Query query) const
{
	// Entries from the previous call are discarded whether or not this call writes anything.
	LastCollection.set_used(0);
	s32 written = 0;
	for (u32 i = 0; i < Members.size() && written < arraySize; ++i)
	{
		// Skipped members leave no entry in LastCollection.
		if (Members[i].Node && (Members[i].Node == NodeToIgnore || !isInScene(Members[i].Node)))
			continue;
		s32 count = 0;
		query(Members[i].Selector, triangles + written, arraySize - written, count);
		if (count <= 0)
			continue;
		written += count;
		// End is cumulative. For example, members that give 10, 0 and 5 triangles record {10,
		// first} and {15, third}, and the empty member records nothing.
		SCollected collected = { written, i };
		LastCollection.push_back(collected);
	}
	outTriangleCount = written;
}

void CVeskWorldSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
	const core::matrix4* transform) const
{
	// The three overloads differ only in the query passed to each member's selector.
	collect(triangles, arraySize, outTriangleCount,
		[transform](const scene::ITriangleSelector* selector, core::triangle3df* out, s32 size, s32& count) {
			selector->getTriangles(out, size, count, transform);
		});
}

void CVeskWorldSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
	const core::aabbox3d<f32>& box, const core::matrix4* transform) const
{
	collect(triangles, arraySize, outTriangleCount,
		[&box, transform](const scene::ITriangleSelector* selector, core::triangle3df* out, s32 size, s32& count) {
			selector->getTriangles(out, size, count, box, transform);
		});
}

void CVeskWorldSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
	const core::line3d<f32>& line, const core::matrix4* transform) const
{
	collect(triangles, arraySize, outTriangleCount,
		[&line, transform](const scene::ITriangleSelector* selector, core::triangle3df* out, s32 size, s32& count) {
			selector->getTriangles(out, size, count, line, transform);
		});
}

scene::ISceneNode* CVeskWorldSelector::getSceneNodeForTriangle(u32 triangleIndex) const
{
	s32 start = 0;
	for (u32 i = 0; i < LastCollection.size(); ++i)
	{
		// Walks the recorded ends. With {10, A} and {15, C}, index 12 is past 10, so it becomes
		// triangle 2 of C; an index at or past the last end gives null.
		if (s32(triangleIndex) < LastCollection[i].End)
			return Members[LastCollection[i].Member].Selector->getSceneNodeForTriangle(u32(s32(triangleIndex) - start));
		start = LastCollection[i].End;
	}
	return 0;
}

u32 CVeskWorldSelector::getSelectorCount() const
{
	return Members.size();
}

scene::ITriangleSelector* CVeskWorldSelector::getSelector(u32 index)
{
	// An index past the end gives null.
	return index < Members.size() ? Members[index].Selector : 0;
}

const scene::ITriangleSelector* CVeskWorldSelector::getSelector(u32 index) const
{
	return index < Members.size() ? Members[index].Selector : 0;
}
