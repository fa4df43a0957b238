// The basic node classes: payloads, attributes, materials, camera aspect, light radius,
// billboard size and the dummy node's matrix.
#include "format/CMemoryWriteFile.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "scene/veskMeshRecords.h"
#include "format/veskTypeCodes.h"
#include "format/veskVersion.h"
#include "render/CVeskSceneManagerExtension.h"
#include "document/veskSceneManagers.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskBillboardSceneNode.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskDummyTransformationSceneNode.h"
#include "scene/CVeskLightSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskSkyBoxSceneNode.h"
#include "scene/veskSceneNodeKinds.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace irr;

namespace
{

const u16 PAYLOAD_CHUNK = 10;

// Fixture shared by every test: SetUp builds a null device, a Vesk scene manager on it and one
// empty attribute set, and TearDown drops them in reverse order. The attribute set is reused
// within a test, so tests clear it before each use.
class BasicNodes : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		// A failing ASSERT here ends SetUp early and leaves the later members null, which is why
		// TearDown checks each pointer before dropping it.
		ASSERT_NE(Device, nullptr);
		SceneManager = createVeskSceneManager(Device);
		ASSERT_NE(SceneManager, nullptr);
		Attributes = Device->getFileSystem()->createEmptyAttributes(Device->getVideoDriver());
	}

	void TearDown() override
	{
		if (Attributes)
			Attributes->drop();
		if (SceneManager)
			SceneManager->drop();
		if (Device)
			Device->drop();
	}

	// Creates a node of the given kind with id 3 at the origin and casts it to T. The root is
	// passed as parent, but the factory test shows the node comes back detached with one
	// reference, which the caller must drop. A failed cast records a non-fatal failure and returns
	// null.
	template <typename T> T* make(u32 typeCode)
	{
		scene::ISceneNode* node = createVeskSceneNode(typeCode, SceneManager->getRootSceneNode(), SceneManager, 3,
			core::vector3df(0, 0, 0), 0);
		T* typed = dynamic_cast<T*>(node);
		EXPECT_NE(typed, nullptr);
		return typed;
	}

	//! The node's payload, framed as the document frames it.
	static std::vector<u8> written(const std::function<void(CVeskSerializer*)>& fill)
	{
		// The chunk is opened before fill runs and closed after it, so the bytes start with the
		// chunk header that read() consumes and end where fill stopped. read() uses only the
		// chunk's end, not its id.
		CMemoryWriteFile* file = new CMemoryWriteFile("payload");
		CVeskSerializer* writer = new CVeskSerializer(file);
		writer->beginChunk(PAYLOAD_CHUNK);
		fill(writer);
		writer->endChunk();
		// The writer is released before the bytes are taken, and the file is dropped only after
		// its data has gone into the returned vector.
		writer->drop();
		std::vector<u8> bytes = file->getData();
		file->drop();
		return bytes;
	}

	static std::vector<u8> payloadOf(IVeskSerializationSupport* node)
	{
		// Frames the node's own writeBinary output the same way, so two payloads can be compared
		// as plain byte vectors.
		return written([node](CVeskSerializer* writer) { node->writeBinary(writer); });
	}

	//! Reads a framed payload into node; answers whether exactly the payload was read.
	bool read(IVeskSerializationSupport* node, const std::vector<u8>& bytes)
	{
		io::IReadFile* file = hxtest::createReadFileFromBytes(bytes);
		CVeskDeserializer* reader = new CVeskDeserializer(file, Device);
		file->drop();
		// The version is set to the current one, so readBinary expects the layout that writeBinary
		// produces today.
		reader->setVersion(VESK_CURRENT_VERSION);
		reader->readChunkHeader();
		// Taken right after the header, so end is the first byte past the payload.
		const long end = reader->getChunkEnd();
		node->readBinary(reader);
		// True only when readBinary stopped exactly at the chunk end, neither short of it nor past
		// it. Truncated or padded payloads give false.
		const bool exact = reader->getPosition() == end;
		reader->drop();
		return exact;
	}

	IrrlichtDevice* Device = nullptr;
	scene::ISceneManager* SceneManager = nullptr;
	io::IAttributes* Attributes = nullptr;
};

// Each triangle gets three fresh vertices that no other triangle shares, so the indices simply run
// 0 to 3n-1. With triangles = 2 there are six vertices at x = 0, 1, 2 and y = 0 or 1, indexed 0 to
// 5. Because indices are u16, a buffer can address at most 65536 vertices.
scene::SMeshBuffer* createTriangleBuffer(video::E_MATERIAL_TYPE type, u32 triangles)
{
	scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
	for (u32 t = 0; t < triangles; ++t)
		for (u32 v = 0; v < 3; ++v)
		{
			buffer->Vertices.push_back(video::S3DVertex(f32(v), f32(t), 0, 0, 0, -1, video::SColor(0xFF808080), 0, 0));
			buffer->Indices.push_back(u16(buffer->Vertices.size() - 1));
		}
	buffer->Material.MaterialType = type;
	// The box is recomputed only after every vertex is in place.
	buffer->recalculateBoundingBox();
	return buffer;
}

