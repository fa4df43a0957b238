/*
 * Prepares a mesh for triangle selection. If every buffer's index count is a multiple of three,
 * the mesh itself is returned with a new reference. Otherwise each buffer's positions and whole
 * triangles are copied into a fresh mesh.
 */
#include "scene/veskSelectableMesh.h"

#include <SMesh.h>
#include <SMeshBuffer.h>

using namespace irr;

namespace
{

bool holdsWholeTriangles(const scene::IMesh* mesh)
{
	for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
		if (mesh->getMeshBuffer(i)->getIndexCount() % 3)
			return false;
	return true;
}

//! A buffer of buffer's positions and whole triangles, all a selector reads. One reference.
scene::SMeshBuffer* createWholeTriangles(const scene::IMeshBuffer* buffer)
{
	scene::SMeshBuffer* positions = new scene::SMeshBuffer();
	const u32 vertexCount = buffer->getVertexCount();
	positions->Vertices.reallocate(vertexCount);
	for (u32 i = 0; i < vertexCount; ++i)
		positions->Vertices.push_back(video::S3DVertex(buffer->getPosition(i), core::vector3df(0, 1, 0),
			video::SColor(0xFFFFFFFF), core::vector2df(0, 0)));
	// Rounds down to whole triangles: 8 indices give 6, and the trailing two are left out.
	const u32 indexCount = buffer->getIndexCount() / 3 * 3;
	positions->Indices.reallocate(indexCount);
	for (u32 i = 0; i < indexCount; ++i)
		positions->Indices.push_back(buffer->getIndices()[i]);
	return positions;
}

} // end anonymous namespace

scene::IMesh* createSelectableMesh(scene::IMesh* mesh)
{
	if (holdsWholeTriangles(mesh))
	{
		mesh->grab();
		return mesh;
	}
	scene::SMesh* copy = new scene::SMesh();
	for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
	{
		scene::SMeshBuffer* buffer = createWholeTriangles(mesh->getMeshBuffer(i));
		copy->addMeshBuffer(buffer);
		// The mesh holds its own reference after addMeshBuffer, so the creation reference is
		// dropped.
		buffer->drop();
	}
	// The source box is reused, not recomputed from the copied positions.
	copy->setBoundingBox(mesh->getBoundingBox());
	return copy;
}
