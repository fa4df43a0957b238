// The animated mesh node: payload, named animations, frame ranges, playing, and a document
// that holds one.
#include "document/CVeskDocument.h"
#include "document/SVeskEmbeddedFile.h"
#include "document/veskSceneManagers.h"
#include "format/CMemoryWriteFile.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskAnimatedMeshSceneNode.h"
#include "scene/CVeskSkinnedMeshData.h"
#include "scene/CVeskWorldSelector.h"
#include "scene/veskSceneNodeKinds.h"
#include "services/EdrixServices.h"
#include "tests/support/animatedMeshTestSupport.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

using namespace irr;

namespace
{

// Name under which the test character is put in the device's mesh cache, so writers can name it
// and readers find it.
const char* const CHARACTER = "#character.b3d";

//! Counts the ends it is told of.
class CEndCounter : public scene::IAnimationEndCallBack
{
public:
	void OnAnimationEnd(scene::IAnimatedMeshSceneNode* node) override
	{
		++Ends;
		// The frame is read during the callback, so it shows where the node stopped.
		LastFrame = node->getFrameNr();
	}
	int Ends = 0;
	f32 LastFrame = -1.f;
};

class AnimatedMeshNode : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Without the player's services the node's clock is the time it was animated at last.
		ASSERT_EQ(getEdrixServices(), nullptr);
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		// The fixture owns this scene manager and drops it first in TearDown, before the mesh it
		// points at.
		SceneManager = createVeskSceneManager(Device);
		Mesh = hxtest::createTestCharacterMesh(SceneManager);
		// Registering the mesh lets the serializer write it as a name instead of leaving the
		// reference empty.
		Device->getSceneManager()->getMeshCache()->addMesh(CHARACTER, Mesh);
	}
	void TearDown() override
	{
		// Order matters: the scene manager goes first so its nodes let go of the mesh, then the
		// mesh leaves the cache, its skinned data is detached, and the fixture's own reference is
		// dropped.
		if (SceneManager)
			SceneManager->drop();
		if (Mesh)
		{
			Device->getSceneManager()->getMeshCache()->removeMesh(Mesh);
			CVeskSkinnedMeshData::detach(Mesh);
			Mesh->drop();
		}
		if (Device)
			Device->drop();
	}

	//! A node in the scene playing the test character.
	CVeskAnimatedMeshSceneNode* addNode(s32 id = 7)
	{
		// The node is parented under the root, and after drop the root holds the only reference,
		// so the returned pointer lives as long as the node stays in the scene.
		CVeskAnimatedMeshSceneNode* node = new CVeskAnimatedMeshSceneNode(SceneManager->getRootSceneNode(), SceneManager, id);
		node->setMesh(Mesh);
		node->drop();
		return node;
	}

	//! What fill writes through a writer that names meshes as the device's mesh cache does.
	std::vector<u8> written(const std::function<void(CVeskSerializer*)>& fill)
	{
		CMemoryWriteFile* file = new CMemoryWriteFile("out");
		CVeskSerializer* writer = new CVeskSerializer(file, Device);
		fill(writer);
		writer->drop();
		std::vector<u8> bytes = file->getData();
		file->drop();
		return bytes;
	}

	//! The node's payload as a payload chunk.
	std::vector<u8> payloadOf(CVeskAnimatedMeshSceneNode* node)
	{
		return written([node](CVeskSerializer* writer) {
			// The payload is wrapped in a chunk because readPayload consumes a chunk header before
			// the node reads.
			writer->beginChunk(10);
			node->writeBinary(writer);
			writer->endChunk();
		});
	}

	void readPayload(CVeskAnimatedMeshSceneNode* node, const std::vector<u8>& chunk)
	{
		io::IReadFile* file = hxtest::createReadFileFromBytes(chunk);
		CVeskDeserializer* reader = new CVeskDeserializer(file, Device);
		file->drop();
		// The header must be consumed here so readBinary starts at the first payload field.
		reader->readChunkHeader();
		node->readBinary(reader);
		reader->drop();
	}

	IrrlichtDevice* Device = 0;
	scene::ISceneManager* SceneManager = 0;
	scene::ISkinnedMesh* Mesh = 0;
};

} // end anonymous namespace