// Buffer 0 is solid with one triangle and buffer 1 is additive transparent with two. Later tests
// rely on there being two materials and on the type of material 1. The caller owns the one
// reference to the returned mesh.
scene::SMesh* createTwoBufferMesh()
{
	scene::SMesh* mesh = new scene::SMesh();
	scene::SMeshBuffer* solid = createTriangleBuffer(video::EMT_SOLID, 1);
	scene::SMeshBuffer* transparent = createTriangleBuffer(video::EMT_TRANSPARENT_ADD_COLOR, 2);
	mesh->addMeshBuffer(solid);
	mesh->addMeshBuffer(transparent);
	// The mesh now holds the buffers, so the local references are given up.
	solid->drop();
	transparent->drop();
	mesh->recalculateBoundingBox();
	return mesh;
}

} // end anonymous namespace

// Each of the six kind codes must give a detached node of that type, with the requested id, one
// reference and the serialization interface.
TEST_F(BasicNodes, FactoryMakesTheSixClassesDetachedAndNothingElse)
{
	const u32 codes[] = { VESK_NODE_MESH, VESK_NODE_CAMERA, VESK_NODE_LIGHT, VESK_NODE_DUMMY_TRANSFORMATION,
		VESK_NODE_BILLBOARD, VESK_NODE_SKY_BOX };
	for (u32 code : codes)
	{
		scene::ISceneNode* node = createVeskSceneNode(code, SceneManager->getRootSceneNode(), SceneManager, 12,
			core::vector3df(1, 2, 3), 0);
		ASSERT_NE(node, nullptr) << code;
		EXPECT_EQ(u32(node->getType()), code);
		EXPECT_EQ(node->getID(), 12);
		EXPECT_EQ(node->getParent(), nullptr);
		EXPECT_EQ(node->getReferenceCount(), 1);
		EXPECT_NE(dynamic_cast<IVeskSerializationSupport*>(node), nullptr);
		node->drop();
	}
	// An unknown code, and the root kind, must both give null rather than a node.
	EXPECT_EQ(createVeskSceneNode(makeVeskTypeCode('f', 'z', 'z', 'z'), 0, SceneManager, 1, core::vector3df(), 0), nullptr);
	EXPECT_EQ(createVeskSceneNode(VESK_NODE_ROOT, 0, SceneManager, 1, core::vector3df(), 0), nullptr);
}

