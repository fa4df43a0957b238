// Mesh geometry, buffer by buffer and vertex by vertex. Index values must name a vertex of
// their buffer, so that a buffer never draws vertices it does not have.
#include "script/CScriptMeshBuffer.h"
#include "script/scriptMeshBufferNatives.h"

#include <SMesh.h>
#include <SMeshBuffer.h>

using namespace irr;

namespace
{

//! 16-bit index values reach this many vertices.
const u32 MAX_VERTICES = 65536;

// Appends one vertex in the buffer's own vertex type, with a zero normal, zero texture coordinates
// and, for tangent vertices, zero tangent and binormal. A vertex type not listed here appends
// nothing.
void appendVertex(scene::IMeshBuffer* buffer, const core::vector3df& position)
{
	// Opaque white, so that the new vertex shows its material's colours.
	const video::SColor white(0xFFFFFFFF);
	const core::vector3df zero(0, 0, 0);
	switch (buffer->getVertexType())
	{
	case video::EVT_STANDARD:
	{
		const video::S3DVertex vertex(position, zero, white, core::vector2df(0, 0));
		// An index count of 0 means only the vertex list grows.
		buffer->append(&vertex, 1, 0, 0);
		break;
	}
	case video::EVT_2TCOORDS:
	{
		const video::S3DVertex2TCoords vertex(position, zero, white, core::vector2df(0, 0), core::vector2df(0, 0));
		buffer->append(&vertex, 1, 0, 0);
		break;
	}
	case video::EVT_TANGENTS:
	{
		const video::S3DVertexTangents vertex(position, zero, white, core::vector2df(0, 0), zero, zero);
		buffer->append(&vertex, 1, 0, 0);
		break;
	}
	}
}

//! A 16-bit index value that names a vertex of buffer, or -1 after logging message.
s32 readIndexValue(const CScriptArguments& arguments, s32 index, scene::IMeshBuffer* buffer, const c8* message)
{
	// Only 0 to vertexCount-1 is accepted. For a buffer of 4 vertices, 0 to 3 pass, while 4 or -1
	// is logged and answered with -1.
	const s32 value = arguments->getAttributeAsInt(index);
	if (value < 0 || value >= s32(buffer->getVertexCount()))
	{
		arguments.log(message, "the index value names no vertex of the buffer");
		return -1;
	}
	return value;
}

} // end anonymous namespace

s32 hxpGetSceneNodeMeshBufferCount(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	// Processing goes on after a wrong count. The null message keeps CScriptMeshBuffer silent, so
	// only the count is logged.
	if (arguments.count() != 1)
		arguments.log("Could not call hxpGetSceneNodeMeshBufferCount, invalid parameters.");
	// A refused node has no buffers to count: only a wrong count is reported.
	const CScriptMeshBuffer mesh(arguments, 1, 0);
	// A node without a mesh counts 0 buffers rather than returning nothing.
	engine->setReturnValue(mesh.getMesh() ? s32(mesh.getMesh()->getMeshBufferCount()) : s32(0));
	return 0;
}

s32 hxpAddMeshBuffer(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	const CScriptMeshBuffer mesh(arguments, 1, "Could not call hxpAddMeshBuffer, invalid parameters.", true);
	if (!mesh.getMesh())
		return 0;
	// The new buffer starts with one reference. addMeshBuffer takes its own, so the drop below
	// leaves the mesh as the only owner.
	scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
	static_cast<scene::SMesh*>(mesh.getMesh())->addMeshBuffer(buffer);
	buffer->drop();
	return 0;
}

