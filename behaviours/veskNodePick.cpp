/*
 * Decides whether a pick ray meets a scene node. It first tests the ray against the node's box in
 * the node's local space. For program mesh nodes it then tests the mesh triangles, through a
 * selector made on first use and kept on the node. An optional world selector is cast along the
 * same ray, and the pick holds only when no world geometry lies nearer than the hit.
 */
#include "behaviours/veskNodePick.h"
#include "format/veskTypeCodes.h"
#include "scene/veskSelectableMesh.h"

#include <IMeshSceneNode.h>
#include <ISceneCollisionManager.h>
#include <ISceneManager.h>
#include <ITriangleSelector.h>

using namespace irr;

namespace
{

// Farther than any real hit, so having no world or missing it never hides the node.
const f32 NO_WORLD_HIT = 1e12f;
//! The picked node is usually part of the world geometry too: its own triangles, found
//! again at the hit point within rounding, must not hide it.
const f32 OWN_SURFACE_TOLERANCE = 0.01f;

// Reuses the node's own selector if it has one; otherwise builds one from createSelectableMesh of
// the node's mesh and sets it on the node, so later picks skip this work. Null for a node that is
// not a mesh node or has no mesh.
scene::ITriangleSelector* getNodeSelector(scene::ISceneManager* sceneManager, scene::ISceneNode* node)
{
	if (scene::ITriangleSelector* selector = node->getTriangleSelector())
		return selector;
	scene::IMeshSceneNode* meshNode = dynamic_cast<scene::IMeshSceneNode*>(node);
	if (!meshNode || !meshNode->getMesh())
		return 0;
	scene::IMesh* selectable = createSelectableMesh(meshNode->getMesh());
	scene::ITriangleSelector* selector = sceneManager->createTriangleSelector(selectable, node);
	selectable->drop();
	if (!selector)
		return 0;
	node->setTriangleSelector(selector);
	// setTriangleSelector grabbed it, so after this drop the node holds the only reference.
	selector->drop();
	return selector;
}

//! Distance from from to the first triangle of world on the way to to; a great distance when
//! there is none or no world.
f32 getWorldDistance(scene::ISceneManager* sceneManager, scene::ITriangleSelector* world, const core::vector3df& from,
	const core::vector3df& to)
{
	if (!world)
		return NO_WORLD_HIT;
	core::vector3df hit;
	core::triangle3df triangle;
	scene::ISceneNode* hitNode = 0;
	if (!sceneManager->getSceneCollisionManager()->getCollisionPoint(core::line3df(from, to), world, hit, triangle, hitNode))
		return NO_WORLD_HIT;
	return hit.getDistanceFrom(from);
}

} // end anonymous namespace

bool pickNode(scene::ISceneManager* sceneManager, scene::ISceneNode* node, const core::line3df& ray, bool boundingBoxOnly,
	scene::ITriangleSelector* occlusionWorld)
{
	core::matrix4 toLocal;
	// A transformation with no inverse, such as one with a zero scale, cannot be hit.
	if (!node->getAbsoluteTransformation().getInverse(toLocal))
		return false;
	core::line3df localRay = ray;
	toLocal.transformVect(localRay.start);
	toLocal.transformVect(localRay.end);
	// The cheap local box test rejects most misses before any triangle work.
	if (!node->getBoundingBox().intersectsWithLine(localRay))
		return false;

	if (!boundingBoxOnly && u32(node->getType()) == VESK_NODE_MESH)
	{
		if (scene::ITriangleSelector* selector = getNodeSelector(sceneManager, node))
		{
			core::vector3df hit;
			core::triangle3df triangle;
			scene::ISceneNode* hitNode = 0;
			// The box was met but no triangle was, so the pick misses.
			if (!sceneManager->getSceneCollisionManager()->getCollisionPoint(ray, selector, hit, triangle, hitNode))
				return false;
			if (!occlusionWorld)
				return true;
			const f32 distance = hit.getDistanceFrom(ray.start);
			// The world is cast only as far as the hit. For example, a hit at 10 whose own
			// triangle is found in the world at 9.995 passes, because 10 <= 9.995 + 0.01.
			return distance <= getWorldDistance(sceneManager, occlusionWorld, ray.start, hit) + OWN_SURFACE_TOLERANCE;
		}
	}

	if (!occlusionWorld)
		return true;
	const core::aabbox3df box = node->getTransformedBoundingBox();
	const core::vector3df centre = box.getCenter();
	const core::vector3df halfExtent = box.getExtent() * 0.5f;
	// A radius bounding the box from its centre. For a 2×4×2 box the largest half extent is 2, so
	// the radius is about 2.83; the node counts as visible when its centre distance less this
	// radius is no farther than the first world hit towards the centre.
	const f32 radius = core::max_(halfExtent.X, halfExtent.Y, halfExtent.Z) * core::squareroot(2.f);
	return centre.getDistanceFrom(ray.start) - radius <= getWorldDistance(sceneManager, occlusionWorld, ray.start, centre);
}
