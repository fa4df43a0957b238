/*
 * Samples the callback on a (cells + 1)² vertex lattice, x fastest, then indexes two triangles per
 * cell into one buffer of a new mesh.
 */
#include "benchLevels.h"

#include <initializer_list>

using namespace irr;

scene::SMesh* createGroundTileMesh(f32 originX, f32 originZ, u32 cells, f32 cellSize, f32 (*height)(f32 x, f32 z))
{
	scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
	for (u32 z = 0; z <= cells; ++z)
		for (u32 x = 0; x <= cells; ++x)
		{
			const f32 wx = originX + cellSize * f32(x);
			const f32 wz = originZ + cellSize * f32(z);
			buffer->Vertices.push_back(video::S3DVertex(core::vector3df(wx, height(wx, wz), wz),
				core::vector3df(0, 1, 0), video::SColor(255, 255, 255, 255), core::vector2df(0, 0)));
		}
	// Indices are 16-bit, so (cells + 1)² must not exceed 65536; with 39 cells the last vertex
	// index is 1599.
	const u16 row = u16(cells + 1);
	for (u16 z = 0; z < cells; ++z)
		for (u16 x = 0; x < cells; ++x)
		{
			const u16 corner = u16(z * row + x);
			for (u16 index : { corner, u16(corner + row), u16(corner + row + 1), corner, u16(corner + row + 1), u16(corner + 1) })
				buffer->Indices.push_back(index);
		}
	buffer->recalculateBoundingBox();
	scene::SMesh* mesh = new scene::SMesh();
	mesh->addMeshBuffer(buffer);
	// The mesh keeps its own reference, so this drop leaves it as the buffer's owner.
	buffer->drop();
	mesh->recalculateBoundingBox();
	return mesh;
}