// For each kind, the default payload is taken first, then the changes are applied. The changed
// payload must differ from the default, which shows that at least one change is stored. It is then
// read into a fresh node, which must write it back identically.
TEST_F(BasicNodes, EveryPayloadIsReadBackAndWrittenAgainByteForByte)
{
	struct SCase
	{
		u32 Code;
		std::function<void(scene::ISceneNode*)> Change;
	};
	const SCase cases[] = {
		{ VESK_NODE_MESH, [](scene::ISceneNode* n) {
			CVeskMeshSceneNode* mesh = static_cast<CVeskMeshSceneNode*>(n);
			scene::SMesh* own = createTwoBufferMesh();
			mesh->setOwnMesh(own);
			own->drop();
			mesh->setReadOnlyMaterials(true);
			mesh->setCollision(false);
			mesh->setReceivesNoShadows(false);
		} },
		{ VESK_NODE_CAMERA, [](scene::ISceneNode* n) {
			CVeskCameraSceneNode* camera = static_cast<CVeskCameraSceneNode*>(n);
			camera->setTarget(core::vector3df(1, 2, 3));
			camera->setUpVector(core::vector3df(0, 0, 1));
			camera->setFOV(0.9f);
			camera->setAspectRatio(1.5f);
			camera->setNearValue(0.5f);
			camera->setFarValue(500.f);
			camera->setActive(true);
		} },
		{ VESK_NODE_LIGHT, [](scene::ISceneNode* n) {
			CVeskLightSceneNode* light = static_cast<CVeskLightSceneNode*>(n);
			light->setLightType(video::ELT_SPOT);
			light->getLightData().DiffuseColor = video::SColorf(0.1f, 0.2f, 0.3f, 0.4f);
			light->getLightData().SpecularColor = video::SColorf(0.5f, 0.6f, 0.7f, 0.8f);
			light->enableCastShadow(false);
			light->setDirection(core::vector3df(0, -1, 0));
			light->setRadius(20.f);
		} },
		{ VESK_NODE_DUMMY_TRANSFORMATION, [](scene::ISceneNode* n) {
			core::matrix4& m = static_cast<CVeskDummyTransformationSceneNode*>(n)->getRelativeTransformationMatrix();
			m.setRotationDegrees(core::vector3df(10, 20, 30));
			m.setTranslation(core::vector3df(4, 5, 6));
		} },
		{ VESK_NODE_BILLBOARD, [this](scene::ISceneNode* n) {
			CVeskBillboardSceneNode* billboard = static_cast<CVeskBillboardSceneNode*>(n);
			billboard->setVertical(true);
			billboard->setSize(core::dimension2df(4, 8));
			Attributes->clear();
			Attributes->addBool("OccludesLight", true);
			billboard->deserializeAttributes(Attributes);
		} },
		{ VESK_NODE_SKY_BOX, [](scene::ISceneNode* n) {
			static_cast<CVeskSkyBoxSceneNode*>(n)->setCollision(false);
		} },
	};
	for (const SCase& c : cases)
	{
		scene::ISceneNode* original = make<scene::ISceneNode>(c.Code);
		IVeskSerializationSupport* originalPayload = dynamic_cast<IVeskSerializationSupport*>(original);
		const std::vector<u8> defaults = payloadOf(originalPayload);
		c.Change(original);
		const std::vector<u8> once = payloadOf(originalPayload);
		EXPECT_NE(once, defaults) << c.Code;

		scene::ISceneNode* copy = make<scene::ISceneNode>(c.Code);
		IVeskSerializationSupport* copyPayload = dynamic_cast<IVeskSerializationSupport*>(copy);
		// The copy must consume exactly the changed payload, no more and no less.
		EXPECT_TRUE(read(copyPayload, once)) << c.Code;
		const std::vector<u8> twice = payloadOf(copyPayload);
		EXPECT_EQ(twice.size(), once.size()) << c.Code;
		EXPECT_TRUE(twice == once) << c.Code;
		// Reports the first byte that differs, to locate the field that diverged. The loop is
		// bounded by both sizes, so payloads of unequal length are not overrun.
		for (size_t i = 0; i < twice.size() && i < once.size(); ++i)
			if (twice[i] != once[i])
			{
				ADD_FAILURE() << "first difference at byte " << i << " of " << c.Code;
				break;
			}
		original->drop();
		copy->drop();
	}
}

// The mesh payload is a fixed part (box and four flags) followed by tagged sub-chunks: 27 carries
// the source file name and 14 the own mesh.
TEST_F(BasicNodes, MeshPayloadKeepsSourceNameAndOwnMeshAndSkipsUnknownSubChunks)
{
	scene::SMesh* own = createTwoBufferMesh();
	auto fixedPart = [](CVeskSerializer* writer) {
		writer->writeBox(core::aabbox3df(-2, -2, -2, 2, 2, 2));
		writer->writeBool(false);
		writer->writeBool(true);
		writer->writeBool(true);
		writer->writeBool(false);
	};
	auto sourceName = [](CVeskSerializer* writer) {
		writer->beginChunk(27);
		writer->writeString("c:\\meshes\\house.obj");
		writer->endChunk();
	};
	auto ownMesh = [own](CVeskSerializer* writer) {
		writer->beginChunk(14);
		writeStaticMesh(writer, own);
		writer->endChunk();
	};
	// Puts an unknown sub-chunk 99 before the known ones. The reader must skip it and still find
	// 27 and 14. The expected rewrite leaves it out, so writeBinary does not carry unknown
	// sub-chunks forward.
	const std::vector<u8> stored = written([&](CVeskSerializer* writer) {
		fixedPart(writer);
		writer->beginChunk(99);
		writer->writeInt(1234);
		writer->endChunk();
		sourceName(writer);
		ownMesh(writer);
	});
	const std::vector<u8> expected = written([&](CVeskSerializer* writer) {
		fixedPart(writer);
		sourceName(writer);
		ownMesh(writer);
	});
	own->drop();

	CVeskMeshSceneNode* node = make<CVeskMeshSceneNode>(VESK_NODE_MESH);
	EXPECT_TRUE(read(node, stored));
	EXPECT_EQ(node->getSourceMeshFileName(), core::stringc("c:\\meshes\\house.obj"));
	ASSERT_NE(node->getOwnMesh(), nullptr);
	// After reading, the own mesh is also the mesh the node draws, which gives it the two
	// materials from the stored buffers.
	EXPECT_EQ(node->getMesh(), node->getOwnMesh());
	EXPECT_EQ(node->getMaterialCount(), 2u);
	EXPECT_FALSE(node->getOccludesLight());
	EXPECT_EQ(payloadOf(node), expected);
	node->drop();
}

