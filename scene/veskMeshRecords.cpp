/*
 * Reads and writes the chunked mesh records of the program's format: a static mesh is a box
 * followed by buffer chunks, and a skinned mesh is flags, speed and an optional collision box
 * followed by buffer, joint and animation range chunks. Reading gathers each buffer into a record
 * first. It converts the byte order, scales the colours of older files and repairs the indices,
 * then swaps the arrays into an engine buffer of the record's vertex kind. Skinned reading also
 * links each joint only to an earlier parent, drops references to missing buffers or vertices and
 * thins keys before finalize. The writers emit fields in the order the readers take them.
 */
#include "scene/veskMeshRecords.h"

#include "format/CVeskChunkCursor.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskByteOrder.h"
#include "format/veskAnimationKeys.h"
#include "format/veskChunkTags.h"
#include "format/veskMaterialRecord.h"
#include "format/veskVersion.h"
#include "scene/CVeskSkinnedMeshData.h"

#include <CMeshBuffer.h>
#include <ISceneManager.h>
#include <ISkinnedMesh.h>
#include <SMesh.h>
#include <SSkinMeshBuffer.h>

using namespace irr;

namespace
{

// The engine struct sizes: position 12 + normal 12 + colour 4 + coordinates 8 = 36. A second
// coordinate pair adds 8 (44), and tangent plus binormal add 24 (60).
const size_t STANDARD_VERTEX_BYTES = 36;
const size_t TWO_COORDS_VERTEX_BYTES = 44;
const size_t TANGENTS_VERTEX_BYTES = 60;

//! Name, two matrices, parent and the five counts: a joint chunk shorter than this is damaged.
const long JOINT_FIXED_BYTES = 4 + 2 * 64 + 4 + 5 * 4;

// Writes the fields every vertex kind shares, in the struct's own order, so the stored record
// reads back as the struct.
void writeStandardPart(CVeskSerializer* writer, const video::S3DVertex& v)
{
	writer->writeVector(v.Pos);
	writer->writeVector(v.Normal);
	writer->writeColor(v.Color);
	writer->writeFloat(v.TCoords.X);
	writer->writeFloat(v.TCoords.Y);
}

// Overloads picked by the vertex type writeVertexChunk is made for; the derived kinds write the
// shared part first, then their extra fields.
void writeVertex(CVeskSerializer* writer, const video::S3DVertex& v) { writeStandardPart(writer, v); }

void writeVertex(CVeskSerializer* writer, const video::S3DVertex2TCoords& v)
{
	writeStandardPart(writer, v);
	writer->writeFloat(v.TCoords2.X);
	writer->writeFloat(v.TCoords2.Y);
}

void writeVertex(CVeskSerializer* writer, const video::S3DVertexTangents& v)
{
	writeStandardPart(writer, v);
	writer->writeVector(v.Tangent);
	writer->writeVector(v.Binormal);
}

//! The stored vertex records are the engine's vertex structures, every field a little-endian
//! 32-bit word, so they are read straight into the vertex arrays.
static_assert(sizeof(video::S3DVertex) == STANDARD_VERTEX_BYTES, "standard vertices as stored");
// A change of engine layout stops the build here instead of misreading stored vertices.
static_assert(sizeof(video::S3DVertex2TCoords) == TWO_COORDS_VERTEX_BYTES, "two-coordinate vertices as stored");
static_assert(sizeof(video::S3DVertexTangents) == TANGENTS_VERTEX_BYTES, "tangent vertices as stored");

template <typename T> void readVertices(CVeskDeserializer* reader, const CVeskChunkCursor& chunk, core::array<T>& out)
{
	// Whole vertices only: 80 bytes left in a chunk of standard vertices give 2 vertices (72
	// bytes), and the last 8 bytes are not read here.
	const u32 count = u32(chunk.getBytesLeft() / long(sizeof(T)));
	// Emptying first keeps reallocate from copying vertices of an earlier chunk of the same kind;
	// a later chunk replaces them.
	out.set_used(0);
	out.reallocate(count);
	out.set_used(count);
	reader->readBytes(out.pointer(), u32(count * sizeof(T)));
	// One swap per 32-bit word, e.g. 2 standard vertices are 72 / 4 = 18 words.
	veskLittleEndianToHost32(reinterpret_cast<u32*>(out.pointer()), u32(count * sizeof(T) / 4));
}

template <typename T> void quarterColours(core::array<T>& vertices)
{
	// Integer division with alpha kept: red 255 becomes 63, and 200 becomes 50.
	for (u32 i = 0; i < vertices.size(); ++i)
	{
		video::SColor& c = vertices[i].Color;
		c.set(c.getAlpha(), c.getRed() / 4, c.getGreen() / 4, c.getBlue() / 4);
	}
}

//! A mesh buffer record as read, before it is given to a buffer of its vertex kind.
struct SBufferRecord
{
	// VertexTag 0 means no vertex chunk was read: vertexCount answers 0 and readMeshBuffer returns
	// null.
	SBufferRecord() : VertexTag(0), HasIndices(false) {}

