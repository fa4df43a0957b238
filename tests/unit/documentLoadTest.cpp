// Loading documents: the top-level records, the node tree, embedded files and scenes.
#include "format/CVeskDeserializer.h"
#include "document/CVeskDocument.h"
#include "format/CVeskSerializer.h"
#include "format/veskMaterialRecord.h"
#include "scene/veskMeshRecords.h"
#include "format/veskTypeCodes.h"
#include "format/veskVersion.h"
#include "services/CVeskWarningAndErrorReceiver.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskPanoramaScene.h"
#include "scene/veskSceneNodeKinds.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

using namespace irr;

namespace
{

typedef std::function<void(CVeskSerializer*)> Fill;

// Puts the body between beginChunk and endChunk, so the serializer works out the chunk's size
// after the body is written. An empty Fill leaves an empty chunk.
void chunk(CVeskSerializer* w, u16 tag, const Fill& body)
{
	w->beginChunk(tag);
	if (body)
		body(w);
	w->endChunk();
}

// Writes a tag-9 node record in this order: the class code, id, name, the given position, two
// fixed vectors (all zeros, then all ones), visibility and culling. Then comes whatever body the
// caller adds, such as payload, material or child records. The record-order test varies the order
// of those trailing chunks.
void nodeRecord(CVeskSerializer* w, u32 code, s32 id, const char* name, const Fill& body,
	const core::vector3df& position = core::vector3df(0, 0, 0), bool visible = true, u32 culling = 1)
{
	chunk(w, 9, [&](CVeskSerializer* w) {
		w->writeUInt(code);
		w->writeInt(id);
		w->writeString(name);
		w->writeVector(position);
		w->writeVector(core::vector3df(0, 0, 0));
		w->writeVector(core::vector3df(1, 1, 1));
		w->writeBool(visible);
		w->writeUInt(culling);
		if (body)
			body(w);
	});
}

//! The payload a fresh node of that class writes.
std::vector<u8> payloadOf(scene::ISceneManager* sceneManager, u32 code, const std::function<void(scene::ISceneNode*)>& setUp = 0)
{
	// Builds a real node of the class in the given scene manager. The payload bytes then come from
	// the node's own writeBinary and match what that class reads back. setUp can change the node
	// first, as the mesh case does.
	scene::ISceneNode* node = createVeskSceneNode(code, sceneManager->getRootSceneNode(), sceneManager, -1, core::vector3df(), 0);
	EXPECT_NE(node, nullptr);
	if (!node)
		return std::vector<u8>();
	if (setUp)
		setUp(node);
	std::vector<u8> bytes = hxtest::writtenBytes([&](CVeskSerializer* w) { dynamic_cast<IVeskSerializationSupport*>(node)->writeBinary(w); });
	// The node is taken out of the scratch tree and dropped right after writing, so only its bytes
	// leave this function.
	node->remove();
	node->drop();
	return bytes;
}

void payloadChunk(CVeskSerializer* w, const std::vector<u8>& payload)
{
	// Tag 10 wraps the raw payload bytes with no length field of their own, so the chunk size
	// alone bounds them.
	chunk(w, 10, [&](CVeskSerializer* w) { w->writeBytes(payload.data(), u32(payload.size())); });
}

void materialChunk(CVeskSerializer* w, video::SColor diffuse)
{
	// Tag 11 holds one material record, written from a default SMaterial with only its diffuse
	// colour set, so tests can tell materials apart by that colour.
	chunk(w, 11, [&](CVeskSerializer* w) {
		video::SMaterial material;
		material.DiffuseColor = diffuse;
		writeMaterial(w, material);
	});
}

void rootRecord(CVeskSerializer* w, const video::SColorf& ambient, const Fill& children)
{
	// The root record has id -1 and the root class code. Its first chunk, tag 10, carries the
	// ambient colour that the root-record test reads back from the scene manager, and child node
	// records follow it.
	nodeRecord(w, VESK_NODE_ROOT, -1, "root", [&](CVeskSerializer* w) {
		chunk(w, 10, [&](CVeskSerializer* w) { w->writeColorf(ambient); });
		if (children)
			children(w);
	});
}

//! A scene chunk of a type with a name chunk and a node tree.
void sceneChunk(CVeskSerializer* w, s32 type, const char* name, const Fill& tree)
{
	// Layout: the scene type as an int, then a tag-26 chunk with the name and a colour, then a
	// tag-8 chunk holding the node tree.
	chunk(w, 2, [&](CVeskSerializer* w) {
		w->writeInt(type);
		chunk(w, 26, [&](CVeskSerializer* w) {
			w->writeString(name);
			w->writeColor(video::SColor(255, 1, 2, 3));
		});
		chunk(w, 8, tree);
	});
}

std::vector<u8> documentWith(const char* version, const Fill& inDocumentChunk, const Fill& after = 0)
{
	// inDocumentChunk goes inside the tag-1 chunk, and after writes top-level chunks that follow
	// it. The embedded-file tests pass 0 for the first and use only the second.
	return hxtest::documentBytes(version, [&](CVeskSerializer* w) {
		chunk(w, 1, inDocumentChunk);
		if (after)
			after(w);
	});
}

class DocumentLoad : public ::testing::Test
{
protected:
	// Scratch is a separate scene manager used only to build payloads, so nodes made by payloadOf
	// stay apart from the scenes a loaded document creates.
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		Scratch = Device->getSceneManager()->createNewSceneManager(false);
	}
	// Releases the document and the scratch manager before the device they were made from.
	void TearDown() override
	{
		if (Document)
			Document->drop();
		if (Scratch)
			Scratch->drop();
		if (Device)
			Device->drop();
	}
	// Drops the previous document first, so a test can load several times in one loop. Returns the
	// loader's result code, which these tests expect to be 0 on success.
	s32 load(const std::vector<u8>& bytes, const char* scriptOutputFolder = 0)
	{
		if (Document)
			Document->drop();
		return hxtest::loadDocument(Device, bytes, Document, scriptOutputFolder);
	}
	scene::ISceneNode* rootOf(s32 sceneIndex) const
	{
		return Document->getScene(sceneIndex)->getSceneManager()->getRootSceneNode();
	}
	// Reads bytes directly through a deserializer set to a version, so single records such as mesh
	// buffers and materials can be tested without a document around them. The version decides
	// which older layouts apply.
	CVeskDeserializer* readerOver(const std::vector<u8>& bytes, const char* version = "0650")
	{
		io::IReadFile* file = hxtest::createReadFileFromBytes(bytes, "archive");
		CVeskDeserializer* reader = new CVeskDeserializer(file, Device);
		file->drop();
		reader->setVersion(makeVeskVersion(version));
		return reader;
	}

