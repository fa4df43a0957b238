/*
 * Resolves the node argument of a mesh-buffer script function to its mesh once, in the
 * constructor. Buffers, vertices and index slots are then served from that mesh by the numbers in
 * arguments 1 and 2. Every accessor rechecks its range on each call and returns null instead of
 * failing, so callers test the pointer before writing through it.
 */
#include "script/CScriptMeshBuffer.h"

#include "format/veskTypeCodes.h"

#include <IMeshSceneNode.h>
#include <SMesh.h>

using namespace irr;

namespace
{

bool hasEditableMesh(scene::ISceneNode* node)
{
	const u32 type = u32(node->getType());
	// Accepts the engine's mesh node type and this player's mesh and water codes. The dynamic_cast
	// that follows still confirms the node is an IMeshSceneNode.
	return type == scene::ESNT_MESH || type == VESK_NODE_MESH || type == VESK_NODE_WATER;
}

} // end anonymous namespace

CScriptMeshBuffer::CScriptMeshBuffer(const CScriptArguments& arguments, s32 count, const c8* message, bool staticMesh)
	: Arguments(arguments), Mesh(0)
{
	scene::ISceneNode* node = arguments.count() == count ? arguments.getNode(0) : 0;
	scene::IMeshSceneNode* meshNode = node && hasEditableMesh(node) ? dynamic_cast<scene::IMeshSceneNode*>(node) : 0;
	scene::IMesh* mesh = meshNode ? meshNode->getMesh() : 0;
	// staticMesh asks for an SMesh, whose buffer array can change; any other mesh type is refused.
	if (mesh && staticMesh && !dynamic_cast<scene::SMesh*>(mesh))
		mesh = 0;
	// Logged once here; later null results from the accessors log nothing.
	if (!mesh && message)
		arguments.log(message);
	Mesh = mesh;
}

scene::IMeshBuffer* CScriptMeshBuffer::getBuffer() const
{
	const s32 index = Arguments->getAttributeAsInt(1);
	// Negative and too-large indices both give null: a mesh of 3 buffers accepts 0 to 2.
	if (!Mesh || index < 0 || index >= s32(Mesh->getMeshBufferCount()))
		return 0;
	return Mesh->getMeshBuffer(u32(index));
}

video::S3DVertex* CScriptMeshBuffer::getVertex() const
{
	scene::IMeshBuffer* buffer = getBuffer();
	const s32 index = Arguments->getAttributeAsInt(2);
	if (!buffer || index < 0 || index >= s32(buffer->getVertexCount()))
		return 0;
	const video::E_VERTEX_TYPE type = buffer->getVertexType();
	if (type != video::EVT_STANDARD && type != video::EVT_2TCOORDS && type != video::EVT_TANGENTS)
		return 0;
	u8* vertices = static_cast<u8*>(buffer->getVertices());
	// Steps by the layout's pitch and casts to the standard vertex, whose fields lead every
	// accepted layout. For the two-coordinate and tangent layouts, the larger pitch skips their
	// extra fields.
	return reinterpret_cast<video::S3DVertex*>(vertices + size_t(index) * video::getVertexPitchFromType(type));
}

u16* CScriptMeshBuffer::getIndex() const
{
	scene::IMeshBuffer* buffer = getBuffer();
	const s32 index = Arguments->getAttributeAsInt(2);
	// 32-bit index buffers are refused, because the result is a 16-bit pointer.
	if (!buffer || buffer->getIndexType() != video::EIT_16BIT || index < 0 || index >= s32(buffer->getIndexCount()))
		return 0;
	return buffer->getIndices() + index;
}