// Only the absence of harm is checked here: results of read() are ignored, since truncated
// payloads are expected to read short.
TEST_F(BasicNodes, DamagedPayloadsAreReadWithoutHarm)
{
	const u32 codes[] = { VESK_NODE_MESH, VESK_NODE_CAMERA, VESK_NODE_LIGHT, VESK_NODE_DUMMY_TRANSFORMATION,
		VESK_NODE_BILLBOARD, VESK_NODE_SKY_BOX };
	for (u32 code : codes)
	{
		scene::ISceneNode* source = make<scene::ISceneNode>(code);
		std::vector<u8> whole = payloadOf(dynamic_cast<IVeskSerializationSupport*>(source));
		source->drop();
		// Every truncation, and a sub-chunk size that points far beyond the payload.
		for (size_t length = 0; length <= whole.size(); ++length)
		{
			scene::ISceneNode* node = make<scene::ISceneNode>(code);
			read(dynamic_cast<IVeskSerializationSupport*>(node), std::vector<u8>(whole.begin(), whole.begin() + length));
			node->drop();
		}
		// Runs only for payloads longer than 40 bytes, and then overwrites bytes 36 to 39 with
		// 0xFF.
		if (whole.size() > 6 + 24 + 4 + 6)
		{
			std::vector<u8> huge = whole;
			for (size_t i = 6 + 24 + 4 + 2; i < 6 + 24 + 4 + 6; ++i)
				huge[i] = 0xFF;
			scene::ISceneNode* node = make<scene::ISceneNode>(code);
			read(dynamic_cast<IVeskSerializationSupport*>(node), huge);
			node->drop();
		}
	}
}

// A stored aspect of 0 switches the camera to the screen's aspect. For 320x240 that is 1.3333, and
// after a resize to 640x200 and the next registration it is 3.2. A stored 1.777778 stays fixed
// through the resize.
TEST_F(BasicNodes, CameraAspectFollowsTheScreenOnlyWhenStoredAsZero)
{
	video::IVideoDriver* driver = Device->getVideoDriver();
	struct SCase
	{
		f32 Stored;
		bool Automatic;
		f32 AfterResize;
	};
	const SCase cases[] = { { 0.f, true, 640.f / 200.f }, { 1.777778f, false, 1.777778f } };
	for (const SCase& c : cases)
	{
		// Resets the screen at the start of each case, because the previous case left it at
		// 640x200.
		driver->OnResize(core::dimension2du(320, 240));
		CVeskCameraSceneNode* camera = make<CVeskCameraSceneNode>(VESK_NODE_CAMERA);
		// Camera payload order: box, target, up vector, field of view, aspect, near, far, active
		// flag.
		const std::vector<u8> payload = written([&](CVeskSerializer* writer) {
			writer->writeBox(core::aabbox3df(-1, -1, -1, 1, 1, 1));
			writer->writeVector(core::vector3df(0, 0, 10));
			writer->writeVector(core::vector3df(0, 1, 0));
			writer->writeFloat(1.f);
			writer->writeFloat(c.Stored);
			writer->writeFloat(1.f);
			writer->writeFloat(100.f);
			writer->writeBool(true);
		});
		EXPECT_TRUE(read(camera, payload));
		EXPECT_EQ(camera->isAutomaticAspect(), c.Automatic);
		EXPECT_TRUE(camera->isActive());
		EXPECT_NEAR(camera->getAspectRatio(), c.Automatic ? 320.f / 240.f : c.Stored, 1e-5f);

		driver->OnResize(core::dimension2du(640, 200));
		// Registration is where an automatic camera picks up the new screen size and rebuilds its
		// projection. The expected matrix uses fov 1, near 1 and far 100 from the payload.
		camera->OnRegisterSceneNode();
		EXPECT_NEAR(camera->getAspectRatio(), c.AfterResize, 1e-5f) << c.Stored;
		core::matrix4 expected;
		expected.buildProjectionMatrixPerspectiveFovLH(1.f, c.AfterResize, 1.f, 100.f);
		EXPECT_TRUE(camera->getProjectionMatrix().equals(expected, 1e-5f)) << c.Stored;
		camera->drop();
	}
	driver->OnResize(core::dimension2du(320, 240));
}