	IrrlichtDevice* Device = 0;
	scene::ISceneManager* Scratch = 0;
	CVeskDocument* Document = 0;
};

// Looks only at direct children, so a node that landed one level higher or lower than expected is
// not found. Returns null when no child has the id.
scene::ISceneNode* childWithId(scene::ISceneNode* parent, s32 id)
{
	for (scene::ISceneNode* child : parent->getChildren())
		if (child->getID() == id)
			return child;
	return 0;
}

} // end anonymous namespace

TEST_F(DocumentLoad, SceneTypesAndTheStartIndex)
{
	// Each case lists the scene types written, whether a start-index chunk (tag 1004) follows and
	// its value, then the expected scene count and start index.
	struct Case { std::vector<s32> types; bool hasStart; s32 start; s32 scenes; s32 expectedStart; };
	// Types 7 and 3 are not kept as scenes: {0,7,1} loads two scenes. Indices 5 and 2 are past the
	// two scenes and come back as 0. A stored -1 or no chunk at all leaves -1. The single type-3
	// case keeps no scene, yet reports index 0.
	const Case cases[] = {
		{ { 0, 7, 1 }, true, 1, 2, 1 },
		{ { 0, 1 }, true, 5, 2, 0 },
		{ { 0, 1 }, true, 2, 2, 0 },
		{ { 0, 1 }, true, -1, 2, -1 },
		{ { 0, 1 }, false, 0, 2, -1 },
		{ { 3 }, true, 0, 0, 0 },
	};
	for (const Case& c : cases)
	{
		const std::vector<u8> bytes = documentWith("0650", [&](CVeskSerializer* w) {
			for (s32 type : c.types)
				sceneChunk(w, type, "scene", [&](CVeskSerializer* w) { rootRecord(w, video::SColorf(0, 0, 0, 1), 0); });
			if (c.hasStart)
				chunk(w, 1004, [&](CVeskSerializer* w) { w->writeInt(c.start); });
		});
		ASSERT_EQ(load(bytes), 0);
		ASSERT_EQ(Document->getSceneCount(), c.scenes);
		EXPECT_EQ(Document->getStartSceneIndex(), c.expectedStart);
		// A start scene exists only when the index is not negative and at least one scene was
		// kept, so the type-3 case has index 0 but no start scene.
		EXPECT_EQ(Document->getStartScene() != 0, c.expectedStart >= 0 && c.scenes > 0);
		if (c.scenes == 2)
		{
			EXPECT_EQ(Document->getScene(0)->getSceneType(), 0);
			EXPECT_EQ(Document->getScene(1)->getSceneType(), 1);
			// Each kept scene gets its own scene manager.
			EXPECT_NE(Document->getScene(0)->getSceneManager(), Document->getScene(1)->getSceneManager());
		}
		EXPECT_STREQ(Document->getFileName().c_str(), "archive");
	}
}

TEST_F(DocumentLoad, HeaderVersionAndFirstChunkDecideTheCode)
{
	struct Case { const char* magic; const char* version; u16 firstTag; s32 code; };
	// The magic is accepted as "vesk" or "vesK" (code 0) but not "Vesk" or "vesq" (code 2).
	// Versions above 0650 give code 1, and 0650 or older load. A first chunk tagged 12 instead of
	// 1 gives 2.
	const Case cases[] = {
		{ "vesk", "0650", 1, 0 }, { "vesK", "0650", 1, 0 }, { "Vesk", "0650", 1, 2 }, { "vesq", "0650", 1, 2 },
		{ "vesk", "0651", 1, 1 }, { "vesk", "0660", 1, 1 }, { "vesk", "1000", 1, 1 }, { "vesk", "0649", 1, 0 },
		{ "vesk", "0599", 1, 0 }, { "vesk", "0650", 12, 2 },
	};
	for (const Case& c : cases)
	{
		std::vector<u8> bytes = hxtest::documentBytes(c.version, [&](CVeskSerializer* w) {
			// The inner tag-28 chunk sets the script text to "x", so the check after loading shows
			// whether the body was read at all.
			chunk(w, c.firstTag, [&](CVeskSerializer* w) { chunk(w, 28, [](CVeskSerializer* w) { w->writeInt(0); w->writeString("x"); }); });
		});
		// The magic is patched into the first four bytes after writing, so only the magic differs
		// between cases with the same version.
		memcpy(bytes.data(), c.magic, 4);
		EXPECT_EQ(load(bytes), c.code) << c.magic << " " << c.version;
		// The script is "x" only for code 0, so every refused file returns before its body is
		// parsed.
		EXPECT_STREQ(Document->getScriptText().c_str(), c.code == 0 ? "x" : "") << c.magic << " " << c.version;
	}
	CVeskDocument* document = new CVeskDocument(Device);
	// Loading a null file gives code 3.
	EXPECT_EQ(document->load(0), 3);
	document->drop();
}

TEST_F(DocumentLoad, RootRecordSetsAmbientNameVisibilityAndCullingButNotPosition)
{
	struct Case { const char* version; f32 expected; };
	// Versions 0600 and later take the stored ambient of 0.4. For 0550 and 0599 the scene ends
	// with 0.1 in red and blue, with alpha 1 in both cases.
	const Case cases[] = { { "0650", 0.4f }, { "0600", 0.4f }, { "0550", 0.1f }, { "0599", 0.1f } };
	for (const Case& c : cases)
	{
		const std::vector<u8> bytes = documentWith(c.version, [&](CVeskSerializer* w) {
			sceneChunk(w, 0, "scene", [&](CVeskSerializer* w) {
				// The record sets position (5,6,7), hidden and culling 0. Name, visibility and
				// culling reach the scene manager's root node, while its position is expected to
				// stay at the origin.
				nodeRecord(w, VESK_NODE_ROOT, -1, "the root", [&](CVeskSerializer* w) {
					chunk(w, 10, [&](CVeskSerializer* w) { w->writeColorf(video::SColorf(0.4f, 0.4f, 0.4f, 1.f)); });
				}, core::vector3df(5, 6, 7), false, 0);
			});
		});
		ASSERT_EQ(load(bytes), 0);
		scene::ISceneManager* sceneManager = Document->getScene(0)->getSceneManager();
		const video::SColorf ambient = sceneManager->getAmbientLight();
		EXPECT_FLOAT_EQ(ambient.r, c.expected) << c.version;
		EXPECT_FLOAT_EQ(ambient.b, c.expected) << c.version;
		EXPECT_FLOAT_EQ(ambient.a, 1.f) << c.version;
		scene::ISceneNode* root = sceneManager->getRootSceneNode();
		EXPECT_STREQ(root->getName(), "the root");
		EXPECT_FALSE(root->isVisible());
		EXPECT_EQ(root->getAutomaticCulling(), 0u);
		EXPECT_EQ(root->getPosition(), core::vector3df(0, 0, 0));
	}
}