	core::aabbox3df Box;
	video::SMaterial Material;
	u16 VertexTag;
	core::array<video::S3DVertex> Standard;
	core::array<video::S3DVertex2TCoords> TwoCoords;
	core::array<video::S3DVertexTangents> Tangents;
	bool HasIndices;
	core::array<u16> Indices;

	// Only the array of the last vertex chunk kind read counts; the others are never used.
	u32 vertexCount() const
	{
		switch (VertexTag)
		{
		case EVCT_VERTICES_STANDARD: return Standard.size();
		case EVCT_VERTICES_2TCOORDS: return TwoCoords.size();
		case EVCT_VERTICES_TANGENTS: return Tangents.size();
		default: return 0;
		}
	}
};

//! Indices must form whole triangles of existing vertices: the engine's triangle selectors
//! and drawing read three indices at a time and trust every one of them.
void makeIndicesSafe(SBufferRecord& record)
{
	const u32 vertexCount = record.vertexCount();
	// With no vertices every index would be out of range, so all of them go.
	if (vertexCount == 0)
	{
		record.Indices.clear();
		return;
	}
	// Drops a trailing partial triangle. With 4 vertices, the indices 0 1 2 2 3 5 9 become 0 1 2 2
	// 3 0: the 9 is cut off, and the 5 is out of range and becomes 0.
	record.Indices.set_used(record.Indices.size() - record.Indices.size() % 3);
	for (u32 i = 0; i < record.Indices.size(); ++i)
		if (record.Indices[i] >= vertexCount)
			record.Indices[i] = 0;
}

//! Reads the payload of the mesh buffer chunk whose header was read last.
void readBufferRecord(CVeskDeserializer* reader, SBufferRecord& record)
{
	CVeskChunkCursor chunks(reader);
	// The box comes before any sub chunk, just as writeMeshBuffer writes it.
	record.Box = reader->readBox();
	while (chunks.next())
	{
		const u16 tag = chunks.getTag();
		switch (tag)
		{
		case EVCT_MATERIAL:
			record.Material = readMaterial(reader);
			break;
		case EVCT_INDICES:
			// Only the first indices chunk is kept; any later one is passed over.
			if (!record.HasIndices)
			{
				// Two bytes per index, so 12 bytes give 6 indices.
				const u32 count = u32(chunks.getBytesLeft() / 2);
				record.Indices.reallocate(count);
				record.Indices.set_used(count);
				reader->readBytes(record.Indices.pointer(), count * 2);
				veskLittleEndianToHost16(record.Indices.pointer(), count);
				record.HasIndices = true;
			}
			break;
		case EVCT_VERTICES_STANDARD:
			// The last vertex chunk read decides which array the buffer uses.
			record.VertexTag = tag;
			readVertices(reader, chunks, record.Standard);
			break;
		case EVCT_VERTICES_2TCOORDS:
			record.VertexTag = tag;
			readVertices(reader, chunks, record.TwoCoords);
			break;
		case EVCT_VERTICES_TANGENTS:
			record.VertexTag = tag;
			readVertices(reader, chunks, record.Tangents);
			break;
		default:
			break;
		}
	}
	// Checked after every chunk, so the colours are scaled whichever vertex chunk wins.
	if (isVeskVersionOlderThan(reader->getVersion(), 600))
	{
		quarterColours(record.Standard);
		quarterColours(record.TwoCoords);
		quarterColours(record.Tangents);
	}
	// Runs last, so the indices are checked against the final vertex count.
	makeIndicesSafe(record);
}

template <typename T> scene::IMeshBuffer* makeStaticBuffer(SBufferRecord& record, core::array<T>& vertices)
{
	scene::CMeshBuffer<T>* buffer = new scene::CMeshBuffer<T>();
	// The swaps move the arrays without copying them, leaving the record's arrays empty; the
	// caller owns the single reference from new.
	buffer->Vertices.swap(vertices);
	buffer->Indices.swap(record.Indices);
	buffer->Material = record.Material;
	buffer->BoundingBox = record.Box;
	return buffer;
}

void writeMatrix(CVeskSerializer* writer, const core::matrix4& m)
{
	// 16 floats in element order, the same order readMatrix fills them.
	for (u32 i = 0; i < 16; ++i)
		writer->writeFloat(m[i]);
}

core::matrix4 readMatrix(CVeskDeserializer* reader)
{
	// Left uninitialised because all 16 elements are overwritten below.
	core::matrix4 m(core::matrix4::EM4CONST_NOTHING);
	for (u32 i = 0; i < 16; ++i)
		m[i] = reader->readFloat();
	return m;
}

template <typename T> void writeVertexChunk(CVeskSerializer* writer, u16 tag, const T* vertices, u32 count)
{
	// The vertices are stored back to back with no count; readVertices gets the count from the
	// chunk's length.
	writer->beginChunk(tag);
	for (u32 i = 0; i < count; ++i)
		writeVertex(writer, vertices[i]);
	writer->endChunk();
}

//! Reads the payload of the open joint chunk into a new joint of mesh.
void readJoint(CVeskDeserializer* reader, const CVeskChunkCursor& chunk, scene::ISkinnedMesh* mesh,
	core::array<scene::ISkinnedMesh::SJoint*>& joints)
{
	// 4 + 128 + 4 + 20 = 156 bytes. A shorter chunk adds no joint at all, so later parent indices
	// count only the joints actually read.
	if (chunk.getBytesLeft() < JOINT_FIXED_BYTES)
		return;
	core::stringc name;
	reader->readString(name);
	const core::matrix4 local = readMatrix(reader);
	const core::matrix4 globalInversed = readMatrix(reader);
	const s32 parentIndex = reader->readInt();
	// The parent can only be a joint already read: a negative, forward or unknown index makes the
	// joint a root, so no cycle can form.
	scene::ISkinnedMesh::SJoint* parent = parentIndex >= 0 && u32(parentIndex) < joints.size() ? joints[parentIndex] : 0;
	scene::ISkinnedMesh::SJoint* joint = mesh->addJoint(parent);
	joints.push_back(joint);
	joint->Name = name;
	joint->LocalMatrix = local;
	joint->GlobalInversedMatrix = globalInversed;

	// Each clampCount call gets the stored size of one element; here that is 4 bytes for a buffer
	// number.
	u32 count = chunk.clampCount(reader->readInt(), 4);
	joint->AttachedMeshes.reallocate(count);
	for (u32 i = 0; i < count; ++i)
		joint->AttachedMeshes.push_back(reader->readUInt());

	// 16 bytes per key: a frame float plus a 12-byte vector, as for the scale keys below.
	count = chunk.clampCount(reader->readInt(), 16);
	joint->PositionKeys.reallocate(count);
	for (u32 i = 0; i < count; ++i)
	{
		scene::ISkinnedMesh::SPositionKey key;
		key.frame = reader->readFloat();
		key.position = reader->readVector();
		joint->PositionKeys.push_back(key);
	}
	count = chunk.clampCount(reader->readInt(), 16);
	joint->ScaleKeys.reallocate(count);
	for (u32 i = 0; i < count; ++i)
	{
		scene::ISkinnedMesh::SScaleKey key;
		key.frame = reader->readFloat();
		key.scale = reader->readVector();
		joint->ScaleKeys.push_back(key);
	}
	// 20 bytes per key: a frame float plus a 16-byte quaternion.
	count = chunk.clampCount(reader->readInt(), 20);
	joint->RotationKeys.reallocate(count);
	for (u32 i = 0; i < count; ++i)
	{
		scene::ISkinnedMesh::SRotationKey key;
		key.frame = reader->readFloat();
		key.rotation = reader->readQuaternion();
		joint->RotationKeys.push_back(key);
	}
	// 10 bytes per weight: a 2-byte buffer id, a 4-byte vertex id and a 4-byte strength.
	count = chunk.clampCount(reader->readInt(), 10);
	joint->Weights.reallocate(count);
	for (u32 i = 0; i < count; ++i)
	{
		scene::ISkinnedMesh::SWeight weight;
		weight.buffer_id = reader->readUShort();
		weight.vertex_id = reader->readUInt();
		weight.strength = reader->readFloat();
		joint->Weights.push_back(weight);
	}
}

//! Keeps, in order, the elements for which keep answers true; one pass, unlike erasing them
//! one by one.
template <typename T, typename Keep> void keepOnly(core::array<T>& elements, Keep keep)
{
	// Compacts in place: with two buffers, the attached list 0 5 1 becomes 0 1.
	u32 kept = 0;
	for (u32 i = 0; i < elements.size(); ++i)
		if (keep(elements[i]))
			elements[kept++] = elements[i];
	elements.set_used(kept);
}

//! The engine's finalize indexes buffers and vertices by the stored numbers unchecked: drop
//! the references that name no buffer or vertex.
void dropDanglingReferences(scene::ISkinnedMesh* mesh)
{
	// Needs the complete buffer list, so it runs after every chunk has been read; joint chunks may
	// come before the buffers they name.
	core::array<scene::SSkinMeshBuffer*>& buffers = mesh->getMeshBuffers();
	core::array<scene::ISkinnedMesh::SJoint*>& joints = mesh->getAllJoints();
	for (u32 j = 0; j < joints.size(); ++j)
	{
		scene::ISkinnedMesh::SJoint* joint = joints[j];
		keepOnly(joint->AttachedMeshes, [&](u32 buffer) { return buffer < buffers.size(); });
		keepOnly(joint->Weights, [&](const scene::ISkinnedMesh::SWeight& w) {
			// The buffer id is checked first, so buffers is never indexed out of range.
			return w.buffer_id < buffers.size() && w.vertex_id < buffers[w.buffer_id]->getVertexCount();
		});
	}
}

} // end anonymous namespace