TEST_F(AnimatedMeshNode, PayloadIsReadBackAndWrittenAgainByteForByte)
{
	CVeskAnimatedMeshSceneNode* node = addNode();
	node->setFrameLoop(20, 30);
	node->setFramesPerMs(0.04f);
	node->setLoopMode(false);
	node->setReadOnlyMaterials(true);
	node->setBlendTimeMs(400);
	node->addAnimatedDummyChild(hxtest::TEST_HAND);
	const std::vector<u8> written = payloadOf(node);

	CVeskAnimatedMeshSceneNode* read = addNode(8);
	// A different loop set first shows that the payload overwrites it.
	read->setFrameLoop(0, 5);
	readPayload(read, written);
	EXPECT_EQ(read->getMesh(), Mesh);
	EXPECT_EQ(read->getStartFrame(), 20);
	EXPECT_EQ(read->getEndFrame(), 30);
	EXPECT_FLOAT_EQ(read->getFramesPerMs(), 0.04f);
	EXPECT_FALSE(read->getLoopMode());
	EXPECT_TRUE(read->isReadOnlyMaterials());
	EXPECT_TRUE(read->getAnimationBlending());
	EXPECT_EQ(read->getBlendTimeMs(), 400);
	ASSERT_EQ(read->getAnimatedDummyChildCount(), 1u);
	// The stored record keeps the dummy's id and joint, but the node pointer stays null until the
	// ids are resolved.
	EXPECT_EQ(read->getAnimatedDummyChild(0).NodeId, node->getAnimatedDummyChild(0).Node->getID());
	EXPECT_EQ(read->getAnimatedDummyChild(0).JointIndex, s32(hxtest::TEST_HAND));
	EXPECT_EQ(read->getAnimatedDummyChild(0).Node, nullptr);
	// Writing the read node again reproduces the original bytes exactly.
	EXPECT_EQ(payloadOf(read), written);
}

TEST_F(AnimatedMeshNode, PayloadFlagsChooseTheCrossFade)
{
	struct SCase
	{
		s32 Flags;
		s32 BlendTime;
		bool Blending;
		s32 BlendTimeMs;
	};
	// Bit 0 of the flags says a blend time follows, bit 1 that a count follows. Without a blend
	// time blending is on at 250 ms; a time of 0 or -5 turns blending off yet the value is kept as
	// read, while 120 keeps it on.
	const SCase cases[] = {
		{ 0, 0, true, 250 },
		{ 1, 0, false, 0 },
		{ 1, 120, true, 120 },
		{ 3, -5, false, -5 },
	};
	for (const SCase& c : cases)
	{
		const std::vector<u8> chunk = hxtest::writtenBytes([&](CVeskSerializer* w) {
			w->beginChunk(10);
			w->writeBox(core::aabbox3df(-2, -2, -2, 2, 2, 2));
			w->writeBool(false);
			w->writeInt(0);
			w->writeInt(0);
			w->writeInt(0);
			w->writeFloat(0.1f);
			w->writeByte(0);
			w->writeBool(true);
			w->writeInt(c.Flags);
			if (c.Flags & 1)
				w->writeInt(c.BlendTime);
			// An empty mesh name leaves the node without a mesh.
			w->writeString("");
			if (c.Flags & 2)
				w->writeInt(1000000);
			w->endChunk();
		});
		CVeskAnimatedMeshSceneNode* node = new CVeskAnimatedMeshSceneNode(0, SceneManager, 1);
		// The node starts with the opposite switch and a blend time of 77, so every expectation
		// proves the payload was applied.
		node->setAnimationBlending(!c.Blending);
		node->setBlendTimeMs(77);
		readPayload(node, chunk);
		EXPECT_EQ(node->getAnimationBlending(), c.Blending) << c.Flags << " " << c.BlendTime;
		EXPECT_EQ(node->getBlendTimeMs(), c.BlendTimeMs) << c.Flags << " " << c.BlendTime;
		EXPECT_EQ(node->getMesh(), nullptr);
		// A count that the payload cannot hold reads no records.
		EXPECT_EQ(node->getAnimatedDummyChildCount(), 0u);
		node->drop();
	}
}

TEST_F(AnimatedMeshNode, SpeedsThatAreNoNumberOrNearlyNothingKeepTheFrameInItsRange)
{
	hxtest::CLogLines log;
	Device->setEventReceiver(&log);
	Device->getLogger()->setLogLevel(ELL_WARNING);
	// Not a number, infinity, and speeds so small they hardly move the frame, in both directions.
	const f32 speeds[] = { std::numeric_limits<f32>::quiet_NaN(), std::numeric_limits<f32>::infinity(), 1e-30f, -1e-30f };
	for (f32 speed : speeds)
	{
		CVeskAnimatedMeshSceneNode* written = addNode(8);
		written->setFrameLoop(20, 30);
		std::vector<u8> chunk = payloadOf(written);
		written->remove();
		// Field 6 of the payload, after the chunk header, the box, a bool and three ints.
		memcpy(&chunk[6 + 24 + 1 + 12], &speed, 4);
		CVeskAnimatedMeshSceneNode* node = addNode();
		log.Lines.clear();
		readPayload(node, chunk);
		// Only the non-finite speeds are reported in the log.
		EXPECT_EQ(log.contains("speed is no number"), !std::isfinite(speed)) << speed;
		// The times run from zero to near the top of a u32, so a very large elapsed time must not
		// carry the frame out of 20 to 30.
		for (u32 t : { 0u, 1000u, 4000000000u })
		{
			node->OnAnimate(t);
			EXPECT_GE(node->getFrameNr(), 20.f) << speed << " " << t;
			EXPECT_LE(node->getFrameNr(), 30.f) << speed << " " << t;
		}
		node->setCurrentFrame(25.f);
		// One millisecond after the huge time, from frame 25, the frame must still not fall below
		// the range.
		node->OnAnimate(4000000001u);
		EXPECT_GE(node->getFrameNr(), 20.f) << speed;
		node->remove();
	}
	// The level and receiver are put back, since the device outlives this test's log object.
	Device->getLogger()->setLogLevel(ELL_NONE);
	Device->setEventReceiver(0);
}