TEST_F(BasicNodes, CameraAspectRatioAttribute)
{
	CVeskCameraSceneNode* camera = make<CVeskCameraSceneNode>(VESK_NODE_CAMERA);
	struct SWrite
	{
		bool Automatic;
		f32 Aspect;
		const char* Written;
	};
	// Known ratios are written as labels. Any other ratio, such as 1.6, is written as the
	// automatic label even though the camera is not automatic.
	const SWrite writes[] = {
		{ true, 0.f, "Auto (screen resolution)" }, { false, 1.333333f, "4:3" }, { false, 1.777778f, "16:9" },
		{ false, 1.5f, "3:2" }, { false, 2.f, "2:1" }, { false, 2.35f, "2.35:1" }, { false, 1.f, "1:1" },
		{ false, 1.6f, "Auto (screen resolution)" },
	};
	for (const SWrite& w : writes)
	{
		if (w.Automatic)
			camera->setAutomaticAspect(true);
		else
			camera->setAspectRatio(w.Aspect);
		Attributes->clear();
		camera->serializeAttributes(Attributes);
		EXPECT_EQ(Attributes->getAttributeAsString("AspectRatio"), core::stringc(w.Written)) << w.Aspect;
	}

	struct SRead
	{
		bool AutomaticBefore;
		const char* Literal;
		bool AutomaticAfter;
		f32 Aspect;
	};
	// Reading an unknown label such as "5:4" leaves the camera as it was. A fixed camera keeps
	// 1.6, while an automatic one stays automatic at the screen's 320/240.
	const SRead reads[] = {
		{ false, "Auto (screen resolution)", true, 320.f / 240.f },
		{ true, "16:9", false, 1.777778f },
		{ true, "1:1", false, 1.f },
		{ false, "5:4", false, 1.6f },
		{ true, "5:4", true, 320.f / 240.f },
	};
	for (const SRead& r : reads)
	{
		// The aspect is set before the automatic flag, so switching automatic on can replace 1.6
		// with the screen ratio.
		camera->setAspectRatio(1.6f);
		camera->setAutomaticAspect(r.AutomaticBefore);
		Attributes->clear();
		camera->serializeAttributes(Attributes);
		// Only AspectRatio is replaced, so every other attribute read back is the camera's own.
		Attributes->setAttribute("AspectRatio", r.Literal);
		camera->deserializeAttributes(Attributes);
		EXPECT_EQ(camera->isAutomaticAspect(), r.AutomaticAfter) << r.Literal;
		EXPECT_NEAR(camera->getAspectRatio(), r.Aspect, 1e-5f) << r.Literal;
	}
	camera->drop();
}

TEST_F(BasicNodes, CameraAttributesAndCloneKeepTheView)
{
	CVeskCameraSceneNode* camera = make<CVeskCameraSceneNode>(VESK_NODE_CAMERA);
	camera->setActive(true);
	camera->setFOV(core::PI / 4.f);
	camera->setTarget(core::vector3df(5, 0, 0));
	camera->serializeAttributes(Attributes);
	// Field of view is kept in radians but exposed in degrees: PI/4 gives 45.
	EXPECT_NEAR(Attributes->getAttributeAsFloat("FieldOfView_Degrees"), 45.f, 1e-4f);
	EXPECT_FALSE(Attributes->existsAttribute("IsOrthogonal"));

	// Parenting the camera first makes the clone attach to the same parent. After that, the root's
	// reference keeps the camera alive past the drop below.
	SceneManager->getRootSceneNode()->addChild(camera);
	CVeskCameraSceneNode* clone = static_cast<CVeskCameraSceneNode*>(camera->clone());
	ASSERT_NE(clone, nullptr);
	// A clone never becomes active, even when its source is.
	EXPECT_FALSE(clone->isActive());
	EXPECT_EQ(clone->getTarget(), core::vector3df(5, 0, 0));
	EXPECT_FLOAT_EQ(clone->getFOV(), core::PI / 4.f);
	EXPECT_EQ(clone->getParent(), SceneManager->getRootSceneNode());
	camera->drop();
}

TEST_F(BasicNodes, LightRadiusSetsTheAttenuation)
{
	CVeskLightSceneNode* light = make<CVeskLightSceneNode>(VESK_NODE_LIGHT);
	// Default attenuation Y is 0.02, which is 1/50, matching the default radius of 50.
	EXPECT_EQ(light->getLightData().Attenuation, core::vector3df(0, 0.02f, 0));
	EXPECT_EQ(light->getLightData().DiffuseColor.toSColor().color, 0xFFFFFFFFu);
	EXPECT_NEAR(light->getLightData().Direction.getLength(), 1.f, 1e-5f);

	light->setRadius(10.f);
	// Light payload order: box, light type, diffuse, specular, shadow flag, direction, radius.
	const std::vector<u8> payload = written([](CVeskSerializer* writer) {
		writer->writeBox(core::aabbox3df(-1, -1, -1, 1, 1, 1));
		writer->writeInt(0);
		writer->writeColorf(video::SColorf(1, 1, 1, 1));
		writer->writeColorf(video::SColorf(1, 1, 1, 1));
		writer->writeBool(true);
		writer->writeVector(core::vector3df(0, -1, 0));
		writer->writeFloat(50.f);
	});
	EXPECT_TRUE(read(light, payload));
	EXPECT_FLOAT_EQ(light->getRadius(), 50.f);
	// Reading radius 50 after setRadius(10) brings the attenuation back to 1/50, so the read path
	// recomputes it from the stored radius.
	EXPECT_EQ(light->getLightData().Attenuation, core::vector3df(0, 0.02f, 0));
	light->drop();
}

