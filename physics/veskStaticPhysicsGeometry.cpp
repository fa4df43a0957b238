/*
 * Builds a new world selector from a scene's world selector, leaving out each member tied to a
 * single node that is outside the scene or moves by a rigid-body or collision-response behaviour.
 */
#include "physics/veskStaticPhysicsGeometry.h"
#include "format/veskTypeCodes.h"
#include "scene/CVeskWorldSelector.h"
#include "scene/veskBehaviours.h"

#include <ISceneManager.h>

using namespace irr;

CVeskWorldSelector* createStaticPhysicsGeometry(scene::ISceneManager* sceneManager, CVeskWorldSelector* world)
{
	CVeskWorldSelector* geometry = new CVeskWorldSelector(sceneManager);
	// With no world or no manager, the caller still gets an empty selector to own.
	if (!world || !sceneManager)
		return geometry;
	for (u32 i = 0; i < world->getSelectorCount(); ++i)
	{
		scene::ITriangleSelector* member = world->getSelector(i);
		// Only a member with exactly one selector names a node; any other member gets no node and
		// is kept.
		scene::ISceneNode* node = member->getSelectorCount() == 1 ? member->getSceneNodeForTriangle(0) : 0;
		if (node && (!isNodeInScene(sceneManager, node)
				|| findAnimatorOfType(node, EVBT_RIGID_PHYSICS_BODY) || findAnimatorOfType(node, EVBT_COLLISION_RESPONSE)))
			continue;
		geometry->addTriangleSelector(member);
	}
	return geometry;
}