TEST_F(AnimatedMeshNode, FrameLoopIsClampedToTheMesh)
{
	struct SCase
	{
		s32 Begin;
		s32 End;
		s32 Start;
		s32 Stop;
	};
	// The test character has frames 0 to 30.
	const SCase cases[] = {
		{ 0, 10, 0, 10 },
		{ 10, 0, 0, 10 },
		{ -5, 5, 0, 5 },
		{ 25, 99, 25, 30 },
		{ 99, 25, 25, 30 },
		{ 40, 50, 30, 30 },
		{ -3, -1, 0, 0 },
		{ 12, 12, 12, 12 },
	};
	CVeskAnimatedMeshSceneNode* node = addNode();
	for (const SCase& c : cases)
	{
		EXPECT_TRUE(node->setFrameLoop(c.Begin, c.End));
		EXPECT_EQ(node->getStartFrame(), c.Start) << c.Begin << ".." << c.End;
		EXPECT_EQ(node->getEndFrame(), c.Stop) << c.Begin << ".." << c.End;
		// Setting a loop also moves the current frame to the range's start.
		EXPECT_EQ(node->getFrameNr(), f32(c.Start)) << c.Begin << ".." << c.End;
	}
	CVeskAnimatedMeshSceneNode* empty = new CVeskAnimatedMeshSceneNode(0, SceneManager, 1);
	// Without a mesh there is nothing to clamp to, so setting a loop fails.
	EXPECT_FALSE(empty->setFrameLoop(0, 10));
	empty->drop();
}

namespace
{

//! A mesh that tells of more frames than a frame number holds, as a damaged file may.
class CMeshOfCountlessFrames : public scene::SAnimatedMesh
{
public:
	// 0x80000000 is one more than the largest s32.
	u32 getFrameCount() const override { return 0x80000000u; }
};

} // end anonymous namespace

TEST_F(AnimatedMeshNode, AMeshOfMoreFramesThanANumberHoldsEndsAtTheLargestNumber)
{
	CMeshOfCountlessFrames* mesh = new CMeshOfCountlessFrames();
	CVeskAnimatedMeshSceneNode* node = new CVeskAnimatedMeshSceneNode(0, SceneManager, 1);
	node->setMesh(mesh);
	// The end frame is capped at the largest s32, both when the mesh is set and when a loop asks
	// for that end.
	EXPECT_EQ(node->getEndFrame(), 0x7FFFFFFF);
	EXPECT_TRUE(node->setFrameLoop(5, 0x7FFFFFFF));
	EXPECT_EQ(node->getEndFrame(), 0x7FFFFFFF);
	node->drop();
	mesh->drop();
}

TEST_F(AnimatedMeshNode, SpeedsAreFramesPerSecondOutsideAndFramesPerMillisecondInside)
{
	CVeskAnimatedMeshSceneNode* node = addNode();
	// The mesh's default speed comes with it.
	EXPECT_FLOAT_EQ(node->getFramesPerMs(), 0.005f);
	// 0.005 frames per millisecond is 5 frames per second; setting 20 per second stores 0.02.
	EXPECT_FLOAT_EQ(node->getAnimationSpeed(), 5.f);
	node->setAnimationSpeed(20.f);
	EXPECT_FLOAT_EQ(node->getFramesPerMs(), 0.02f);

	node->setFrameLoop(0, 10);
	// The first call only sets the node's clock; 250 ms later at 0.02 frames per ms the frame has
	// moved 5.
	node->OnAnimate(1000);
	node->setCurrentFrame(0.f);
	node->OnAnimate(1250);
	EXPECT_FLOAT_EQ(node->getFrameNr(), 5.f);

	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes();
	node->serializeAttributes(attributes);
	// The attribute speaks in frames per second, so 40 there is 0.04 inside.
	EXPECT_FLOAT_EQ(attributes->getAttributeAsFloat("FramesPerSecond"), 20.f);
	attributes->setAttribute("FramesPerSecond", 40.f);
	node->deserializeAttributes(attributes);
	EXPECT_FLOAT_EQ(node->getFramesPerMs(), 0.04f);
	attributes->drop();
}