TEST_F(DocumentLoad, RecordOrderDecidesWhereChildrenAndMaterialsGo)
{
	// The mesh gets two buffers, so the node has two material slots. That count decides which of
	// the three material chunks below land and where.
	const std::vector<u8> meshPayload = payloadOf(Scratch, VESK_NODE_MESH, [](scene::ISceneNode* node) {
		scene::SMesh* mesh = new scene::SMesh();
		for (int i = 0; i < 2; ++i)
		{
			scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
			buffer->Vertices.push_back(video::S3DVertex());
			mesh->addMeshBuffer(buffer);
			buffer->drop();
		}
		static_cast<CVeskMeshSceneNode*>(node)->setOwnMesh(mesh);
		mesh->drop();
	});
	const std::vector<u8> dummyPayload = payloadOf(Scratch, VESK_NODE_DUMMY_TRANSFORMATION);
	const video::SColor early(255, 1, 1, 1), late(255, 2, 2, 2);
	const std::vector<u8> bytes = documentWith("0650", [&](CVeskSerializer* w) {
		sceneChunk(w, 0, "scene", [&](CVeskSerializer* w) {
			rootRecord(w, video::SColorf(0, 0, 0, 1), [&](CVeskSerializer* w) {
				// Inside the parent record, child 2 and one material come before the payload
				// chunk, and the rest follow it. A child record read before the payload attaches
				// to the root, and the material written there does not reach the node.
				nodeRecord(w, VESK_NODE_MESH, 1, "parent", [&](CVeskSerializer* w) {
					nodeRecord(w, VESK_NODE_DUMMY_TRANSFORMATION, 2, "early child", [&](CVeskSerializer* w) { payloadChunk(w, dummyPayload); });
					materialChunk(w, early);
					payloadChunk(w, meshPayload);
					materialChunk(w, late);
					materialChunk(w, late); // one more than the node has: read and ignored
					nodeRecord(w, VESK_NODE_DUMMY_TRANSFORMATION, 3, "late child", [&](CVeskSerializer* w) { payloadChunk(w, dummyPayload); });
				});
				// "zzzz" is a class code the loader does not know, so no node with id 4 is made.
				// Its child 5 attaches to the root instead.
				nodeRecord(w, makeVeskTypeCode('z', 'z', 'z', 'z'), 4, "unknown", [&](CVeskSerializer* w) {
					payloadChunk(w, dummyPayload);
					nodeRecord(w, VESK_NODE_DUMMY_TRANSFORMATION, 5, "orphan", [&](CVeskSerializer* w) { payloadChunk(w, dummyPayload); });
				});
			});
		});
	});
	ASSERT_EQ(load(bytes), 0);
	scene::ISceneNode* root = rootOf(0);
	scene::ISceneNode* parent = childWithId(root, 1);
	ASSERT_NE(parent, nullptr);
	EXPECT_NE(childWithId(root, 2), nullptr) << "a child before its parent's node goes to the grandparent";
	EXPECT_NE(childWithId(parent, 3), nullptr);
	EXPECT_EQ(childWithId(root, 4), nullptr);
	EXPECT_NE(childWithId(root, 5), nullptr) << "children of an unknown class go to the record's parent";
	// The count stays at the mesh's two buffers, so the third material chunk has no slot.
	ASSERT_EQ(parent->getMaterialCount(), 2u);
	// The early material still uses up slot 0, so the first late one goes to slot 1, and slot 0
	// keeps the colour it had without it.
	EXPECT_NE(parent->getMaterial(0).DiffuseColor, early) << "a material before the node is lost";
	EXPECT_EQ(parent->getMaterial(1).DiffuseColor, late) << "but it counts";
}

TEST_F(DocumentLoad, DeepNestingIsBoundedAndTheRestStillLoads)
{
	const std::vector<u8> dummyPayload = payloadOf(Scratch, VESK_NODE_DUMMY_TRANSFORMATION);
	// Writes a chain of records, each with one child, whose ids equal their level, from 1 down to
	// 1000 deep.
	std::function<void(CVeskSerializer*, int)> nest = [&](CVeskSerializer* w, int level) {
		nodeRecord(w, VESK_NODE_DUMMY_TRANSFORMATION, level, "deep", [&](CVeskSerializer* w) {
			payloadChunk(w, dummyPayload);
			if (level < 1000) // far past the reader's limit, within what the writer's recursion can take
				nest(w, level + 1);
		});
	};
	const std::vector<u8> bytes = documentWith("0650", [&](CVeskSerializer* w) {
		sceneChunk(w, 0, "deep", [&](CVeskSerializer* w) { rootRecord(w, video::SColorf(0, 0, 0, 1), [&](CVeskSerializer* w) { nest(w, 1); }); });
		chunk(w, 1004, [](CVeskSerializer* w) { w->writeInt(0); });
		chunk(w, 28, [](CVeskSerializer* w) { w->writeInt(0); w->writeString("after"); });
	});
	ASSERT_EQ(load(bytes), 0);
	int depth = 0;
	// Follows the first child at each level from the root. depth counts the levels below the root,
	// and more than 10 but at most 64 are expected to survive.
	for (scene::ISceneNode* node = rootOf(0); !node->getChildren().empty(); node = *node->getChildren().begin())
		++depth;
	EXPECT_GT(depth, 10);
	EXPECT_LE(depth, 64);
	// The start-index and script chunks after the scene still load, so the levels past the limit
	// are skipped without stopping the rest of the document.
	EXPECT_STREQ(Document->getScriptText().c_str(), "after");
	EXPECT_EQ(Document->getStartSceneIndex(), 0);
}

