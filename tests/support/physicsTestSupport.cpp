#include "physicsTestSupport.h"

#include "physics/IPhysicsSimulation.h"

#include <cmath>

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

std::vector<core::triangle3df> gridTriangles(u32 cells, f32 cellSize, f32 bumpiness)
{
	const f32 origin = -0.5f * cellSize * f32(cells);
	auto corner = [&](u32 x, u32 z) {
		return core::vector3df(origin + cellSize * x, bumpiness * std::sin(0.7f * x) * std::cos(0.3f * z),
			origin + cellSize * z);
	};
	std::vector<core::triangle3df> triangles;
	for (u32 x = 0; x < cells; ++x)
		for (u32 z = 0; z < cells; ++z)
		{
			triangles.push_back(core::triangle3df(corner(x, z), corner(x, z + 1), corner(x + 1, z + 1)));
			triangles.push_back(core::triangle3df(corner(x, z), corner(x + 1, z + 1), corner(x + 1, z)));
		}
	return triangles;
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
