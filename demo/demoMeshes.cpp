/*
 * Builds the demo's static meshes from textured boxes and quads, and writes skinned meshes into a
 * document as embedded records. addQuad is the basic step, and addBoxFaces lays six quads to make
 * a box. Each create function fills a new buffer, and meshOf then wraps it in a mesh with its
 * bounding boxes computed, returning one reference. The embed functions attach the named ranges to
 * a skinned mesh, serialise it into memory and add the bytes to the document. They then detach the
 * ranges and drop the mesh.
 */
#include "demoMeshes.h"

#include "format/CMemoryWriteFile.h"
#include "document/CVeskDocument.h"
#include "format/CVeskSerializer.h"
#include "scene/veskMeshRecords.h"
#include "scene/CVeskSkinnedMeshData.h"

using namespace irr;

namespace
{

const video::SColor WHITE(255, 255, 255, 255);

//! Appends one quad (corners counter-clockwise seen from outside) to buffer.
void addQuad(scene::SMeshBuffer* buffer, const core::vector3df corners[4], const core::vector3df& normal, f32 uTiles, f32 vTiles,
	video::SColor colour)
{
	// Indices are 16-bit and offset by the vertices already present, so a buffer must stay under
	// 65536 vertices.
	const u16 first = u16(buffer->Vertices.size());
	// Corner 0 gets v = vTiles and corner 3 gets v = 0. With corners given bottom-left,
	// bottom-right, top-right, top-left, the image stands upright, repeated uTiles across and
	// vTiles up.
	const core::vector2df uv[4] = { { 0, vTiles }, { uTiles, vTiles }, { uTiles, 0 }, { 0, 0 } };
	for (int i = 0; i < 4; ++i)
		buffer->Vertices.push_back(video::S3DVertex(corners[i], normal, colour, uv[i]));
	// The triangles 0-2-1 and 0-3-2 run against the corner order, giving the clockwise winding
	// from outside that the screen's front also uses.
	const u16 order[6] = { 0, 2, 1, 0, 3, 2 };
	for (u16 index : order)
		buffer->Indices.push_back(u16(first + index));
}


scene::SMesh* meshOf(scene::SMeshBuffer* buffer)
{
	// The buffer's box must be current before the mesh's box is derived from it. The mesh grabs
	// the buffer, so the creation reference is dropped.
	buffer->recalculateBoundingBox();
	scene::SMesh* mesh = new scene::SMesh();
	mesh->addMeshBuffer(buffer);
	buffer->drop();
	mesh->recalculateBoundingBox();
	return mesh;
}

} // end anonymous namespace

void addBoxFaces(scene::SMeshBuffer* buffer, const core::vector3df& h, f32 tileSize, f32 bottom, video::SColor colour)
{
	const f32 x0 = -h.X, x1 = h.X, y0 = bottom, y1 = bottom + 2 * h.Y, z0 = -h.Z, z1 = h.Z;
	// These are tile counts per edge: for h = (1, 2, 1) and tileSize 2 they are u = 1, v = 2, w =
	// 1. Sides use w across and v up, while top and bottom use u by w.
	const f32 u = 2 * h.X / tileSize, v = 2 * h.Y / tileSize, w = 2 * h.Z / tileSize;
	const core::vector3df front[4] = { { x0, y0, z0 }, { x1, y0, z0 }, { x1, y1, z0 }, { x0, y1, z0 } };
	const core::vector3df back[4] = { { x1, y0, z1 }, { x0, y0, z1 }, { x0, y1, z1 }, { x1, y1, z1 } };
	const core::vector3df left[4] = { { x0, y0, z1 }, { x0, y0, z0 }, { x0, y1, z0 }, { x0, y1, z1 } };
	const core::vector3df right[4] = { { x1, y0, z0 }, { x1, y0, z1 }, { x1, y1, z1 }, { x1, y1, z0 } };
	const core::vector3df top[4] = { { x0, y1, z0 }, { x1, y1, z0 }, { x1, y1, z1 }, { x0, y1, z1 } };
	const core::vector3df under[4] = { { x0, y0, z1 }, { x1, y0, z1 }, { x1, y0, z0 }, { x0, y0, z0 } };
	addQuad(buffer, front, core::vector3df(0, 0, -1), u, v, colour);
	addQuad(buffer, back, core::vector3df(0, 0, 1), u, v, colour);
	addQuad(buffer, left, core::vector3df(-1, 0, 0), w, v, colour);
	addQuad(buffer, right, core::vector3df(1, 0, 0), w, v, colour);
	addQuad(buffer, top, core::vector3df(0, 1, 0), u, w, colour);
	addQuad(buffer, under, core::vector3df(0, -1, 0), u, w, colour);
}