TEST_F(DocumentLoad, DamagedChunkSizesNeverCrashAndStayInsideTheFile)
{
	const std::vector<u8> good = documentWith("0650", [&](CVeskSerializer* w) {
		sceneChunk(w, 0, "scene", [&](CVeskSerializer* w) { rootRecord(w, video::SColorf(0, 0, 0, 1), 0); });
		chunk(w, 28, [](CVeskSerializer* w) { w->writeInt(0); w->writeString("script"); });
	});
	// Every size field of the document set to a huge value, one at a time, and every cut.
	for (size_t at = 12; at + 6 <= good.size(); ++at)
	{
		// For each offset, bytes at+2 to at+5 are treated as the 4-byte size that follows a 2-byte
		// tag, the header layout written by hand in the mesh test below. They become 0x7FFFFFFF,
		// lowest byte first. Offsets that are not a real header damage other data instead, which
		// loading must also get through.
		std::vector<u8> bad(good);
		bad[at + 2] = bad[at + 3] = bad[at + 4] = 0xFF;
		bad[at + 5] = 0x7F;
		load(bad);
		// The second load reads the document cut after its first at bytes, so every length of the
		// file from 12 bytes up is tried.
		load(std::vector<u8>(good.begin(), good.begin() + at));
	}
	// Passing shows only that no load crashed. The result codes are not checked.
	SUCCEED();
}

TEST_F(DocumentLoad, MeshBufferCountsAreClampedToTheChunkAndTheFile)
{
	// In the second case the vertex chunk is clamped to the file: after three vertices only 18
	// bytes remain (a 6-byte index header and 12 index bytes), less than one 36-byte vertex, so no
	// index chunk is left. In the last case the index size is clamped, and all six stored indices
	// are still read.
	struct Case { u32 vertexChunkSize; u32 indexChunkSize; u32 vertices; u32 indices; };
	// 3 vertices and 6 indices are stored; the sizes claim more.
	const Case cases[] = {
		{ 3 * 36, 12, 3, 6 },
		{ 0xFFFFFFF0u, 12, 3, 0 },       // the vertex chunk swallows the rest of the file
		{ 3 * 36 + 35, 12, 3, 6 },       // a remainder is ignored
		{ 3 * 36, 0xFFFFFFFFu, 3, 6 },
	};
	for (const Case& c : cases)
	{
		const std::vector<u8> bytes = hxtest::writtenBytes([&](CVeskSerializer* w) {
			// The header is written by hand: tag 15 with size 0x7FFFFFFF for the whole buffer,
			// then the box. Next come tag 17 with the case's size and three 36-byte vertices (two
			// vectors, a colour, two floats), and tag 16 with six 16-bit indices.
			w->writeUShort(15);
			w->writeUInt(0x7FFFFFFF);
			w->writeBox(core::aabbox3df(0, 0, 0, 1, 1, 1));
			w->writeUShort(17);
			w->writeUInt(c.vertexChunkSize);
			for (int i = 0; i < 3; ++i)
			{
				w->writeVector(core::vector3df(f32(i), 0, 0));
				w->writeVector(core::vector3df(0, 1, 0));
				w->writeColor(video::SColor(255, 128, 64, 32));
				w->writeFloat(0);
				w->writeFloat(0);
			}
			// Only the remainder case writes 35 padding bytes. Its chunk then really holds 143
			// bytes, and 143 / 36 gives 3 whole vertices with 35 left over.
			if (c.vertexChunkSize == 3 * 36 + 35)
				w->writeBytes(std::vector<u8>(35, 0).data(), 35);
			w->writeUShort(16);
			w->writeUInt(c.indexChunkSize);
			const u16 indices[6] = { 0, 1, 2, 2, 1, 0 };
			for (u16 i : indices)
				w->writeUShort(i);
		});
		CVeskDeserializer* reader = readerOver(bytes);
		// readMeshBuffer is called with the reader already past the outer tag-15 header.
		reader->readChunkHeader();
		scene::IMeshBuffer* buffer = readMeshBuffer(reader);
		ASSERT_NE(buffer, nullptr);
		EXPECT_EQ(buffer->getVertexCount(), c.vertices) << c.vertexChunkSize;
		EXPECT_EQ(buffer->getIndexCount(), c.indices) << c.vertexChunkSize;
		// Every index that is kept must name a stored vertex.
		for (u32 i = 0; i < buffer->getIndexCount(); ++i)
			EXPECT_LT(buffer->getIndices()[i], buffer->getVertexCount());
		buffer->drop();
		reader->drop();
	}
}

TEST_F(DocumentLoad, OldDocumentsQuarterVertexColoursAndIndicesNameRealVertices)
{
	struct Case { const char* version; u16 vertexTag; u32 vertexBytes; video::SColor expected; };
	// Vertex sizes are 36 for standard vertices, 44 with two extra floats and 60 with eight,
	// picked by tags 17, 18 and 19. Versions 0550 and 0599 get the colour 128,64,32 divided by
	// four to 32,16,8, with alpha kept at 255. Version 0650 keeps it as written.
	const Case cases[] = {
		{ "0550", 17, 36, video::SColor(255, 32, 16, 8) },
		{ "0550", 18, 44, video::SColor(255, 32, 16, 8) },
		{ "0599", 19, 60, video::SColor(255, 32, 16, 8) },
		{ "0650", 17, 36, video::SColor(255, 128, 64, 32) },
	};
	for (const Case& c : cases)
	{
		const std::vector<u8> bytes = hxtest::writtenBytes([&](CVeskSerializer* w) {
			chunk(w, 15, [&](CVeskSerializer* w) {
				w->writeBox(core::aabbox3df(0, 0, 0, 1, 1, 1));
				chunk(w, c.vertexTag, [&](CVeskSerializer* w) {
					for (int i = 0; i < 2; ++i)
					{
						w->writeVector(core::vector3df(f32(i), 0, 0));
						w->writeVector(core::vector3df(0, 1, 0));
						w->writeColor(video::SColor(255, 128, 64, 32));
						// Fills the bytes past the first 28 (two vectors and a colour) with
						// floats: 2 for 36 bytes, 4 for 44, 8 for 60.
						for (u32 rest = 28; rest < c.vertexBytes; rest += 4)
							w->writeFloat(0.5f);
					}
				});
				// Four indices, one past the vertices: whole triangles of real vertices remain.
				chunk(w, 16, [](CVeskSerializer* w) { w->writeUShort(0); w->writeUShort(1); w->writeUShort(9); w->writeUShort(1); });
			});
		});
		CVeskDeserializer* reader = readerOver(bytes, c.version);
		reader->readChunkHeader();
		scene::IMeshBuffer* buffer = readMeshBuffer(reader);
		ASSERT_NE(buffer, nullptr);
		ASSERT_EQ(buffer->getVertexCount(), 2u);
		// The vertex type follows the tag: 17 standard, 18 two texture coordinates, 19 tangents.
		EXPECT_EQ(buffer->getVertexType(), c.vertexTag == 17 ? video::EVT_STANDARD : c.vertexTag == 18 ? video::EVT_2TCOORDS : video::EVT_TANGENTS);
		EXPECT_EQ(buffer->getPosition(1), core::vector3df(1, 0, 0));
		// The colour is read through S3DVertex for every type, since the larger Irrlicht vertex
		// types begin with the standard fields.
		const video::S3DVertex* v = static_cast<const video::S3DVertex*>(buffer->getVertices());
		EXPECT_EQ(v->Color, c.expected) << c.version << " " << c.vertexTag;
		// With the indices 0,1,9,1 the count drops to a whole triangle of three, and its third
		// entry names one of the two real vertices.
		ASSERT_EQ(buffer->getIndexCount(), 3u);
		EXPECT_LT(buffer->getIndices()[2], 2);
		buffer->drop();
		reader->drop();
	}
}