TEST_F(AnimatedMeshNode, LoopsWrapAndARangePlayedOnceStopsAtItsEndTellingOnce)
{
	CVeskAnimatedMeshSceneNode* node = addNode();
	// At 0.01 frames per ms, the range 0 to 10 takes 1000 ms, so 999 ms gives 9.99 and 1000 ms
	// wraps to 0.
	node->setFramesPerMs(0.01f);
	node->setFrameLoop(0, 10);
	node->OnAnimate(0);
	node->setCurrentFrame(0.f);
	struct SStep
	{
		u32 TimeMs;
		f32 Frame;
	};
	auto play = [node](std::initializer_list<SStep> steps) {
		for (const SStep& step : steps)
		{
			node->OnAnimate(step.TimeMs);
			EXPECT_NEAR(node->getFrameNr(), step.Frame, 0.001f) << step.TimeMs;
		}
	};
	play({ { 500, 5.f }, { 999, 9.99f }, { 1000, 0.f }, { 1500, 5.f } });

	// Advancing the clock to 2000 first makes the once-through play below count from that time.
	node->OnAnimate(2000);
	CEndCounter* ends = new CEndCounter();
	node->setAnimationEndCallback(ends);
	node->setLoopMode(false);
	node->setCurrentFrame(0.f);
	// Played once, the frame reaches 10 at 3000 and stays; the end is reported a single time, not
	// at every later call.
	play({ { 2500, 5.f }, { 3000, 10.f }, { 3500, 10.f }, { 4000, 10.f } });
	EXPECT_EQ(ends->Ends, 1);
	EXPECT_FLOAT_EQ(ends->LastFrame, 10.f);

	// Backwards, the range ends at its first frame.
	node->setFramesPerMs(-0.01f);
	node->setCurrentFrame(0.f);
	play({ { 4500, 5.f }, { 6000, 0.f } });
	EXPECT_EQ(ends->Ends, 2);
	ends->drop();
}

TEST_F(AnimatedMeshNode, NamedAnimationAttributeRoundTrips)
{
	CVeskAnimatedMeshSceneNode* node = addNode();
	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes();
	node->serializeAttributes(attributes);
	EXPECT_STREQ(attributes->getAttributeAsEnumeration("Animation"), "All");
	core::array<core::stringc> literals;
	attributes->getAttributeEnumerationLiteralsOfEnumeration("Animation", literals);
	const char* expected[] = { "walk", "run", "jump", "<edit>", "All", "None" };
	ASSERT_EQ(literals.size(), 6u);
	for (u32 i = 0; i < 6; ++i)
		EXPECT_EQ(literals[i], expected[i]);

	struct SCase
	{
		const char* Name;
		s32 Start;
		s32 Stop;
		f32 FramesPerMs;
	};
	// Each named range brings its speed when it has one; "All" the mesh's default speed.
	const SCase cases[] = {
		{ "run", 20, 30, 0.02f },
		{ "jump", 12, 18, 0.02f },
		{ "walk", 0, 10, 0.01f },
		{ "None", 0, 0, 0.01f },
		{ "All", 0, 30, 0.005f },
		{ "<edit>", 0, 30, 0.005f },
	};
	for (const SCase& c : cases)
	{
		attributes->setAttribute("Animation", c.Name);
		node->deserializeAttributes(attributes);
		EXPECT_EQ(node->getStartFrame(), c.Start) << c.Name;
		EXPECT_EQ(node->getEndFrame(), c.Stop) << c.Name;
		EXPECT_FLOAT_EQ(node->getFramesPerMs(), c.FramesPerMs) << c.Name;
		io::IAttributes* again = Device->getFileSystem()->createEmptyAttributes();
		node->serializeAttributes(again);
		EXPECT_STREQ(again->getAttributeAsEnumeration("Animation"), std::string(c.Name) == "<edit>" ? "All" : c.Name);
		// What is read back changes nothing.
		node->deserializeAttributes(again);
		EXPECT_EQ(node->getStartFrame(), c.Start) << c.Name;
		EXPECT_EQ(node->getEndFrame(), c.Stop) << c.Name;
		again->drop();
		// Feeding the node's present speed back means a name with no speed of its own, as "None"
		// after "walk", keeps the 0.01 left by the case before.
		attributes->setAttribute("FramesPerSecond", node->getAnimationSpeed());
	}

	// Blending: an absent switch turns it off; a blend time below 1 means the usual one.
	attributes->setAttribute("BlendTimeMs", 0);
	node->deserializeAttributes(attributes);
	EXPECT_TRUE(node->getAnimationBlending());
	EXPECT_EQ(node->getBlendTimeMs(), 250);
	io::IAttributes* none = Device->getFileSystem()->createEmptyAttributes();
	node->deserializeAttributes(none);
	EXPECT_FALSE(node->getAnimationBlending());
	none->drop();
	attributes->drop();
}