// Null when the record had no vertex chunk; otherwise the caller owns one reference.
scene::IMeshBuffer* readMeshBuffer(CVeskDeserializer* reader)
{
	SBufferRecord record;
	readBufferRecord(reader, record);
	switch (record.VertexTag)
	{
	case EVCT_VERTICES_STANDARD: return makeStaticBuffer(record, record.Standard);
	case EVCT_VERTICES_2TCOORDS: return makeStaticBuffer(record, record.TwoCoords);
	case EVCT_VERTICES_TANGENTS: return makeStaticBuffer(record, record.Tangents);
	default: return 0;
	}
}

scene::SMesh* readStaticMesh(CVeskDeserializer* reader)
{
	CVeskChunkCursor chunks(reader);
	scene::SMesh* mesh = new scene::SMesh();
	mesh->BoundingBox = core::aabbox3df(-1, -1, -1, 1, 1, 1);
	mesh->BoundingBox = reader->readBox();
	// Only buffer chunks are taken; other tags are passed over, and buffers that come back null
	// are skipped.
	while (chunks.next())
	{
		if (chunks.getTag() == EVCT_MESH_BUFFER)
		{
			scene::IMeshBuffer* buffer = readMeshBuffer(reader);
			if (buffer)
			{
				mesh->addMeshBuffer(buffer);
				// addMeshBuffer grabs the buffer, so the mesh keeps it after this reference is
				// dropped.
				buffer->drop();
			}
		}
	}
	return mesh;
}