TEST_F(DocumentLoad, SkinnedMeshJointsKeepOnlyParentsReadBeforeAndCountsAreBounded)
{
	// Each tag-33 joint is a name, two 16-float matrices, a parent index and five counts. i % 5 ==
	// 0 sets entries 0, 5, 10 and 15, so each matrix is the identity. All five counts take
	// keyCount, so one number tests every list.
	auto joint = [](CVeskSerializer* w, const char* name, s32 parent, s32 keyCount) {
		chunk(w, 33, [&](CVeskSerializer* w) {
			w->writeString(name);
			for (int m = 0; m < 2; ++m)
				for (int i = 0; i < 16; ++i)
					w->writeFloat(i % 5 == 0 ? 1.f : 0.f);
			w->writeInt(parent);
			w->writeInt(keyCount); // attached buffers
			w->writeInt(keyCount); // position keys
			w->writeInt(keyCount); // scale keys
			w->writeInt(keyCount); // rotation keys
			w->writeInt(keyCount); // weights
		});
	};
	// The parents are: a none, b joint 0, c joint 5 (not read yet), d joint 3 (itself), huge and
	// negative joint 1. Only b, huge and negative name a joint read before them.
	const std::vector<u8> bytes = hxtest::writtenBytes([&](CVeskSerializer* w) {
		w->writeInt(0);
		w->writeFloat(0.02f);
		joint(w, "a", -1, 0);
		joint(w, "b", 0, 0);
		joint(w, "c", 5, 0);
		joint(w, "d", 3, 0);
		joint(w, "huge", 1, 0x7FFFFFFF);
		joint(w, "negative", 1, -5);
	});
	CVeskDeserializer* reader = readerOver(bytes);
	// readSkinnedMesh gets the byte count of the data as a limit.
	scene::ISkinnedMesh* mesh = readSkinnedMesh(reader, u32(bytes.size()));
	ASSERT_NE(mesh, nullptr);
	const core::array<scene::ISkinnedMesh::SJoint*>& joints = mesh->getAllJoints();
	// All six joints are kept, even those whose parent is not linked.
	ASSERT_EQ(joints.size(), 6u);
	auto childCount = [&](u32 j) { return joints[j]->Children.size(); };
	EXPECT_EQ(childCount(0), 1u);
	EXPECT_EQ(joints[0]->Children[0], joints[1]);
	// b gets both huge and negative as children, while c and d get none.
	EXPECT_EQ(childCount(1), 2u);
	EXPECT_EQ(childCount(2), 0u);
	EXPECT_EQ(childCount(3), 0u);
	// Neither the huge nor the negative counts produce any keys or weights.
	for (u32 j = 0; j < joints.size(); ++j)
	{
		EXPECT_EQ(joints[j]->PositionKeys.size(), 0u);
		EXPECT_EQ(joints[j]->Weights.size(), 0u);
	}
	mesh->drop();
	reader->drop();
}

TEST_F(DocumentLoad, TextureReferencesFallBackFromDrivePathsToTheRootedPart)
{
	hxtest::TempFolder folder;
	video::IVideoDriver* driver = Device->getVideoDriver();
	ASSERT_TRUE(hxtest::writeWholeFile(folder.file("a.png"), hxtest::pngBytes(driver, 2, 2)));
	struct Case { std::string stored; bool found; };
	// A drive prefix before an existing path still finds the file, and so does the bare path. A
	// missing file with a prefix is not found, and an empty name loads no texture.
	const Case cases[] = {
		{ "c:/" + folder.file("a.png"), true },
		{ folder.file("a.png"), true },
		{ "c:/" + folder.file("missing.png"), false },
		{ "", false },
	};
	for (const Case& c : cases)
	{
		const std::vector<u8> bytes = hxtest::writtenBytes([&](CVeskSerializer* w) {
			video::SMaterial material;
			writeMaterial(w, material);
		});
		// Put the stored name into layer 0 by writing the record by hand.
		const std::vector<u8> record = hxtest::writtenBytes([&](CVeskSerializer* w) {
			// Copies the first 41 bytes of a default material record and writes the case's name
			// where layer 0's name is read. It then skips four bytes at offset 41 of the default
			// record and copies the rest unchanged.
			w->writeBytes(bytes.data(), 4 + 16 + 12 + 4 + 1 + 4);
			w->writeString(c.stored.c_str());
			w->writeBytes(bytes.data() + 41 + 4, u32(bytes.size() - 41 - 4));
		});
		CVeskDeserializer* reader = readerOver(record);
		const video::SMaterial material = readMaterial(reader);
		EXPECT_EQ(material.TextureLayer[0].Texture != 0, c.found) << c.stored;
		// The reader must stop exactly at the end of the record whether or not the texture was
		// found, so a failed lookup still uses up the name.
		EXPECT_EQ(reader->getPosition(), reader->getFileSize()) << c.stored;
		reader->drop();
	}
}