// Which attributes a light exposes depends on its type. Point lights expose Radius, directional
// lights expose Direction, and spot lights expose neither.
TEST_F(BasicNodes, LightAttributesDependOnTheLightType)
{
	struct SCase
	{
		video::E_LIGHT_TYPE Type;
		bool HasRadius;
		bool HasDirection;
	};
	const SCase cases[] = {
		{ video::ELT_POINT, true, false }, { video::ELT_SPOT, false, false }, { video::ELT_DIRECTIONAL, false, true },
	};
	for (const SCase& c : cases)
	{
		CVeskLightSceneNode* light = make<CVeskLightSceneNode>(VESK_NODE_LIGHT);
		light->setLightType(c.Type);
		Attributes->clear();
		light->serializeAttributes(Attributes);
		EXPECT_EQ(Attributes->existsAttribute("Radius"), c.HasRadius) << c.Type;
		EXPECT_EQ(Attributes->existsAttribute("Direction"), c.HasDirection) << c.Type;

		Attributes->setAttribute("Color", video::SColorf(0.25f, 0.5f, 0.75f, 1.f));
		Attributes->setAttribute("Radius", 25.f);
		Attributes->setAttribute("Direction", core::vector3df(0, 0, 4));
		// A Radius attribute is applied only when the type exposes it, otherwise the default 50
		// stays. Attenuation Y tracks 1/radius either way. Direction (0,0,4) is stored normalized
		// as (0,0,1), and only for directional lights.
		light->deserializeAttributes(Attributes);
		const video::SLight& data = light->getLightData();
		// The Color attribute also ends up in the specular color, which is checked through its
		// green channel.
		EXPECT_FLOAT_EQ(data.SpecularColor.g, 0.5f) << c.Type;
		EXPECT_FLOAT_EQ(data.Radius, c.HasRadius ? 25.f : 50.f) << c.Type;
		EXPECT_FLOAT_EQ(data.Attenuation.Y, 1.f / data.Radius) << c.Type;
		EXPECT_EQ(data.Direction == core::vector3df(0, 0, 1), c.HasDirection) << c.Type;
		light->drop();
	}
}

TEST_F(BasicNodes, BillboardSizeAndBox)
{
	struct SCase
	{
		f32 Width, Height;
		bool Vertical;
		f32 ExpectedWidth, ExpectedHeight;
		core::aabbox3df Box;
	};
	// Zero sizes become 1. The stored box of ±100 is ignored and the box is rebuilt from the size.
	// A vertical board gets half-extents width/3, height/3, width/3: 6x12 gives ±2, ±4, ±2.
	// Otherwise the box is a cube of (width+height)/2/3: 6x12 gives 9/3 = ±3, and 1x1 gives ±1/3.
	const SCase cases[] = {
		{ 0, 0, false, 1, 1, core::aabbox3df(-1 / 3.f, -1 / 3.f, -1 / 3.f, 1 / 3.f, 1 / 3.f, 1 / 3.f) },
		{ 6, 12, false, 6, 12, core::aabbox3df(-3, -3, -3, 3, 3, 3) },
		{ 6, 12, true, 6, 12, core::aabbox3df(-2, -4, -2, 2, 4, 2) },
		{ 0, 9, true, 1, 9, core::aabbox3df(-1 / 3.f, -3, -1 / 3.f, 1 / 3.f, 3, 1 / 3.f) },
	};
	for (const SCase& c : cases)
	{
		CVeskBillboardSceneNode* billboard = make<CVeskBillboardSceneNode>(VESK_NODE_BILLBOARD);
		const std::vector<u8> payload = written([&c](CVeskSerializer* writer) {
			writer->writeBox(core::aabbox3df(-100, -100, -100, 100, 100, 100));
			writer->writeFloat(c.Width);
			writer->writeFloat(c.Height);
			writer->writeByte(c.Vertical ? 2 : 0);
		});
		EXPECT_TRUE(read(billboard, payload));
		EXPECT_FLOAT_EQ(billboard->getSize().Width, c.ExpectedWidth);
		EXPECT_FLOAT_EQ(billboard->getSize().Height, c.ExpectedHeight);
		EXPECT_EQ(billboard->isVertical(), c.Vertical);
		EXPECT_TRUE(billboard->getBoundingBox().MinEdge.equals(c.Box.MinEdge)) << c.Width << "x" << c.Height;
		EXPECT_TRUE(billboard->getBoundingBox().MaxEdge.equals(c.Box.MaxEdge)) << c.Width << "x" << c.Height;
		billboard->drop();
	}
}