scene::ISkinnedMesh* readSkinnedMesh(CVeskDeserializer* reader, u32 size)
{
	scene::ISceneManager* sceneManager = reader->getDevice() ? reader->getDevice()->getSceneManager() : 0;
	// Without a device or scene manager nothing is read and null is returned.
	if (!sceneManager)
		return 0;
	scene::ISkinnedMesh* mesh = sceneManager->createSkinnedMesh();
	if (!mesh)
		return 0;
	const long start = reader->getPosition();
	// size counts payload bytes from here; end bounds the chunk loop, so chunks past this mesh are
	// not taken.
	const long end = start + long(size);
	CVeskSkinnedMeshData* data = new CVeskSkinnedMeshData();
	data->Flags = reader->readInt();
	data->AnimationSpeed = reader->readFloat();
	// The box is present only when the flags say so, under the same test writeSkinnedMesh writes
	// it.
	if (data->hasCollisionBox())
		data->CollisionBox = reader->readBox();
	core::array<scene::ISkinnedMesh::SJoint*> joints;
	u32 ignoredJoints = 0;
	CVeskChunkCursor chunks(reader, end);
	while (chunks.next())
	{
		switch (chunks.getTag())
		{
		case EVCT_MESH_BUFFER:
		{
			SBufferRecord record;
			readBufferRecord(reader, record);
			// Every buffer chunk adds a buffer, even one without vertices, so the buffer numbers
			// in weights and attached meshes count the same chunks the writer wrote.
			scene::SSkinMeshBuffer* buffer = mesh->addMeshBuffer();
			switch (record.VertexTag)
			{
			case EVCT_VERTICES_2TCOORDS:
				buffer->VertexType = video::EVT_2TCOORDS;
				buffer->Vertices_2TCoords.swap(record.TwoCoords);
				break;
			case EVCT_VERTICES_TANGENTS:
				buffer->VertexType = video::EVT_TANGENTS;
				buffer->Vertices_Tangents.swap(record.Tangents);
				break;
			// No vertex chunk, or a standard one, gives a standard buffer.
			default:
				buffer->VertexType = video::EVT_STANDARD;
				buffer->Vertices_Standard.swap(record.Standard);
				break;
			}
			buffer->Indices.swap(record.Indices);
			buffer->Material = record.Material;
			buffer->setBoundingBox(record.Box);
			break;
		}
		case EVCT_JOINT:
			// Past the limit, joint chunks are only counted; later joints that name one of them as
			// parent become roots.
			if (joints.size() < VESK_MAX_SKINNED_MESH_JOINTS)
				readJoint(reader, chunks, mesh, joints);
			else
				++ignoredJoints;
			break;
		case EVCT_ANIMATION_RANGE:
		{
			SVeskAnimationRange range;
			reader->readString(range.Name);
			range.FirstFrame = reader->readInt();
			range.LastFrame = reader->readInt();
			range.Speed = reader->readFloat();
			data->Ranges.push_back(range);
			break;
		}
		default:
			break;
		}
	}
	if (ignoredJoints)
		reader->getDevice()->getLogger()->log("A skinned mesh has more joints than this player animates; joints ignored",
			core::stringc(ignoredJoints).c_str(), ELL_WARNING);
	// References are cleaned and keys thinned before finalize, which uses them unchecked.
	dropDanglingReferences(mesh);
	for (u32 j = 0; j < joints.size(); ++j)
		dropRedundantAnimationKeys(joints[j]);
	mesh->finalize();
	// The mesh is handed data and this function's reference is dropped; the caller gets the mesh
	// with the reference from createSkinnedMesh.
	CVeskSkinnedMeshData::attach(mesh, data);
	data->drop();
	return mesh;
}