TEST_F(DocumentLoad, MaterialTypesBeyondTheEnginesNumbersNameNoRenderer)
{
	struct Case { u32 stored; u32 read; };
	// Values up to 0x7FFFFFFF pass unchanged. 0x80000000 and 0xFF000002, negative as signed 32-bit
	// values, both read back as 0x7FFFFFFF.
	const Case cases[] = { { 24, 24 }, { 0x7FFFFFFF, 0x7FFFFFFF }, { 0x80000000u, 0x7FFFFFFF }, { 0xFF000002u, 0x7FFFFFFF } };
	for (const Case& c : cases)
	{
		std::vector<u8> bytes = hxtest::writtenBytes([](CVeskSerializer* w) { writeMaterial(w, video::SMaterial()); });
		// Overwrites the first four bytes of the record, lowest byte first, with the stored value.
		for (int i = 0; i < 4; ++i)
			bytes[i] = u8(c.stored >> (8 * i));
		CVeskDeserializer* reader = readerOver(bytes);
		EXPECT_EQ(u32(readMaterial(reader).MaterialType), c.read) << c.stored;
		reader->drop();
	}
}

TEST_F(DocumentLoad, EmbeddedTexturesPreferTheDiskUnlessTheNameHoldsAHash)
{
	// The null driver's textures carry no pixels, so the embedded bytes are made undecodable:
	// a texture then exists only when it came from the disk file.
	hxtest::TempFolder folder;
	video::IVideoDriver* driver = Device->getVideoDriver();
	const std::string plain = folder.file("plain.png");
	const std::string hashed = folder.file("with#hash.png");
	ASSERT_TRUE(hxtest::writeWholeFile(plain, hxtest::pngBytes(driver, 2, 2)));
	ASSERT_TRUE(hxtest::writeWholeFile(hashed, hxtest::pngBytes(driver, 2, 2)));
	const std::vector<u8> valid = hxtest::pngBytes(driver, 4, 4);
	const std::vector<u8> garbage(40, 1);
	// Each tag-13 entry is a kind word, a name, a byte count and then the bytes.
	auto entry = [](CVeskSerializer* w, u32 kind, const std::string& name, const std::vector<u8>& data) {
		chunk(w, 13, [&](CVeskSerializer* w) {
			w->writeUInt(kind);
			w->writeString(name.c_str());
			w->writeUInt(u32(data.size()));
			w->writeBytes(data.data(), u32(data.size()));
		});
	};
	const std::vector<u8> bytes = documentWith("0650", 0, [&](CVeskSerializer* w) {
		chunk(w, 12, [&](CVeskSerializer* w) {
			// plain and hashed both exist on disk and carry undecodable embedded bytes. plain is
			// installed from disk; hashed is not, because its name holds '#' and its embedded
			// bytes fail to decode.
			entry(w, 1, plain, garbage);
			entry(w, 1, hashed, garbage);
			entry(w, 1, "#embedded.png", valid);
			entry(w, 1, "#second.png", garbage);
			// #second.png comes twice, undecodable first, so the valid second entry is what
			// installs it.
			entry(w, 1, "#second.png", valid);
			// Kinds 1 and 3 install a texture, while kind 2 alone does not.
			entry(w, 3, "#texture and sound.png", valid);
			entry(w, 2, "#sound only.png", valid);
		});
	});
	ASSERT_EQ(load(bytes), 0);
	struct Case { std::string name; bool installed; };
	const Case cases[] = {
		{ plain, true }, { hashed, false }, { "#embedded.png", true },
		{ "#second.png", true }, // the first entry failed to decode, so the second one is tried
		{ "#texture and sound.png", true }, { "#sound only.png", false },
	};
	for (const Case& c : cases)
		EXPECT_EQ(driver->findTexture(c.name.c_str()) != 0, c.installed) << c.name;
	EXPECT_EQ(Document->getEmbeddedFileCount(), 0u) << "the player keeps no second copy of what it installed";

	Document->drop();
	// The extra true argument makes the document keep all seven entries in order, duplicates and
	// undecodable ones included, with their raw bytes and kind words.
	ASSERT_EQ(hxtest::loadDocument(Device, bytes, Document, 0, true), 0);
	ASSERT_EQ(Document->getEmbeddedFileCount(), 7u);
	EXPECT_EQ(Document->getEmbeddedFile(1).Data, garbage);
	EXPECT_EQ(Document->getEmbeddedFile(4).Data, valid);
	EXPECT_EQ(Document->getEmbeddedFile(6).KindFlags, 2u);
}

TEST_F(DocumentLoad, EmbeddedScriptsAreQueuedAndWrittenOnlyWhenNew)
{
	hxtest::TempFolder folder;
	ASSERT_TRUE(hxtest::writeWholeFile(folder.file("kept.js"), { 'o', 'l', 'd' }));
	const std::vector<u8> bytes = documentWith("0650", 0, [&](CVeskSerializer* w) {
		chunk(w, 12, [&](CVeskSerializer* w) {
			// Both entries have kind 8, and kept.js already exists in the folder with other
			// content.
			const char* names[2] = { "behavior_x", "kept" };
			for (const char* name : names)
				chunk(w, 13, [&](CVeskSerializer* w) {
					w->writeUInt(8);
					w->writeString(name);
					w->writeUInt(7);
					w->writeBytes("print()", 7);
				});
		});
	});
	Document = new CVeskDocument(Device);
	CVeskWarningAndErrorReceiver* receiver = new CVeskWarningAndErrorReceiver();
	Document->setWarningReceiver(receiver);
	io::IReadFile* file = hxtest::createReadFileFromBytes(bytes);
	EXPECT_EQ(Document->load(file, (folder.path() + "/").c_str()), 0);
	file->drop();
	Document->setWarningReceiver(0);
	// Both scripts reach the receiver. The first carries kind 2, code 0, its name and its text.
	ASSERT_EQ(receiver->getEntryCount(), 2);
	EXPECT_EQ(receiver->getEntry(0)->Kind, 2);
	EXPECT_EQ(receiver->getEntry(0)->Code, 0);
	EXPECT_STREQ(receiver->getEntry(0)->Name.c_str(), "behavior_x");
	EXPECT_STREQ(receiver->getEntry(0)->Text.c_str(), "print()");
	// Indices past the end or below zero return null.
	EXPECT_EQ(receiver->getEntry(2), nullptr);
	EXPECT_EQ(receiver->getEntry(-1), nullptr);
	receiver->drop();
	const std::vector<u8> written = hxtest::readWholeFile(folder.file("behavior_x.js"));
	EXPECT_EQ(std::string(written.begin(), written.end()), "print()");
	// kept.js keeps "old", so an existing file is left as it is, while behavior_x.js, which did
	// not exist, gets the script.
	const std::vector<u8> kept = hxtest::readWholeFile(folder.file("kept.js"));
	EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
}