TEST_F(AnimatedMeshNode, ADocumentWithTheNodeLoadsAndDrawsThePosedMesh)
{
	CVeskDocument* document = new CVeskDocument(Device);
	SVeskEmbeddedFile embedded;
	// The mesh travels inside the document as an embedded skinned-mesh record.
	embedded.KindFlags = SVeskEmbeddedFile::KIND_SKINNED_MESH;
	embedded.Name = "#walker.b3d";
	embedded.Data = hxtest::skinnedMeshRecordBytes(Mesh);
	document->addEmbeddedFile(embedded);
	CVesk3DScene* scene = new CVesk3DScene();
	scene->setSceneManager(SceneManager);
	scene->setName("Walk");
	CVeskAnimatedMeshSceneNode* node = addNode(40);
	node->setFrameLoop(0, 10);
	node->setFramesPerMs(0.01f);
	document->addScene(scene);
	scene->drop();
	// The written reference names the embedded mesh.
	Device->getSceneManager()->getMeshCache()->renameMesh(Mesh, "#walker.b3d");
	const std::vector<u8> bytes = written([document](CVeskSerializer* writer) { document->writeDocument(writer); });
	document->drop();
	// With the mesh gone from the cache, loading must build a new mesh from the embedded record,
	// which the inequality below confirms.
	Device->getSceneManager()->getMeshCache()->removeMesh(Mesh);

	CVeskDocument* loaded = 0;
	ASSERT_EQ(hxtest::loadDocument(Device, bytes, loaded), 0);
	CVeskScene* loadedScene = loaded->getScene(0);
	ASSERT_NE(loadedScene, nullptr);
	scene::ISceneManager* manager = loadedScene->getSceneManager();
	CVeskAnimatedMeshSceneNode* read = dynamic_cast<CVeskAnimatedMeshSceneNode*>(manager->getSceneNodeFromId(40));
	ASSERT_NE(read, nullptr);
	ASSERT_NE(read->getSkinnedMesh(), nullptr);
	scene::IAnimatedMesh* loadedMesh = read->getMesh();
	EXPECT_NE(loadedMesh, Mesh);
	EXPECT_EQ(read->getEndFrame(), 10);
	EXPECT_EQ(read->getMaterialCount(), 1u);
	// The upper-case name still finds one of the mesh's named ranges.
	ASSERT_NE(read->findAnimationRange("RUN"), nullptr);

	// Half-way through the walk the box has slid five units along X.
	read->OnAnimate(0);
	read->setCurrentFrame(0.f);
	// Drawing at 500 ms animates the node too: 500 × 0.01 gives frame 5, and the box moves with
	// the pose.
	getSceneExtension(manager)->drawAll(500);
	EXPECT_NEAR(read->getFrameNr(), 5.f, 0.001f);
	EXPECT_NEAR(read->getBoundingBox().getCenter().X, 5.f, 0.001f);
	EXPECT_NEAR(read->getBoundingBox().getExtent().X, 1.f, 0.001f);
	loaded->drop();
	// The loaded mesh is cleaned up as TearDown does for the fixture's own.
	Device->getSceneManager()->getMeshCache()->removeMesh(loadedMesh);
	CVeskSkinnedMeshData::detach(loadedMesh);
}

TEST_F(AnimatedMeshNode, TheWorldCollidesWithTheStoredBoxOfAMeshWithoutAnimation)
{
	scene::ISkinnedMesh* still = hxtest::createStaticTestSkinnedMesh(SceneManager);
	CVeskAnimatedMeshSceneNode* statue = addNode(3);
	statue->setMesh(still);
	statue->setPosition(core::vector3df(10, 0, 0));
	statue->updateAbsolutePosition();
	// Node 4 plays the animated character at the origin; it must add no triangles to the world.
	addNode(4);

	CVesk3DScene* scene = new CVesk3DScene();
	scene->setSceneManager(SceneManager);
	CVeskWorldSelector* world = scene->createWorldCollisionSelector();
	// Only the node without animation collides, with its stored box placed where it stands.
	ASSERT_EQ(world->getTriangleCount(), 12);
	core::triangle3df triangles[12];
	s32 count = 0;
	world->getTriangles(triangles, 12, count);
	core::aabbox3df box(triangles[0].pointA);
	for (const core::triangle3df& t : triangles)
	{
		box.addInternalPoint(t.pointA);
		box.addInternalPoint(t.pointB);
		box.addInternalPoint(t.pointC);
		// Every face turns its front outwards.
		EXPECT_LT(t.getNormal().dotProduct(core::vector3df(10, 1, 0) - t.pointA), 0.f);
	}
	// A box two units wide placed at X 10 spans 9 to 11 along X and 0 to 2 up.
	EXPECT_TRUE(box.MinEdge.equals(core::vector3df(9, 0, -1)));
	EXPECT_TRUE(box.MaxEdge.equals(core::vector3df(11, 2, 1)));
	EXPECT_EQ(world->getSceneNodeForTriangle(0), statue);

	core::vector3df hit;
	core::triangle3df hitTriangle;
	scene::ISceneNode* hitNode = 0;
	EXPECT_TRUE(SceneManager->getSceneCollisionManager()->getCollisionPoint(
		core::line3df(0, 1, 0, 20, 1, 0), world, hit, hitTriangle, hitNode));
	// The ray along X at height 1 first meets the face at X 9.
	EXPECT_NEAR(hit.X, 9.f, 0.001f);
	world->drop();
	scene->drop();
	CVeskSkinnedMeshData::detach(still);
	still->drop();
}