void writeMeshBuffer(CVeskSerializer* writer, scene::IMeshBuffer* buffer)
{
	// Inside the buffer chunk come the box, a material chunk, a vertex chunk and an indices chunk;
	// the two final endChunk calls close the indices chunk, then the buffer chunk.
	writer->beginChunk(EVCT_MESH_BUFFER);
	writer->writeBox(buffer->getBoundingBox());
	writer->beginChunk(EVCT_MATERIAL);
	writeMaterial(writer, buffer->getMaterial());
	writer->endChunk();
	const u32 vertexCount = buffer->getVertexCount();
	// The vertex type picks the tag and the struct cast; any other type is stored as standard
	// vertices.
	switch (buffer->getVertexType())
	{
	case video::EVT_2TCOORDS:
		writeVertexChunk(writer, EVCT_VERTICES_2TCOORDS, static_cast<const video::S3DVertex2TCoords*>(buffer->getVertices()), vertexCount);
		break;
	case video::EVT_TANGENTS:
		writeVertexChunk(writer, EVCT_VERTICES_TANGENTS, static_cast<const video::S3DVertexTangents*>(buffer->getVertices()), vertexCount);
		break;
	default:
		writeVertexChunk(writer, EVCT_VERTICES_STANDARD, static_cast<const video::S3DVertex*>(buffer->getVertices()), vertexCount);
		break;
	}
	writer->beginChunk(EVCT_INDICES);
	const u32 indexCount = buffer->getIndexCount();
	// Each index is stored in two bytes, as readBufferRecord reads them.
	if (buffer->getIndexType() == video::EIT_32BIT)
	{
		const u32* indices = reinterpret_cast<const u32*>(buffer->getIndices());
		for (u32 i = 0; i < indexCount; ++i)
			writer->writeUShort(u16(indices[i]));
	}
	else
	{
		const u16* indices = buffer->getIndices();
		for (u32 i = 0; i < indexCount; ++i)
			writer->writeUShort(indices[i]);
	}
	writer->endChunk();
	writer->endChunk();
}

