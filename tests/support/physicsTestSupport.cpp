/*
 * Helpers for physics tests: a triangle selector over a fixed list, a square floor, a switch for
 * the document's physics flag, a scene with a floor and a crate, and a loop that steps a
 * simulation on a stopped timer.
 */
#include "physicsTestSupport.h"

#include "document/CVeskDocument.h"
#include "physics/CVeskAnimatorRigidPhysicsBody.h"
#include "physics/IPhysicsSimulation.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"
#include "tests/support/playerTestSupport.h"

using namespace irr;

namespace hxtest
{

void CListedTriangles::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
	const core::matrix4* transform) const
{
	// The transform is ignored and at most arraySize triangles are copied, so two listed triangles
	// with arraySize 1 give outTriangleCount 1.
	outTriangleCount = 0;
	for (const core::triangle3df& triangle : Triangles)
	{
		if (outTriangleCount >= arraySize)
			break;
		triangles[outTriangleCount++] = triangle;
	}
}

std::vector<core::triangle3df> floorTriangles(f32 halfSize, f32 y)
{
	const core::vector3df a(-halfSize, y, -halfSize), b(halfSize, y, -halfSize), c(halfSize, y, halfSize),
		d(-halfSize, y, halfSize);
	// For both triangles (second - first) × (third - first) points along +Y, so the floor faces
	// up.
	return { core::triangle3df(a, d, c), core::triangle3df(a, c, b) };
}

void enablePhysics(CVeskDocument* document)
{
	document->getSettings().e6 |= SPublishingSettings::E_PHYSICS;
}

void runWorld(IrrlichtDevice* device, physics::IPhysicsSimulation* simulation, f32 worldSeconds, u32 stepMs)
{
	ITimer* timer = device->getTimer();
	// Rounded to whole milliseconds: 2.5 world seconds give 250 ms, which is 50 steps of 5 ms; a
	// step that passes end is still taken.
	const u32 end = timer->getTime() + u32(worldSeconds * 100.f + 0.5f);
	while (timer->getTime() < end)
	{
		timer->setTime(timer->getTime() + stepMs);
		simulation->step();
	}
}

void furnishWithCrate(CVesk3DScene* scene)
{
	scene::ISceneManager* manager = scene->getSceneManager();
	// An edge of 20 centred at y -10 puts the floor's top at 0; the body's Size below matches the
	// crate's edge of 2.
	addCarriedCube(manager, 1, core::vector3df(0, -10, 0), 20.f)->setCollision(true);
	CVeskMeshSceneNode* crate = addCarriedCube(manager, 2, core::vector3df(0, 10, 0), 2.f);
	crate->setCollision(true);
	crate->setName("crate");
	scene::CVeskAnimatorRigidPhysicsBody* body = new scene::CVeskAnimatorRigidPhysicsBody(manager);
	body->Size.set(2, 2, 2);
	crate->addAnimator(body);
	body->drop();
}

} // end namespace hxtest
