#ifndef HX_PHYSICS_TEST_SUPPORT_H
#define HX_PHYSICS_TEST_SUPPORT_H

#include <irrlicht.h>

#include <vector>

class CVesk3DScene;
class CVeskDocument;

namespace irr
{
namespace physics
{
class IPhysicsSimulation;
}
}

namespace hxtest
{

//! A triangle selector that answers exactly the triangles it was given, whatever they hold.
class CListedTriangles : public irr::scene::ITriangleSelector
{
public:
	explicit CListedTriangles(const std::vector<irr::core::triangle3df>& triangles) : Triangles(triangles) {}

	irr::s32 getTriangleCount() const override { return irr::s32(Triangles.size()); }
	void getTriangles(irr::core::triangle3df* triangles, irr::s32 arraySize, irr::s32& outTriangleCount,
		const irr::core::matrix4* transform = 0) const override;
	void getTriangles(irr::core::triangle3df* triangles, irr::s32 arraySize, irr::s32& outTriangleCount,
		const irr::core::aabbox3d<irr::f32>& box, const irr::core::matrix4* transform = 0) const override
	{
		getTriangles(triangles, arraySize, outTriangleCount, transform);
	}
	void getTriangles(irr::core::triangle3df* triangles, irr::s32 arraySize, irr::s32& outTriangleCount,
		const irr::core::line3d<irr::f32>& line, const irr::core::matrix4* transform = 0) const override
	{
		getTriangles(triangles, arraySize, outTriangleCount, transform);
	}
	irr::scene::ISceneNode* getSceneNodeForTriangle(irr::u32 triangleIndex) const override { return 0; }
	irr::u32 getSelectorCount() const override { return 1; }
	irr::scene::ITriangleSelector* getSelector(irr::u32 index) override { return index == 0 ? this : 0; }
	const irr::scene::ITriangleSelector* getSelector(irr::u32 index) const override { return index == 0 ? this : 0; }

private:
	std::vector<irr::core::triangle3df> Triangles;
};

//! Two triangles that make a square floor at height y, from -halfSize to halfSize on X and Z.
std::vector<irr::core::triangle3df> floorTriangles(irr::f32 halfSize, irr::f32 y = 0.f);

//! Switches the document's physics on.
void enablePhysics(CVeskDocument* document);

//! A floor (a cube of edge 20 whose top is at 0) and a crate named "crate" of edge 2 at height
//! 10 with a box body, both collision geometry, in scene (ids 1 and 2).
void furnishWithCrate(CVesk3DScene* scene);

//! Moves the device's timer on by stepMs and steps the simulation, until worldSeconds of world
//! time have passed (100 ms of timer time make one second of world time).
void runWorld(irr::IrrlichtDevice* device, irr::physics::IPhysicsSimulation* simulation, irr::f32 worldSeconds,
	irr::u32 stepMs = 5);

} // end namespace hxtest

#endif