TEST_F(BasicNodes, DummyNodeChildrenFollowItsMatrixNotItsPosition)
{
	CVeskDummyTransformationSceneNode* dummy = make<CVeskDummyTransformationSceneNode>(VESK_NODE_DUMMY_TRANSFORMATION);
	SceneManager->getRootSceneNode()->addChild(dummy);
	// Position and scale are set to values that must have no effect on children.
	dummy->setPosition(core::vector3df(100, 0, 0));
	dummy->setScale(core::vector3df(3, 3, 3));
	dummy->getRelativeTransformationMatrix().setTranslation(core::vector3df(5, 0, 0));
	EXPECT_EQ(dummy->getAutomaticCulling(), u32(scene::EAC_OFF));

	scene::ISceneNode* child = SceneManager->addEmptySceneNode(dummy);
	child->setPosition(core::vector3df(1, 0, 0));
	SceneManager->getRootSceneNode()->OnAnimate(0);
	// The child's absolute position is 5 + 1 = 6: the dummy's matrix translation plus the child's
	// offset. The dummy's position of 100 and scale of 3 are not applied.
	EXPECT_TRUE(child->getAbsolutePosition().equals(core::vector3df(6, 0, 0)));

	Attributes->clear();
	dummy->serializeAttributes(Attributes);
	// The dummy exposes exactly Name and Visible, in that order.
	ASSERT_EQ(Attributes->getAttributeCount(), 2u);
	EXPECT_STREQ(Attributes->getAttributeName(0), "Name");
	EXPECT_STREQ(Attributes->getAttributeName(1), "Visible");

	scene::ISceneNode* clone = dummy->clone();
	ASSERT_NE(clone, nullptr);
	// The clone copies the matrix and the child. Only the dummy is dropped, because the root holds
	// the clone.
	EXPECT_EQ(clone->getRelativeTransformation(), dummy->getRelativeTransformation());
	EXPECT_EQ(clone->getChildren().size(), 1u);
	dummy->drop();
}

