#include "scene/CVeskBoxTriangleSelector.h"

#include <ISceneNode.h>

using namespace irr;

namespace
{

const s32 BOX_TRIANGLES = 12;

//! Corner i of a box has the maximum X when bit 0 is set, Y for bit 1, Z for bit 2. Each
//! face's triangles turn their fronts (the engine's normals) outwards.
const u16 BOX_CORNERS[BOX_TRIANGLES * 3] = {
	0, 4, 6, 0, 6, 2, // x min
	1, 3, 7, 1, 7, 5, // x max
	0, 1, 5, 0, 5, 4, // y min
	2, 6, 7, 2, 7, 3, // y max
	0, 2, 3, 0, 3, 1, // z min
	4, 5, 7, 4, 7, 6, // z max
};

core::vector3df corner(const core::aabbox3df& box, u32 i)
{
	return core::vector3df(i & 1 ? box.MaxEdge.X : box.MinEdge.X, i & 2 ? box.MaxEdge.Y : box.MinEdge.Y,
		i & 4 ? box.MaxEdge.Z : box.MinEdge.Z);
}

} // end anonymous namespace

CVeskBoxTriangleSelector::CVeskBoxTriangleSelector(scene::ISceneNode* node, const core::aabbox3df& box)
	: Node(node), Box(box)
{
}

s32 CVeskBoxTriangleSelector::getTriangleCount() const
{
	return BOX_TRIANGLES;
}

void CVeskBoxTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
	const core::matrix4* transform) const
{
	core::vector3df corners[8];
	for (u32 i = 0; i < 8; ++i)
		corners[i] = corner(Box, i);
	core::matrix4 placement = Node ? Node->getAbsoluteTransformation() : core::matrix4();
	if (transform)
		placement = *transform * placement;
	for (u32 i = 0; i < 8; ++i)
		placement.transformVect(corners[i]);
	const s32 count = core::min_(BOX_TRIANGLES, arraySize);
	for (s32 i = 0; i < count; ++i)
		triangles[i].set(corners[BOX_CORNERS[i * 3]], corners[BOX_CORNERS[i * 3 + 1]], corners[BOX_CORNERS[i * 3 + 2]]);
	outTriangleCount = count > 0 ? count : 0;
}

void CVeskBoxTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
	const core::aabbox3d<f32>& box, const core::matrix4* transform) const
{
	// Twelve triangles are cheaper to hand out than to sort out.
	getTriangles(triangles, arraySize, outTriangleCount, transform);
}

void CVeskBoxTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
	const core::line3d<f32>& line, const core::matrix4* transform) const
{
	getTriangles(triangles, arraySize, outTriangleCount, transform);
}