scene::SMesh* createGroundMesh(f32 size, u32 cells, f32 tiles)
{
	scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
	// cells must be at least 1. The grid has (cells + 1)² vertices, so 16-bit indices allow at
	// most 255 cells.
	const f32 step = size / f32(cells);
	for (u32 z = 0; z <= cells; ++z)
		for (u32 x = 0; x <= cells; ++x)
			buffer->Vertices.push_back(video::S3DVertex(-size / 2 + x * step, 0.f, -size / 2 + z * step, 0, 1, 0, WHITE,
				tiles * f32(x) / f32(cells), tiles * f32(z) / f32(cells)));
	for (u32 z = 0; z < cells; ++z)
		for (u32 x = 0; x < cells; ++x)
		{
			// For cells = 2, the quad at x = 0, z = 0 has a = 0, b = 1, c = 3, d = 4, giving
			// triangles 0-3-1 and 1-3-4.
			const u16 a = u16(z * (cells + 1) + x), b = u16(a + 1), c = u16(a + cells + 1), d = u16(c + 1);
			const u16 order[6] = { a, c, b, b, c, d };
			for (u16 index : order)
				buffer->Indices.push_back(index);
		}
	return meshOf(buffer);
}

scene::SMesh* createBoxMesh(const core::vector3df& halfSize, f32 tileSize)
{
	scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
	addBoxFaces(buffer, halfSize, tileSize, 0.f);
	return meshOf(buffer);
}

scene::SMesh* createScreenMesh(f32 width, f32 height, video::ITexture* texture)
{
	scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
	const video::SColor quarterWhite(255, 64, 64, 64);
	const core::vector3df facing(0.f, 0.f, -1.f);
	const f32 left = -width / 2, right = width / 2;
	buffer->Vertices.push_back(video::S3DVertex(left, 0.f, 0.f, facing.X, facing.Y, facing.Z, quarterWhite, 0.f, 1.f));
	buffer->Vertices.push_back(video::S3DVertex(right, 0.f, 0.f, facing.X, facing.Y, facing.Z, quarterWhite, 1.f, 1.f));
	buffer->Vertices.push_back(video::S3DVertex(right, height, 0.f, facing.X, facing.Y, facing.Z, quarterWhite, 1.f, 0.f));
	buffer->Vertices.push_back(video::S3DVertex(left, height, 0.f, facing.X, facing.Y, facing.Z, quarterWhite, 0.f, 0.f));
	// Clockwise as seen from the front.
	const u16 indices[] = { 3, 2, 1, 3, 1, 0 };
	for (u16 index : indices)
		buffer->Indices.push_back(index);
	scene::SMesh* mesh = meshOf(buffer);
	setMeshTexture(mesh, texture);
	// This must follow setMeshTexture, which turns lighting on for every buffer.
	mesh->getMeshBuffer(0)->getMaterial().Lighting = false;
	return mesh;
}

scene::SMesh* createPedestalMesh(f32 height, video::SColor crystalColour)
{
	// Grey stone, so that the light it stands in shows on it.
	const video::SColor stoneColour(255, 120, 120, 124);
	scene::SMeshBuffer* stone = new scene::SMeshBuffer();
	// For height 1, the base spans 0 to 0.12, the shaft 0.12 to 0.7, the cap 0.7 to 0.8 and the
	// crystal 0.8 to 1.
	const f32 base = height * 0.12f, cap = height * 0.1f, crystal = height * 0.2f;
	const f32 tileSize = height * 0.5f;
	const f32 capBottom = height - crystal - cap;
	addBoxFaces(stone, core::vector3df(height * 0.4f, base / 2, height * 0.4f), tileSize, 0.f, stoneColour);
	addBoxFaces(stone, core::vector3df(height * 0.22f, (capBottom - base) / 2, height * 0.22f), tileSize, base, stoneColour);
	addBoxFaces(stone, core::vector3df(height * 0.32f, cap / 2, height * 0.32f), tileSize, capBottom, stoneColour);
	scene::SMeshBuffer* top = new scene::SMeshBuffer();
	addBoxFaces(top, core::vector3df(height * 0.14f, crystal / 2, height * 0.14f), tileSize, height - crystal, crystalColour);
	scene::SMesh* mesh = meshOf(stone);
	// meshOf handled only the stone buffer, so the crystal buffer's box, its hand-over and the
	// mesh's box are settled by hand.
	top->recalculateBoundingBox();
	mesh->addMeshBuffer(top);
	top->drop();
	mesh->recalculateBoundingBox();
	return mesh;
}