namespace
{

//! Takes the node it is told of out of the scene.
class CRemoverAtEnd : public scene::IAnimationEndCallBack
{
public:
	// Removes the node from inside its own animation, the case NodesTakenOutMidFrameDoNotDangle
	// checks.
	void OnAnimationEnd(scene::IAnimatedMeshSceneNode* node) override { node->remove(); }
};

const scene::ISkinnedMesh::SJoint* hips(scene::ISkinnedMesh* mesh)
{
	return mesh->getAllJoints()[hxtest::TEST_HIPS];
}

//! Angle in degrees between two rotations.
f32 degreesBetween(const core::quaternion& a, const core::quaternion& b)
{
	// For unit quaternions the angle is twice the arccosine of the absolute dot product; the
	// absolute value treats q and -q as one rotation, and the clamp keeps rounding from going
	// above 1.
	return 2.f * acosf(core::clamp(fabsf(a.dotProduct(b)), 0.f, 1.f)) * core::RADTODEG;
}

} // end anonymous namespace

TEST_F(AnimatedMeshNode, ACrossFadeFromWalkToRunMovesTheJointsSteadilyFromOnePoseToTheOther)
{
	CVeskAnimatedMeshSceneNode* node = addNode();
	node->setFramesPerMs(0.01f);
	node->setFrameLoop(0, 10);
	node->OnAnimate(0);
	node->setCurrentFrame(0.f);
	node->OnAnimate(500);
	// Drawing once is what later lets a change of range fade instead of jumping, as the next test
	// shows.
	node->render();
	const core::vector3df walkPose(5, 0, 0);
	const core::vector3df runPose(0, 10, 0);
	const core::quaternion unturned;
	ASSERT_TRUE(hips(Mesh)->Animatedposition.equals(walkPose));

	node->setFrameLoop(20, 30);
	EXPECT_TRUE(node->isBlending());
	f32 lastDistance = 0.f;
	f32 lastAngle = 0.f;
	for (u32 t = 500; t <= 750; t += 25)
	{
		node->OnAnimate(t);
		node->animateJoints();
		const core::vector3df position = hips(Mesh)->Animatedposition;
		const f32 distance = position.getDistanceFrom(walkPose);
		const f32 angle = degreesBetween(hips(Mesh)->Animatedrotation, unturned);
		// Straight from the one pose towards the other, never back.
		EXPECT_NEAR(position.getDistanceFrom(walkPose) + position.getDistanceFrom(runPose),
			walkPose.getDistanceFrom(runPose), 0.001f) << t;
		EXPECT_GE(distance, lastDistance) << t;
		EXPECT_GE(angle, lastAngle) << t;
		// The fade is linear over 250 ms: walk (5,0,0) and run (0,10,0) lie about 11.18 apart, so
		// at 625 ms the hips are near 5.59 from the walk pose.
		const f32 weight = f32(t - 500) / 250.f;
		EXPECT_NEAR(distance, weight * walkPose.getDistanceFrom(runPose), 0.01f) << t;
		lastDistance = distance;
		lastAngle = angle;
	}
	// Past the blend time the run plays unblended.
	node->OnAnimate(751);
	node->animateJoints();
	EXPECT_FALSE(node->isBlending());
	EXPECT_TRUE(hips(Mesh)->Animatedposition.equals(runPose, 0.001f));
	// The run pose turns the hips a quarter turn.
	EXPECT_NEAR(degreesBetween(hips(Mesh)->Animatedrotation, unturned), 90.f, 0.01f);
}

