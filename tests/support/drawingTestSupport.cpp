#include "tests/support/drawingTestSupport.h"

using namespace irr;

namespace hxtest
{

scene::SMeshBuffer* createSquare(f32 h, video::SColor color, video::E_MATERIAL_TYPE type)
{
	scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
	const f32 corners[4][2] = { { -h, -h }, { h, -h }, { h, h }, { -h, h } };
	for (const auto& corner : corners)
		buffer->Vertices.push_back(video::S3DVertex(corner[0], corner[1], 0, 0, 0, -1, color, 0, 0));
	const u16 indices[6] = { 0, 1, 2, 0, 2, 3 };
	for (u16 index : indices)
		buffer->Indices.push_back(index);
	buffer->Material.Lighting = false;
	buffer->Material.BackfaceCulling = false;
	buffer->Material.MaterialType = type;
	buffer->recalculateBoundingBox();
	return buffer;
}

scene::SMesh* createMesh(const std::vector<scene::SMeshBuffer*>& buffers)
{
	scene::SMesh* mesh = new scene::SMesh();
	for (scene::SMeshBuffer* buffer : buffers)
	{
		mesh->addMeshBuffer(buffer);
		buffer->drop();
	}
	mesh->recalculateBoundingBox();
	return mesh;
}

} // end namespace hxtest