s32 hxpRemoveMeshBuffer(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	const CScriptMeshBuffer mesh(arguments, 2, "Could not call hxpRemoveMeshBuffer, invalid parameters.", true);
	if (!mesh.getBuffer())
		return 0;
	scene::SMesh* staticMesh = static_cast<scene::SMesh*>(mesh.getMesh());
	// Argument 1 is the buffer index that CScriptMeshBuffer already resolved to a buffer, so it is
	// in range here.
	const u32 index = u32(arguments->getAttributeAsInt(1));
	// The mesh's reference is released before erase removes the pointer; the other way round would
	// leak the buffer.
	staticMesh->MeshBuffers[index]->drop();
	staticMesh->MeshBuffers.erase(index);
	// Marks the remaining buffers dirty so that any copies held by the driver are renewed.
	staticMesh->setDirty();
	return 0;
}

s32 hxpGetMeshBufferVertexCount(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	const CScriptMeshBuffer mesh(arguments, 2, "Could not call hxpGetMeshBufferVertexCount, invalid parameters.");
	if (scene::IMeshBuffer* buffer = mesh.getBuffer())
		engine->setReturnValue(s32(buffer->getVertexCount()));
	return 0;
}

s32 hxpGetMeshBufferIndexCount(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	const CScriptMeshBuffer mesh(arguments, 2, "Could not call hxpGetMeshBufferIndexCount, invalid parameters.");
	if (scene::IMeshBuffer* buffer = mesh.getBuffer())
		engine->setReturnValue(s32(buffer->getIndexCount()));
	return 0;
}

s32 hxpAddMeshBufferVertex(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	const CScriptMeshBuffer mesh(arguments, 3, "Could not call hxpLibAddMeshBufferVertex, invalid parameters.");
	scene::IMeshBuffer* buffer = mesh.getBuffer();
	if (!buffer)
		return 0;
	// New vertices are refused once the buffer has 65536, so every vertex stays reachable by a
	// 16-bit index value.
	if (buffer->getVertexCount() >= MAX_VERTICES)
	{
		arguments.log("Could not call hxpLibAddMeshBufferVertex, invalid parameters.", "the buffer is full");
		return 0;
	}
	appendVertex(buffer, arguments->getAttributeAsVector3d(2));
	buffer->setDirty(scene::EBT_VERTEX);
	return 0;
}

s32 hxpAddMeshBufferIndex(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	const c8* message = "Could not call hxpAddMeshBufferIndex, invalid parameters.";
	const CScriptMeshBuffer mesh(arguments, 3, message);
	scene::IMeshBuffer* buffer = mesh.getBuffer();
	// Buffers with 32-bit indices are skipped without a log.
	if (!buffer || buffer->getIndexType() != video::EIT_16BIT)
		return 0;
	const s32 value = readIndexValue(arguments, 2, buffer, message);
	if (value < 0)
		return 0;
	// The buffer adds its vertex count to every index it appends.
	const u16 appended = u16(u32(value) - buffer->getVertexCount());
	// Example: with 10 vertices and value 3, appended is 3 - 10 wrapped to 65529. The buffer adds
	// 10, and 65539 wraps back to 3.
	buffer->append(0, 0, &appended, 1);
	buffer->setDirty(scene::EBT_INDEX);
	return 0;
}

s32 hxpGetMeshBufferIndexValue(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	const CScriptMeshBuffer mesh(arguments, 3, "Could not call hxpGetMeshBufferIndexValue, invalid parameters.");
	// A null index means the arguments named no index, and no value is returned.
	if (const u16* index = mesh.getIndex())
		engine->setReturnValue(s32(*index));
	return 0;
}

s32 hxpSetMeshBufferIndexValue(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	const c8* message = "Could not call hxpSetMeshBufferIndexValue, invalid parameters.";
	const CScriptMeshBuffer mesh(arguments, 4, message);
	u16* index = mesh.getIndex();
	if (!index)
		return 0;
	// The new value is checked against the same buffer, so every index keeps naming an existing
	// vertex.
	const s32 value = readIndexValue(arguments, 3, mesh.getBuffer(), message);
	if (value < 0)
		return 0;
	*index = u16(value);
	mesh.getBuffer()->setDirty(scene::EBT_INDEX);
	return 0;
}