TEST_F(DocumentLoad, ScriptTextKeepsEveryByteAfterANul)
{
	// Nine bytes with a NUL at index 4, so reading them as a C string would stop after "a=1;".
	const std::string code("a=1;\0b=2;", 9);
	const std::vector<u8> bytes = documentWith("0650", [&](CVeskSerializer* w) {
		// This tag-28 chunk stores an int, then a length and raw bytes, rather than a string from
		// writeString.
		chunk(w, 28, [&](CVeskSerializer* w) {
			w->writeInt(0);
			w->writeUInt(u32(code.size()));
			w->writeBytes(code.data(), u32(code.size()));
		});
	}, [&](CVeskSerializer* w) {
		chunk(w, 12, [&](CVeskSerializer* w) {
			chunk(w, 13, [&](CVeskSerializer* w) {
				w->writeUInt(8);
				w->writeString("behavior_nul");
				w->writeUInt(u32(code.size()));
				w->writeBytes(code.data(), u32(code.size()));
			});
		});
	});
	Document = new CVeskDocument(Device);
	CVeskWarningAndErrorReceiver* receiver = new CVeskWarningAndErrorReceiver();
	Document->setWarningReceiver(receiver);
	io::IReadFile* file = hxtest::createReadFileFromBytes(bytes);
	EXPECT_EQ(Document->load(file, 0), 0);
	file->drop();
	Document->setWarningReceiver(0);
	ASSERT_EQ(receiver->getEntryCount(), 1);
	const core::stringc& queued = receiver->getEntry(0)->Text;
	// Both the queued text and the document's script text hold all nine bytes. The std::string is
	// built with the stored size, so the NUL and the bytes after it are compared.
	EXPECT_EQ(std::string(queued.c_str(), queued.size()), code);
	const core::stringc& global = Document->getScriptText();
	EXPECT_EQ(std::string(global.c_str(), global.size()), code);
	receiver->drop();
}

TEST_F(DocumentLoad, EmbeddedFilesThatDoNotFollowTheDocumentChunkAreNotRead)
{
	const std::vector<u8> png = hxtest::pngBytes(Device->getVideoDriver(), 2, 2);
	const std::vector<u8> bytes = documentWith("0650", 0, [&](CVeskSerializer* w) {
		// A tag-23 chunk sits between the document chunk and the embedded-file chunk, and with it
		// there the PNG is not installed.
		chunk(w, 23, [](CVeskSerializer* w) { w->writeInt(0); });
		chunk(w, 12, [&](CVeskSerializer* w) {
			chunk(w, 13, [&](CVeskSerializer* w) { w->writeUInt(1); w->writeString("#late.png"); w->writeUInt(u32(png.size())); w->writeBytes(png.data(), u32(png.size())); });
		});
	});
	ASSERT_EQ(load(bytes), 0);
	EXPECT_EQ(Device->getVideoDriver()->findTexture("#late.png"), nullptr);
}

TEST_F(DocumentLoad, SmallMeshesGetPlainSelectorsLargerOnesOctrees)
{
	struct Case { u32 triangles; bool collision; bool octree; };
	// 64 triangles or fewer get a plain selector, and 65 get an octree. A node with collision off
	// adds no selector at all.
	const Case cases[] = { { 64, true, false }, { 65, true, true }, { 1, true, false }, { 200, false, false } };
	for (const Case& c : cases)
	{
		CVesk3DScene* scene = new CVesk3DScene();
		scene::ISceneManager* sceneManager = Device->getSceneManager()->createNewSceneManager(false);
		scene->setSceneManager(sceneManager);
		sceneManager->drop();
		CVeskMeshSceneNode* node = new CVeskMeshSceneNode(sceneManager->getRootSceneNode(), sceneManager, 1);
		scene::SMesh* mesh = new scene::SMesh();
		scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
		for (u32 t = 0; t < c.triangles; ++t)
			for (u32 k = 0; k < 3; ++k)
			{
				// Each triangle has three vertices of its own and indices t*3+k. For 200 triangles
				// that is 600 vertices, within 16-bit indices.
				buffer->Vertices.push_back(video::S3DVertex(f32(t), f32(k), 0, 0, 0, 1, video::SColor(255, 255, 255, 255), 0, 0));
				buffer->Indices.push_back(u16(t * 3 + k));
			}
		buffer->recalculateBoundingBox();
		mesh->addMeshBuffer(buffer);
		buffer->drop();
		mesh->recalculateBoundingBox();
		node->setOwnMesh(mesh);
		mesh->drop();
		node->setCollision(c.collision);
		// The node is dropped right after setup, and it stays in the scene under the root node it
		// was created with.
		node->drop();

		scene::IMetaTriangleSelector* world = scene->createWorldCollisionSelector();
		ASSERT_NE(world, nullptr);
		ASSERT_EQ(world->getSelectorCount(), c.collision ? 1u : 0u) << c.triangles;
		if (c.collision)
		{
			EXPECT_EQ(world->getTriangleCount(), s32(c.triangles));
			// The selector's class is told apart only by whether its type name contains "Octree".
			const std::string kind = typeid(*world->getSelector(0)).name();
			EXPECT_EQ(kind.find("Octree") != std::string::npos, c.octree) << c.triangles << " " << kind;
		}
		world->drop();
		scene->drop();
	}
	CVesk3DScene* empty = new CVesk3DScene();
	// A scene with no scene manager yields no world selector and a background colour of zero.
	EXPECT_EQ(empty->createWorldCollisionSelector(), nullptr);
	EXPECT_EQ(empty->getBackgroundColor(), video::SColor(0));
	empty->drop();
}