void setMeshTexture(scene::SMesh* mesh, video::ITexture* texture)
{
	for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
	{
		video::SMaterial& material = mesh->getMeshBuffer(i)->getMaterial();
		// This overwrites the buffer's material type and lighting, so a caller wanting other
		// settings changes them afterwards.
		material.MaterialType = video::EMT_SOLID;
		material.Lighting = true;
		material.setTexture(0, texture);
	}
}

void embedSwayingBox(CVeskDocument* document, const char* name, video::ITexture* texture)
{
	scene::ISkinnedMesh* mesh = document->getDevice()->getSceneManager()->createSkinnedMesh();
	scene::SSkinMeshBuffer* buffer = mesh->addMeshBuffer();
	scene::SMeshBuffer box;
	addBoxFaces(&box, core::vector3df(1, 2, 1), 2.f, 0.f);
	for (u32 i = 0; i < box.Vertices.size(); ++i)
		buffer->Vertices_Standard.push_back(box.Vertices[i]);
	buffer->Indices = box.Indices;
	buffer->Material.setTexture(0, texture);
	buffer->recalculateBoundingBox();

	scene::ISkinnedMesh::SJoint* base = mesh->addJoint(0);
	base->Name = "base";
	scene::ISkinnedMesh::SJoint* top = mesh->addJoint(base);
	top->Name = "top";
	// The top joint sits 2 units up, and its inverse bind matrix undoes that offset so that its
	// vertices are measured from the joint.
	top->LocalMatrix.setTranslation(core::vector3df(0, 2, 0));
	top->GlobalInversedMatrix.setTranslation(core::vector3df(0, -2, 0));
	for (u32 i = 0; i < buffer->Vertices_Standard.size(); ++i)
	{
		// Vertices lie only at y = 0 and y = 4, so each of the twelve at the top follows top whole
		// and the rest follow base.
		scene::ISkinnedMesh::SWeight* weight = mesh->addWeight(buffer->Vertices_Standard[i].Pos.Y > 1.f ? top : base);
		weight->buffer_id = 0;
		weight->vertex_id = i;
		weight->strength = 1.f;
	}
	const f32 angles[3] = { -15.f, 15.f, -15.f };
	for (u32 k = 0; k < 3; ++k)
	{
		scene::ISkinnedMesh::SRotationKey* rotation = mesh->addRotationKey(top);
		// Keys at frames 0, 30 and 60 swing about Z between -15 and 15 degrees. The position key
		// keeps the 2 unit offset and raises it by 0.2 only at frame 30, where k % 2 is 1.
		rotation->frame = f32(k * 30);
		rotation->rotation.set(core::vector3df(0, 0, angles[k] * core::DEGTORAD));
		scene::ISkinnedMesh::SPositionKey* position = mesh->addPositionKey(top);
		position->frame = f32(k * 30);
		position->position.set(0, 2.f + 0.2f * f32(k % 2), 0);
	}
	mesh->finalize();

	CVeskSkinnedMeshData* data = new CVeskSkinnedMeshData();
	data->AnimationSpeed = 0.03f;
	// The range 0 to 60 spans exactly the three keys.
	SVeskAnimationRange sway = { "sway", 0, 60, 0.03f };
	data->Ranges.push_back(sway);
	CVeskSkinnedMeshData::attach(mesh, data);
	data->drop();

	embedSkinnedMesh(document, name, mesh);
	// The ranges are taken off the mesh once it is written, before the creation reference is
	// dropped.
	CVeskSkinnedMeshData::detach(mesh);
	mesh->drop();
}

void embedSkinnedMesh(CVeskDocument* document, const char* name, scene::ISkinnedMesh* mesh)
{
	CMemoryWriteFile* file = new CMemoryWriteFile(name);
	CVeskSerializer* writer = new CVeskSerializer(file);
	writeSkinnedMesh(writer, mesh);
	writer->drop();
	SVeskEmbeddedFile entry;
	// The kind flag marks the bytes as a skinned mesh record, stored under the same name as the
	// memory file.
	entry.KindFlags = SVeskEmbeddedFile::KIND_SKINNED_MESH;
	entry.Name = name;
	entry.Data = file->getData();
	file->drop();
	document->addEmbeddedFile(entry);
}
