#ifndef HX_I_PHYSICS_SIMULATION_H
#define HX_I_PHYSICS_SIMULATION_H

#include <IReferenceCounted.h>
#include <vector3d.h>

namespace irr
{
namespace scene
{
class ITriangleSelector;
}
namespace physics
{

class IBody;

//! The shapes createBody makes; size is the full extent of the body.
enum EPHYSICS_SHAPE_TYPE
{
	//! Radius size.X / 2.
	EPST_SPHERE = 0,
	//! Half extents size / 2.
	EPST_BOX = 1,
	//! Along Y: radius size.X / 2, height size.Y.
	EPST_CYLINDER = 2,
	EPST_CAPSULE = 3,
	//! An upright ellipsoid that never rotates nor sleeps and records no impacts.
	EPST_ELLIPSOID = 4
};

//! A rigid-body world: one static body made of the scene's collision geometry and the dynamic
//! bodies that behaviours and scripts create.
class IPhysicsSimulation : public virtual IReferenceCounted
{
public:
	//! Holds selector (may be null) and builds the static body from its triangles.
	virtual void setStaticGeometry(scene::ITriangleSelector* selector) = 0;
	virtual scene::ITriangleSelector* getStaticGeometry() = 0;
	//! Builds the static body again from the selector's current triangles and wakes every body,
	//! since the ground under one may be gone. The arguments are accepted for callers that name
	//! a region; this world always takes every triangle.
	virtual void rebuildStaticGeometry(const core::vector3df& center, f32 radius) = 0;
	void rebuildStaticGeometry() { rebuildStaticGeometry(core::vector3df(0, 0, 0), 1000000.f); }

	//! Advances the world by the timer time passed since the previous step.
	virtual void step() = 0;

	//! Creates a body (see EPHYSICS_SHAPE_TYPE; other types make a box of extent 2 × size) and
	//! puts it into the world. The body list holds the returned reference: callers that keep the
	//! body grab it. Rotation in degrees; mass 0 makes a static body. Null, with a warning, for a
	//! position or size that is not a usable number.
	virtual IBody* createBody(s32 shapeType, const core::vector3df& position, const core::vector3df& rotationDegrees,
		const core::vector3df& size, bool useWorldGravity, f32 mass) = 0;
	virtual s32 getBodyCount() const = 0;
	//! Takes body out of the world and the list; nothing when it is not in the list.
	virtual void removeBody(IBody* body) = 0;
	//! Null outside 0 .. count - 1.
	virtual IBody* getBody(s32 index) = 0;

	//! An integer kept for the document's tools; the step does not use it.
	virtual s32 getSetting() const = 0;
	virtual void setSetting(s32 setting) = 0;
	//! The kind the services' factory makes this simulation for.
	virtual s32 getType() const = 0;

	//! The closest hit of the segment with any body, static or dynamic.
	virtual bool rayTest(const core::vector3df& start, const core::vector3df& end, core::vector3df& outPoint) = 0;
};

} // end namespace physics
} // end namespace irr

#endif