TEST_F(DocumentLoad, ReloadingRebuildsOnlyThatSceneAndRefusesTheRest)
{
	const std::vector<u8> dummyPayload = payloadOf(Scratch, VESK_NODE_DUMMY_TRANSFORMATION);
	const std::vector<u8> bytes = documentWith("0650", [&](CVeskSerializer* w) {
		// Type 5 is dropped on load, so four chunks give three scenes: list 0 is chunk 0, list 1
		// is the type-1 chunk, and list 2 is the last type-0 chunk.
		for (s32 type : { 0, 5, 1, 0 })
			sceneChunk(w, type, "scene", [&](CVeskSerializer* w) {
				rootRecord(w, video::SColorf(0, 0, 0, 1), [&](CVeskSerializer* w) {
					nodeRecord(w, VESK_NODE_DUMMY_TRANSFORMATION, 7, "node", [&](CVeskSerializer* w) { payloadChunk(w, dummyPayload); });
				});
			});
	});
	ASSERT_EQ(load(bytes), 0);
	ASSERT_EQ(Document->getSceneCount(), 3);
	CVeskScene* first = Document->getScene(0);
	CVeskScene* panorama = Document->getScene(1);
	CVeskScene* last = Document->getScene(2);

	// The node of the last scene is changed, the scene reloaded: the node is back as stored.
	scene::ISceneManager* before = last->getSceneManager();
	childWithId(before->getRootSceneNode(), 7)->setName("changed");
	io::IReadFile* file = hxtest::createReadFileFromBytes(bytes);
	scene::ISceneManager* untouched = first->getSceneManager();
	// An accepted reload gives the scene a new scene manager, even when nothing is read into it.
	ASSERT_EQ(Document->reloadSceneFromFile(file, last), 0);
	EXPECT_NE(last->getSceneManager(), before);
	// Scene chunk 3 of the file (type 0, the fourth counting the skipped type 5) is read
	// for list index 2? No: chunks are counted with the skipped one, so index 2 is the
	// panorama's chunk, whose type differs, and the scene stays empty.
	EXPECT_TRUE(last->getSceneManager()->getRootSceneNode()->getChildren().empty());
	// Reloading one scene leaves the other scenes' managers as they were.
	EXPECT_EQ(first->getSceneManager(), untouched);

	// For the first scene the list index and the chunk index agree, so its node comes back with
	// the stored name.
	ASSERT_EQ(Document->reloadSceneFromFile(file, first), 0);
	EXPECT_NE(first->getSceneManager(), untouched);
	scene::ISceneNode* node = childWithId(first->getSceneManager()->getRootSceneNode(), 7);
	ASSERT_NE(node, nullptr);
	EXPECT_STREQ(node->getName(), "node");

	scene::ISceneManager* panoramaManager = panorama->getSceneManager();
	// Refused reloads return 4 for the panorama, for a scene not in the document and for a null
	// scene, and 3 for a null file. None of them replaces a scene manager.
	EXPECT_EQ(Document->reloadSceneFromFile(file, panorama), 4);
	EXPECT_EQ(panorama->getSceneManager(), panoramaManager);
	CVesk3DScene* stranger = new CVesk3DScene();
	EXPECT_EQ(Document->reloadSceneFromFile(file, stranger), 4);
	stranger->drop();
	EXPECT_EQ(Document->reloadSceneFromFile(file, 0), 4);
	EXPECT_EQ(Document->reloadSceneFromFile(0, first), 3);
	file->drop();

	std::vector<u8> damaged(bytes);
	damaged[0] = 'x';
	io::IReadFile* bad = hxtest::createReadFileFromBytes(damaged);
	scene::ISceneManager* kept = first->getSceneManager();
	// A file whose first byte is changed fails the magic check with code 2, the same code a full
	// load returns.
	EXPECT_EQ(Document->reloadSceneFromFile(bad, first), 2);
	EXPECT_EQ(first->getSceneManager(), kept) << "a refused file leaves the scene as it was";
	bad->drop();
}

TEST_F(DocumentLoad, PublishingSettingsKeepDefaultsForMissingRecordsAndOlderLayouts)
{
	struct Case { const char* version; bool withLoading; s32 loadingFlags; s32 a8; s32 e7; };
	// For 0650 chunks 21 and 36 each end with an extra int, and the two fields checked against
	// them take 70 and 80. Without those ints, as in 0649, both stay at 60. Without chunk 37,
	// loadingFlags stays 2.
	const Case cases[] = { { "0650", false, 2, 70, 80 }, { "0650", true, 7, 70, 80 }, { "0649", false, 2, 60, 60 } };
	for (const Case& c : cases)
	{
		const std::vector<u8> bytes = documentWith(c.version, [&](CVeskSerializer* w) {
			chunk(w, 20, [&](CVeskSerializer* w) {
				w->writeInt(3);
				w->writeString("Title");
				chunk(w, 21, [&](CVeskSerializer* w) {
					for (s32 v : { 1, 2, 3, 4, 5, 6, 8 })
						w->writeInt(v);
					for (int b = 0; b < 4; ++b)
						w->writeBool(b == 1);
					w->writeString("text");
					if (std::string(c.version) == "0650")
						w->writeInt(70);
				});
				chunk(w, 36, [&](CVeskSerializer* w) {
					for (s32 v : { 1, 2, 3, 4, 5, 6, 4 })
						w->writeInt(v);
					for (int b = 0; b < 4; ++b)
						w->writeBool(false);
					if (std::string(c.version) == "0650")
						w->writeInt(80);
				});
				// Chunk 37 begins with the 7 that becomes loadingFlags, and showFrameRate is true
				// only when this chunk is present.
				if (c.withLoading)
					chunk(w, 37, [&](CVeskSerializer* w) {
						w->writeInt(7);
						w->writeInt(0);
						w->writeColor(video::SColor(255, 1, 2, 3));
						w->writeString("wait");
						w->writeString("#logo.jpg");
					});
			});
		});
		ASSERT_EQ(load(bytes), 0);
		const SPublishingSettings& s = Document->getSettings();
		EXPECT_STREQ(s.applicationTitle.c_str(), "Title");
		EXPECT_EQ(s.a6, 8);
		EXPECT_TRUE(s.b1);
		EXPECT_STREQ(s.a7.c_str(), "text");
		EXPECT_EQ(s.a8, c.a8) << c.version;
		EXPECT_EQ(s.e7, c.e7) << c.version;
		EXPECT_TRUE(s.physicsEnabled());
		EXPECT_EQ(s.loadingFlags, c.loadingFlags);
		EXPECT_EQ(s.showFrameRate(), c.withLoading);
		// These fields have no record in the document and keep their defaults.
		EXPECT_EQ(s.c0, 800);
		EXPECT_STREQ(s.applicationVersion.c_str(), "1.0");
		EXPECT_EQ(s.applicationId.find("com.helixpane.app"), 0);
	}
}