void writeStaticMesh(CVeskSerializer* writer, scene::IMesh* mesh)
{
	// A null mesh still writes a box, the cube from -1 to 1, so readStaticMesh finds one and
	// builds an empty mesh.
	writer->writeBox(mesh ? mesh->getBoundingBox() : core::aabbox3df(-1, -1, -1, 1, 1, 1));
	if (!mesh)
		return;
	for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
		writeMeshBuffer(writer, mesh->getMeshBuffer(i));
}

void writeSkinnedMesh(CVeskSerializer* writer, scene::ISkinnedMesh* mesh)
{
	const CVeskSkinnedMeshData* data = CVeskSkinnedMeshData::find(mesh);
	// When no data is attached, a default one keeps the flags and speed header the reader expects.
	const CVeskSkinnedMeshData none;
	if (!data)
		data = &none;
	writer->writeInt(data->Flags);
	writer->writeFloat(data->AnimationSpeed);
	if (data->hasCollisionBox())
		writer->writeBox(data->CollisionBox);
	core::array<scene::SSkinMeshBuffer*>& buffers = mesh->getMeshBuffers();
	for (u32 i = 0; i < buffers.size(); ++i)
		writeMeshBuffer(writer, buffers[i]);
	const core::array<scene::ISkinnedMesh::SJoint*>& joints = mesh->getAllJoints();
	for (u32 j = 0; j < joints.size(); ++j)
	{
		const scene::ISkinnedMesh::SJoint* joint = joints[j];
		s32 parentIndex = -1;
		// Only earlier joints are searched, matching readJoint, which links only to joints already
		// read. A joint found in joint 1's Children stores 1; a joint with no earlier parent
		// stores -1 and reads back as a root.
		for (u32 p = 0; p < j && parentIndex < 0; ++p)
			if (joints[p]->Children.linear_search(const_cast<scene::ISkinnedMesh::SJoint*>(joint)) >= 0)
				parentIndex = s32(p);
		writer->beginChunk(EVCT_JOINT);
		writer->writeString(joint->Name);
		writeMatrix(writer, joint->LocalMatrix);
		writeMatrix(writer, joint->GlobalInversedMatrix);
		writer->writeInt(parentIndex);
		// Each list is preceded by its count, which readJoint reads before the elements.
		writer->writeInt(s32(joint->AttachedMeshes.size()));
		for (u32 i = 0; i < joint->AttachedMeshes.size(); ++i)
			writer->writeUInt(joint->AttachedMeshes[i]);
		writer->writeInt(s32(joint->PositionKeys.size()));
		for (u32 i = 0; i < joint->PositionKeys.size(); ++i)
		{
			writer->writeFloat(joint->PositionKeys[i].frame);
			writer->writeVector(joint->PositionKeys[i].position);
		}
		writer->writeInt(s32(joint->ScaleKeys.size()));
		for (u32 i = 0; i < joint->ScaleKeys.size(); ++i)
		{
			writer->writeFloat(joint->ScaleKeys[i].frame);
			writer->writeVector(joint->ScaleKeys[i].scale);
		}
		writer->writeInt(s32(joint->RotationKeys.size()));
		for (u32 i = 0; i < joint->RotationKeys.size(); ++i)
		{
			writer->writeFloat(joint->RotationKeys[i].frame);
			writer->writeQuaternion(joint->RotationKeys[i].rotation);
		}
		writer->writeInt(s32(joint->Weights.size()));
		for (u32 i = 0; i < joint->Weights.size(); ++i)
		{
			writer->writeUShort(joint->Weights[i].buffer_id);
			writer->writeUInt(joint->Weights[i].vertex_id);
			writer->writeFloat(joint->Weights[i].strength);
		}
		writer->endChunk();
	}
	// The ranges follow all the joints, each in its own chunk of name, first frame, last frame and
	// speed.
	for (u32 i = 0; i < data->Ranges.size(); ++i)
	{
		const SVeskAnimationRange& range = data->Ranges[i];
		writer->beginChunk(EVCT_ANIMATION_RANGE);
		writer->writeString(range.Name);
		writer->writeInt(range.FirstFrame);
		writer->writeInt(range.LastFrame);
		writer->writeFloat(range.Speed);
		writer->endChunk();
	}
}