TEST_F(BasicNodes, MeshMaterialsComeFromTheNodeTheSharedMeshOrTheOwnMesh)
{
	scene::SMesh* mesh = createTwoBufferMesh();
	CVeskMeshSceneNode* node = make<CVeskMeshSceneNode>(VESK_NODE_MESH);
	// With no mesh there are no materials, and writes to the material returned for an index are
	// not kept.
	EXPECT_EQ(node->getMaterialCount(), 0u);
	node->getMaterial(0).Wireframe = true;
	EXPECT_FALSE(node->getMaterial(0).Wireframe);

	// Shared mesh: the node's own copies.
	node->setMesh(mesh);
	ASSERT_EQ(node->getMaterialCount(), 2u);
	EXPECT_EQ(node->getMaterial(1).MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
	node->getMaterial(0).Wireframe = true;
	EXPECT_TRUE(node->getMaterial(0).Wireframe);
	EXPECT_FALSE(mesh->getMeshBuffer(0)->getMaterial().Wireframe);
	// An index past the count (2 here) gives a material whose changes are not kept.
	node->getMaterial(2).Wireframe = true;
	EXPECT_FALSE(node->getMaterial(2).Wireframe);

	// Read-only: a copy of the buffer's material that nobody keeps.
	node->setReadOnlyMaterials(true);
	EXPECT_FALSE(node->getMaterial(0).Wireframe);
	node->getMaterial(0).Wireframe = true;
	EXPECT_FALSE(node->getMaterial(0).Wireframe);
	EXPECT_FALSE(mesh->getMeshBuffer(0)->getMaterial().Wireframe);
	EXPECT_EQ(node->getMaterialCount(), 2u);

	// Own mesh: the buffers' materials themselves.
	node->setReadOnlyMaterials(false);
	scene::SMesh* own = SceneManager->getMeshManipulator()->createMeshCopy(mesh);
	node->setOwnMesh(own);
	EXPECT_EQ(node->getMesh(), own);
	EXPECT_EQ(node->getMaterialCount(), 2u);
	node->getMaterial(1).Wireframe = true;
	EXPECT_TRUE(own->getMeshBuffer(1)->getMaterial().Wireframe);
	// Three references, one of them the test's own.
	EXPECT_EQ(own->getReferenceCount(), 3);

	// Sharing a mesh again gives up the own mesh.
	node->setMesh(mesh);
	EXPECT_EQ(node->getOwnMesh(), nullptr);
	// Sharing a mesh again releases every reference the node held on its own mesh.
	EXPECT_EQ(own->getReferenceCount(), 1);
	own->drop();

	// createOwnMesh(true) gives an empty own mesh with no materials. createOwnMesh(false) leaves
	// the node with no mesh at all.
	node->createOwnMesh(true);
	ASSERT_NE(node->getOwnMesh(), nullptr);
	EXPECT_EQ(node->getMaterialCount(), 0u);
	node->createOwnMesh(false);
	EXPECT_EQ(node->getMesh(), nullptr);
	node->drop();
	// Dropping the node releases its hold on the shared mesh.
	EXPECT_EQ(mesh->getReferenceCount(), 1);
	mesh->drop();
}

TEST_F(BasicNodes, MeshCloneGetsACopyOfTheOwnMesh)
{
	CVeskMeshSceneNode* node = make<CVeskMeshSceneNode>(VESK_NODE_MESH);
	SceneManager->getRootSceneNode()->addChild(node);
	scene::SMesh* own = createTwoBufferMesh();
	node->setOwnMesh(own);
	own->drop();
	node->setCollision(false);
	// The clone gets a distinct own mesh, with the same materials and flags, and it writes the
	// same payload as its source.
	CVeskMeshSceneNode* clone = static_cast<CVeskMeshSceneNode*>(node->clone());
	ASSERT_NE(clone, nullptr);
	ASSERT_NE(clone->getOwnMesh(), nullptr);
	EXPECT_NE(clone->getOwnMesh(), node->getOwnMesh());
	EXPECT_EQ(clone->getMaterialCount(), 2u);
	EXPECT_EQ(clone->getMaterial(1).MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
	EXPECT_FALSE(clone->getCollision());
	EXPECT_EQ(payloadOf(clone), payloadOf(node));
	node->drop();
}

TEST_F(BasicNodes, SkyBoxDefaultMeshHasSixUnlitFacesWithoutDepth)
{
	CVeskSkyBoxSceneNode* sky = make<CVeskSkyBoxSceneNode>(VESK_NODE_SKY_BOX);
	scene::SMesh* mesh = sky->getOwnMesh();
	ASSERT_NE(mesh, nullptr);
	// Each face is a quad of four vertices and two triangles. Faces are unlit, never depth-tested
	// and clamped at the texture edge.
	ASSERT_EQ(mesh->getMeshBufferCount(), 6u);
	for (u32 i = 0; i < 6; ++i)
	{
		scene::IMeshBuffer* buffer = mesh->getMeshBuffer(i);
		EXPECT_EQ(buffer->getVertexCount(), 4u);
		EXPECT_EQ(buffer->getIndexCount(), 6u);
		const video::SMaterial& material = buffer->getMaterial();
		EXPECT_FALSE(material.Lighting);
		EXPECT_EQ(material.ZBuffer, video::ECFN_NEVER);
		EXPECT_EQ(material.TextureLayer[0].TextureWrapU, video::ETC_CLAMP_TO_EDGE);
	}
	// The bottom face lies at y = -1 and faces up.
	video::S3DVertex* bottom = static_cast<video::S3DVertex*>(mesh->getMeshBuffer(5)->getVertices());
	for (u32 v = 0; v < 4; ++v)
	{
		EXPECT_FLOAT_EQ(bottom[v].Pos.Y, -1.f);
		EXPECT_EQ(bottom[v].Normal, core::vector3df(0, 1, 0));
	}
	Attributes->clear();
	sky->serializeAttributes(Attributes);
	// Sky boxes have no Collision attribute, even though the class has setCollision.
	EXPECT_FALSE(Attributes->existsAttribute("Collision"));
	sky->drop();
}

TEST_F(BasicNodes, FirstFrameIsCulledAgainstTheCamerasOwnView)
{
	CVeskCameraSceneNode* camera = make<CVeskCameraSceneNode>(VESK_NODE_CAMERA);
	SceneManager->getRootSceneNode()->addChild(camera);
	// From the origin, the target (0,0,-1) makes the camera look along -z.
	camera->setTarget(core::vector3df(0, 0, -1));
	SceneManager->setActiveCamera(camera);
	// The root and the active-camera slot keep the camera alive after this drop.
	camera->drop();

	// In front of the camera, which looks along -z; registered before the camera is.
	CVeskMeshSceneNode* node = make<CVeskMeshSceneNode>(VESK_NODE_MESH);
	node->setPosition(core::vector3df(0, 0, -20));
	node->setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
	scene::SMesh* mesh = createTwoBufferMesh();
	node->setOwnMesh(mesh);
	mesh->drop();
	scene::ISceneNode* root = SceneManager->getRootSceneNode();
	root->addChild(node);
	// Removing and re-adding the camera moves it after the mesh node, so the node registers before
	// the camera on the first frame.
	root->removeChild(camera);
	root->addChild(camera);
	node->drop();

	getSceneExtension(SceneManager)->drawAll(0);
	// A node at z = -20 is in front of the camera and is drawn. Once moved to +20 it is behind the
	// camera and culled. The second check expects zero, so the render count covers a single
	// drawAll.
	EXPECT_GT(node->getRenderCount(), 0);
	node->setPosition(core::vector3df(0, 0, 20));
	getSceneExtension(SceneManager)->drawAll(0);
	EXPECT_EQ(node->getRenderCount(), 0);
}