TEST_F(AnimatedMeshNode, ALoopThatWrapsFadesFromItsLastPoseButNoFadeStartsBeforeTheFirstDrawing)
{
	CVeskAnimatedMeshSceneNode* node = addNode();
	node->setFramesPerMs(0.01f);
	node->setFrameLoop(0, 10);
	node->OnAnimate(0);
	node->setCurrentFrame(0.f);
	// Not drawn yet: switching shows the new animation at once.
	node->setFrameLoop(20, 30);
	node->animateJoints();
	EXPECT_FALSE(node->isBlending());
	EXPECT_TRUE(hips(Mesh)->Animatedposition.equals(core::vector3df(0, 10, 0), 0.001f));

	node->setFrameLoop(0, 10);
	node->render();
	node->OnAnimate(990);
	// 990 ms at 0.01 gives 9.9, and 1010 ms wraps to 0.1, which starts a fade from the pose at
	// 9.9.
	EXPECT_NEAR(node->getFrameNr(), 9.9f, 0.001f);
	node->OnAnimate(1010);
	EXPECT_NEAR(node->getFrameNr(), 0.1f, 0.001f);
	EXPECT_TRUE(node->isBlending());
	node->animateJoints();
	EXPECT_NEAR(hips(Mesh)->Animatedposition.X, 9.9f, 0.01f);
	node->OnAnimate(1135);
	node->animateJoints();
	// Half-way between the frozen pose at 9.9 and frame 1.35.
	EXPECT_NEAR(hips(Mesh)->Animatedposition.X, (9.9f + 1.35f) / 2.f, 0.01f);
	node->OnAnimate(1300);
	node->animateJoints();
	// At 1300 ms the 250 ms fade begun at 1010 is over, so the hips show frame 3 alone.
	EXPECT_NEAR(hips(Mesh)->Animatedposition.X, 3.f, 0.001f);

	// Without blending a wrap jumps.
	node->setAnimationBlending(false);
	node->OnAnimate(1990);
	// Without blending, the wrap from 9.9 to 0.1 shows at once.
	node->OnAnimate(2010);
	node->animateJoints();
	EXPECT_FALSE(node->isBlending());
	EXPECT_NEAR(hips(Mesh)->Animatedposition.X, 0.1f, 0.001f);
}

TEST_F(AnimatedMeshNode, ADummyChildFollowsItsJointAndCarriesItsChildren)
{
	CVeskAnimatedMeshSceneNode* node = addNode();
	node->setPosition(core::vector3df(3, 1, -2));
	node->setRotation(core::vector3df(0, 90, 0));
	// A non-trivial position, turn and scale make the expected points below depend on the node's
	// transform.
	node->setScale(core::vector3df(2, 2, 2));
	node->setFramesPerMs(0.01f);
	node->setFrameLoop(0, 10);
	scene::ISceneNode* hand = node->addAnimatedDummyChild(hxtest::TEST_HAND);
	ASSERT_NE(hand, nullptr);
	EXPECT_EQ(u32(hand->getType()), VESK_NODE_DUMMY_TRANSFORMATION);
	EXPECT_EQ(hand->getParent(), node);
	// The dummy gets an id of at least 10 by which the scene manager can find it.
	EXPECT_GE(hand->getID(), 10);
	EXPECT_EQ(SceneManager->getSceneNodeFromId(hand->getID()), hand);
	scene::ISceneNode* carried = SceneManager->addEmptySceneNode(hand);
	carried->setPosition(core::vector3df(0, 0, 1));

	// The first call only sets the clock before the frame is put back to 0.
	SceneManager->getRootSceneNode()->OnAnimate(0);
	node->setCurrentFrame(0.f);
	for (u32 t = 0; t <= 500; t += 125)
	{
		SceneManager->getRootSceneNode()->OnAnimate(t);
		// In mesh space the hand is 2 above the hips, which walk along X unturned.
		const f32 frame = 0.01f * f32(t);
		core::vector3df handInMesh(frame, 2, 0);
		core::vector3df carriedInMesh(frame, 2, 1);
		node->getAbsoluteTransformation().transformVect(handInMesh);
		node->getAbsoluteTransformation().transformVect(carriedInMesh);
		EXPECT_TRUE(hand->getAbsolutePosition().equals(handInMesh, 0.0001f)) << t;
		EXPECT_TRUE(carried->getAbsolutePosition().equals(carriedInMesh, 0.0001f)) << t;
	}
}