s32 hxpGetMeshBufferVertexPosition(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	const CScriptMeshBuffer mesh(arguments, 3, "Could not call hxpGetMeshBufferVertexPosition, invalid parameters.");
	if (const video::S3DVertex* vertex = mesh.getVertex())
		engine->setReturnValue(vertex->Pos);
	return 0;
}

s32 hxpSetMeshBufferVertexPosition(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	const CScriptMeshBuffer mesh(arguments, 4, "Could not call hxpSetMeshBufferVertexPosition, invalid parameters.");
	if (video::S3DVertex* vertex = mesh.getVertex())
	{
		vertex->Pos = arguments->getAttributeAsVector3d(3);
		mesh.getBuffer()->setDirty(scene::EBT_VERTEX);
	}
	return 0;
}

s32 hxpGetMeshBufferVertexNormal(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	const CScriptMeshBuffer mesh(arguments, 3, "Could not call hxpGetMeshBufferVertexNormal, invalid parameters.");
	if (const video::S3DVertex* vertex = mesh.getVertex())
		engine->setReturnValue(vertex->Normal);
	return 0;
}

s32 hxpSetMeshBufferVertexNormal(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	const CScriptMeshBuffer mesh(arguments, 4, "Could not call hxpSetMeshBufferVertexNormal, invalid parameters.");
	if (video::S3DVertex* vertex = mesh.getVertex())
	{
		vertex->Normal = arguments->getAttributeAsVector3d(3);
		mesh.getBuffer()->setDirty(scene::EBT_VERTEX);
	}
	return 0;
}

s32 hxpGetMeshBufferVertexTextureCoord(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	const CScriptMeshBuffer mesh(arguments, 3, "Could not call hxpGetMeshBufferVertexTextureCoord, invalid parameters.");
	if (const video::S3DVertex* vertex = mesh.getVertex())
		engine->setReturnValue(core::vector3df(vertex->TCoords.X, vertex->TCoords.Y, 0));
	return 0;
}

s32 hxpSetMeshBufferVertexTextureCoord(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	const CScriptMeshBuffer mesh(arguments, 4, "Could not call hxpSetMeshBufferVertexTextureCoord, invalid parameters.");
	if (video::S3DVertex* vertex = mesh.getVertex())
	{
		const core::vector3df coord = arguments->getAttributeAsVector3d(3);
		vertex->TCoords.set(coord.X, coord.Y);
		mesh.getBuffer()->setDirty(scene::EBT_VERTEX);
	}
	return 0;
}

s32 hxpGetMeshBufferVertexColor(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	const CScriptMeshBuffer mesh(arguments, 3, "Could not call hxpGetMeshBufferVertexColor, invalid parameters.");
	if (const video::S3DVertex* vertex = mesh.getVertex())
		engine->setReturnValue(s32(vertex->Color.color));
	return 0;
}

s32 hxpSetMeshBufferVertexColor(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	const CScriptMeshBuffer mesh(arguments, 4, "Could not call hxpSetMeshBufferVertexColor, invalid parameters.");
	if (video::S3DVertex* vertex = mesh.getVertex())
	{
		vertex->Color = arguments.getColor(3);
		mesh.getBuffer()->setDirty(scene::EBT_VERTEX);
	}
	return 0;
}

s32 hxpUpdateSceneNodeBoundingBox(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	// The null message means a node without a mesh is skipped without a log.
	const CScriptMeshBuffer mesh(arguments, 1, 0, true);
	scene::SMesh* staticMesh = static_cast<scene::SMesh*>(mesh.getMesh());
	if (!staticMesh)
		return 0;
	// Each buffer's box is rebuilt first, because the mesh's box is merged from its buffers'
	// boxes.
	for (u32 i = 0; i < staticMesh->getMeshBufferCount(); ++i)
		staticMesh->getMeshBuffer(i)->recalculateBoundingBox();
	staticMesh->recalculateBoundingBox();
	return 0;
}
