#include "physicsTestSupport.h"

#include "document/CVeskDocument.h"
#include "physics/IPhysicsSimulation.h"

using namespace irr;

namespace hxtest
{

void CListedTriangles::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
	const core::matrix4* transform) const
{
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
	return { core::triangle3df(a, d, c), core::triangle3df(a, c, b) };
}

void enablePhysics(CVeskDocument* document)
{
	document->getSettings().e6 |= SPublishingSettings::E_PHYSICS;
}

void runWorld(IrrlichtDevice* device, physics::IPhysicsSimulation* simulation, f32 worldSeconds, u32 stepMs)
{
	ITimer* timer = device->getTimer();
	const u32 end = timer->getTime() + u32(worldSeconds * 100.f + 0.5f);
	while (timer->getTime() < end)
	{
		timer->setTime(timer->getTime() + stepMs);
		simulation->step();
	}
}

} // end namespace hxtest