TEST_F(AnimatedMeshNode, StoredDummyChildrenAreResolvedInTheSubtreeAndCopiedWithIt)
{
	const std::vector<u8> chunk = hxtest::writtenBytes([&](CVeskSerializer* w) {
		w->beginChunk(10);
		w->writeBox(core::aabbox3df(-1, -1, -1, 1, 1, 1));
		w->writeBool(false);
		w->writeInt(0);
		w->writeInt(0);
		w->writeInt(10);
		w->writeFloat(0.01f);
		w->writeByte(0);
		w->writeBool(true);
		// Flags 3: a blend time of 250 follows, then a count of four dummy records, each an id and
		// a joint.
		w->writeInt(3);
		w->writeInt(250);
		w->writeString("");
		const s32 records[4][2] = { { 55, hxtest::TEST_HAND }, { 56, hxtest::TEST_HIPS }, { 999, 0 }, { 57, 0 } };
		w->writeInt(4);
		for (const auto& record : records)
		{
			w->writeInt(record[0]);
			w->writeInt(record[1]);
		}
		w->endChunk();
	});
	CVeskAnimatedMeshSceneNode* node = addNode();
	readPayload(node, chunk);
	node->setFrameLoop(0, 10);
	ASSERT_EQ(node->getAnimatedDummyChildCount(), 4u);
	// 55 lies deeper in the subtree, 56 is no dummy node, 999 does not exist, 57 is outside.
	scene::ISceneNode* holder = SceneManager->addEmptySceneNode(node);
	scene::ISceneNode* dummy = createVeskSceneNode(VESK_NODE_DUMMY_TRANSFORMATION, 0, SceneManager, 55, core::vector3df(), 0);
	holder->addChild(dummy);
	dummy->drop();
	SceneManager->addEmptySceneNode(node, 56);
	scene::ISceneNode* outside = createVeskSceneNode(VESK_NODE_DUMMY_TRANSFORMATION, 0, SceneManager, 57, core::vector3df(), 0);
	SceneManager->getRootSceneNode()->addChild(outside);
	outside->drop();
	// Resolving keeps only records whose id names a dummy transformation node within the node's
	// subtree, so of the four only 55 remains.
	node->resolveAnimatedDummyChildren();
	ASSERT_EQ(node->getAnimatedDummyChildCount(), 1u);
	EXPECT_EQ(node->getAnimatedDummyChild(0).Node, dummy);
	EXPECT_EQ(node->getAnimatedDummyChild(0).JointIndex, s32(hxtest::TEST_HAND));

	// A copy's joint carries the copy of the dummy node, not the original.
	CVeskAnimatedMeshSceneNode* copy = static_cast<CVeskAnimatedMeshSceneNode*>(node->clone());
	ASSERT_EQ(copy->getAnimatedDummyChildCount(), 1u);
	scene::ISceneNode* copiedDummy = copy->getAnimatedDummyChild(0).Node;
	ASSERT_NE(copiedDummy, nullptr);
	EXPECT_NE(copiedDummy, dummy);
	// The holder is copied too, so the copied dummy's grandparent is the copy.
	EXPECT_EQ(copiedDummy->getParent()->getParent(), copy);
	EXPECT_EQ(copy->getMesh(), Mesh);
	EXPECT_EQ(copy->getStartFrame(), 0);
	EXPECT_EQ(copy->getEndFrame(), 10);

	copy->remove();

	// The node tree reader resolves the ids once the record's children are read.
	scene::ISceneManager* level = createVeskSceneManager(Device);
	CVeskAnimatedMeshSceneNode* walker = new CVeskAnimatedMeshSceneNode(level->getRootSceneNode(), level, 70);
	walker->setMesh(Mesh);
	walker->drop();
	// The hand dummy's id is kept so the loaded node can be matched against it.
	const s32 handId = walker->addAnimatedDummyChild(hxtest::TEST_HAND)->getID();
	CVeskDocument* document = new CVeskDocument(Device);
	CVesk3DScene* scene = new CVesk3DScene();
	scene->setSceneManager(level);
	level->drop();
	document->addScene(scene);
	scene->drop();
	const std::vector<u8> bytes = written([document](CVeskSerializer* writer) { document->writeDocument(writer); });
	document->drop();
	CVeskDocument* loaded = 0;
	ASSERT_EQ(hxtest::loadDocument(Device, bytes, loaded), 0);
	CVeskAnimatedMeshSceneNode* read =
		dynamic_cast<CVeskAnimatedMeshSceneNode*>(loaded->getScene(0)->getSceneManager()->getSceneNodeFromId(70));
	ASSERT_NE(read, nullptr);
	ASSERT_EQ(read->getAnimatedDummyChildCount(), 1u);
	ASSERT_NE(read->getAnimatedDummyChild(0).Node, nullptr);
	EXPECT_EQ(read->getAnimatedDummyChild(0).Node->getID(), handId);
	// After loading, the dummy hangs directly under the node that follows it.
	EXPECT_EQ(read->getAnimatedDummyChild(0).Node->getParent(), read);
	loaded->drop();
}

TEST_F(AnimatedMeshNode, NodesTakenOutMidFrameDoNotDangle)
{
	// The end callback takes the node out of the scene while the node animates.
	CVeskAnimatedMeshSceneNode* node = addNode();
	node->setFrameLoop(0, 10);
	node->setLoopMode(false);
	node->addAnimatedDummyChild(hxtest::TEST_HAND);
	CRemoverAtEnd* remover = new CRemoverAtEnd();
	node->setAnimationEndCallback(remover);
	remover->drop();
	node->OnAnimate(0);
	node->setCurrentFrame(0.f);
	// Played once, 100000 ms is far past frame 10, so the end callback runs and takes node 7 out
	// of the scene.
	node->OnAnimate(100000);
	EXPECT_EQ(SceneManager->getSceneNodeFromId(7), nullptr);

	// A dummy child deleted from the scene is let go by the node that followed it.
	CVeskAnimatedMeshSceneNode* walker = addNode(8);
	scene::ISceneNode* hand = walker->addAnimatedDummyChild(hxtest::TEST_HAND);
	// Our own reference keeps the hand alive after removal, so its count can be checked.
	hand->grab();
	hand->remove();
	walker->OnAnimate(200);
	EXPECT_EQ(walker->getAnimatedDummyChildCount(), 0u);
	// The walker let go of its reference, leaving only ours.
	EXPECT_EQ(hand->getReferenceCount(), 1);
	hand->drop();
}
