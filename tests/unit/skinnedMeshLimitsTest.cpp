// Skinned mesh records of any size load in time that grows with their bytes, not with their
// square, and keep what the engine itself would keep.
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskAnimationKeys.h"
#include "scene/veskMeshRecords.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>

using namespace irr;

namespace
{

// Writes part of a record, so each case can describe its bytes as code.
typedef std::function<void(CVeskSerializer*)> Fill;

//! A joint record: identity matrices, the parent index, then the five lists as fill writes them.
void joint(CVeskSerializer* w, s32 parent, const Fill& lists)
{
	w->beginChunk(33);
	w->writeString("joint");
	// Writes two 4×4 matrices with 1 where the index is a multiple of 5 (0, 5, 10, 15, the
	// diagonal), so both are identity.
	for (int m = 0; m < 2; ++m)
		for (int i = 0; i < 16; ++i)
			w->writeFloat(i % 5 == 0 ? 1.f : 0.f);
	// -1 marks a root joint; the chained case gives each joint the one before it as parent.
	w->writeInt(parent);
	lists(w);
	w->endChunk();
}

void emptyLists(CVeskSerializer* w)
{
	// Five zero counts leave every list empty.
	for (int i = 0; i < 5; ++i)
		w->writeInt(0);
}

class SkinnedMeshLimits : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
	}
	void TearDown() override
	{
		if (Device)
			Device->drop();
	}

	//! Reads a record (flags 0, a speed, then what fill writes); answers the seconds it took.
	double read(const Fill& fill, scene::ISkinnedMesh*& mesh)
	{
		// Flags 0 and speed 0.02 come before what fill writes, as readSkinnedMesh reads them.
		const std::vector<u8> bytes = hxtest::writtenBytes([&](CVeskSerializer* w) {
			w->writeInt(0);
			w->writeFloat(0.02f);
			fill(w);
		});
		io::IReadFile* file = hxtest::createReadFileFromBytes(bytes);
		CVeskDeserializer* reader = new CVeskDeserializer(file, Device);
		file->drop();
		// Only readSkinnedMesh is timed, not writing the bytes or making the file.
		const auto start = std::chrono::steady_clock::now();
		mesh = readSkinnedMesh(reader, u32(bytes.size()));
		const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
		reader->drop();
		return took.count();
	}

	IrrlichtDevice* Device = 0;
};

} // end anonymous namespace

TEST_F(SkinnedMeshLimits, HugeRecordsLoadInLinearTime)
{
	// Each record is a few megabytes; read in quadratic time, each took many seconds.
	const u32 count = 150000;
	// joints is the joint count each mesh must end with.
	struct Case { const char* what; Fill fill; u32 joints; };
	const Case cases[] = {
		{ "60,000 chained joints", [](CVeskSerializer* w) {
			for (s32 j = 0; j < 60000; ++j)
				joint(w, j - 1, emptyLists);
		}, VESK_MAX_SKINNED_MESH_JOINTS },
		{ "equal position keys and rotation keys going back in time", [&](CVeskSerializer* w) {
			// One joint holding: an empty list; 150,000 position keys all at (1,2,3) on rising
			// frames; an empty list; 150,000 rotation keys whose frames fall from 150,000 to 1;
			// and a last empty list.
			joint(w, -1, [&](CVeskSerializer* w) {
				w->writeInt(0);
				w->writeInt(s32(count));
				for (u32 k = 0; k < count; ++k)
				{
					w->writeFloat(f32(k));
					w->writeVector(core::vector3df(1, 2, 3));
				}
				w->writeInt(0);
				w->writeInt(s32(count));
				for (u32 k = 0; k < count; ++k)
				{
					w->writeFloat(f32(count - k));
					w->writeQuaternion(core::quaternion(0, 0, f32(k), 1));
				}
				w->writeInt(0);
			});
		}, 1 },
		{ "weights of which every second names no vertex", [&](CVeskSerializer* w) {
			// The buffer has a single vertex, index 0, so a weight naming vertex 1 (odd k) names
			// no vertex.
			scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
			buffer->Vertices.push_back(video::S3DVertex());
			writeMeshBuffer(w, buffer);
			buffer->drop();
			joint(w, -1, [&](CVeskSerializer* w) {
				// Four empty lists come first, then 150,000 weights of buffer 0, vertex k % 2 and
				// strength 0.5.
				for (int i = 0; i < 4; ++i)
					w->writeInt(0);
				w->writeInt(s32(count));
				for (u32 k = 0; k < count; ++k)
				{
					w->writeUShort(0);
					w->writeUInt(k % 2);
					w->writeFloat(0.5f);
				}
			});
		}, 1 },
	};
	for (const Case& c : cases)
	{
		scene::ISkinnedMesh* mesh = 0;
		const double seconds = read(c.fill, mesh);
		ASSERT_NE(mesh, nullptr) << c.what;
		EXPECT_EQ(mesh->getJointCount(), c.joints) << c.what;
		// Two seconds is the bound that a linear-time read stays within.
		EXPECT_LT(seconds, 2.0) << c.what;
		mesh->drop();
	}
}

TEST_F(SkinnedMeshLimits, KeysInRisingFrameOrderEndAsTheEngineLeavesThem)
{
	// Random lists with runs of equal and of nearly equal values (the engine's vector equality
	// is tolerant), given to the engine's finalize as they are and after the one-pass drop.
	std::mt19937 random(77);
	const f32 values[] = { 0.f, 1.f, 1.f + 1e-7f, 1.f + 2e-6f, 2.f };
	scene::ISceneManager* sceneManager = Device->getSceneManager();
	for (int round = 0; round < 300; ++round)
	{
		scene::ISkinnedMesh* asStored = sceneManager->createSkinnedMesh();
		scene::ISkinnedMesh* thinned = sceneManager->createSkinnedMesh();
		scene::ISkinnedMesh::SJoint* a = asStored->addJoint();
		scene::ISkinnedMesh::SJoint* b = thinned->addJoint();
		// Up to 11 keys: the first at frame 0 or 1, each later one 1 or 2 frames on, so frames
		// always rise.
		const u32 count = random() % 12;
		f32 frame = f32(random() % 2);
		for (u32 k = 0; k < count; ++k, frame += 1.f + f32(random() % 2))
		{
			const f32 value = values[random() % 5];
			scene::ISkinnedMesh::SPositionKey position;
			position.frame = frame;
			position.position = core::vector3df(value, 0, value);
			scene::ISkinnedMesh::SScaleKey scale;
			scale.frame = frame;
			scale.scale = core::vector3df(1, values[random() % 5], 1);
			scene::ISkinnedMesh::SRotationKey rotation;
			rotation.frame = frame;
			rotation.rotation = core::quaternion(value, 0, 0, 1);
			// Both joints get the same keys, so they differ only in the thinning of b.
			for (scene::ISkinnedMesh::SJoint* j : { a, b })
			{
				j->PositionKeys.push_back(position);
				j->ScaleKeys.push_back(scale);
				j->RotationKeys.push_back(rotation);
			}
		}
		// Only b is thinned; the engine then finalizes both.
		dropRedundantAnimationKeys(b);
		asStored->finalize();
		thinned->finalize();
		// Thinning must change neither the frame count nor any key left after finalize.
		EXPECT_EQ(asStored->getFrameCount(), thinned->getFrameCount()) << "round " << round;
		ASSERT_EQ(a->PositionKeys.size(), b->PositionKeys.size()) << "round " << round;
		ASSERT_EQ(a->ScaleKeys.size(), b->ScaleKeys.size()) << "round " << round;
		ASSERT_EQ(a->RotationKeys.size(), b->RotationKeys.size()) << "round " << round;
		for (u32 k = 0; k < a->PositionKeys.size(); ++k)
		{
			EXPECT_EQ(a->PositionKeys[k].frame, b->PositionKeys[k].frame) << "round " << round;
			EXPECT_EQ(a->PositionKeys[k].position.X, b->PositionKeys[k].position.X) << "round " << round;
		}
		for (u32 k = 0; k < a->ScaleKeys.size(); ++k)
			EXPECT_EQ(a->ScaleKeys[k].scale.Y, b->ScaleKeys[k].scale.Y) << "round " << round;
		for (u32 k = 0; k < a->RotationKeys.size(); ++k)
			EXPECT_EQ(a->RotationKeys[k].rotation.X, b->RotationKeys[k].rotation.X) << "round " << round;
		asStored->drop();
		thinned->drop();
	}
}

TEST_F(SkinnedMeshLimits, KeysOutOfFrameOrderOrWithoutAFrameAreDropped)
{
	struct Case { std::vector<f32> frames; std::vector<f32> kept; };
	// Frame 1 after 2 falls back and is dropped; a repeated 1 is kept once; falling frames keep
	// only the first; NaN frames are dropped.
	const Case cases[] = {
		{ { 0, 2, 1, 3 }, { 0, 2, 3 } },
		{ { 0, 1, 1, 2 }, { 0, 1, 2 } },
		{ { 5, 4, 3 }, { 5 } },
		{ { NAN, 0, NAN, 1 }, { 0, 1 } },
	};
	for (const Case& c : cases)
	{
		scene::ISkinnedMesh::SJoint joint;
		for (u32 k = 0; k < c.frames.size(); ++k)
		{
			scene::ISkinnedMesh::SPositionKey key;
			key.frame = c.frames[k];
			// The positions are only markers; the check looks at frames alone.
			key.position = core::vector3df(f32(k), 0, 0);
			joint.PositionKeys.push_back(key);
		}
		dropRedundantAnimationKeys(&joint);
		std::vector<f32> kept;
		for (u32 k = 0; k < joint.PositionKeys.size(); ++k)
			kept.push_back(joint.PositionKeys[k].frame);
		EXPECT_EQ(kept, c.kept) << c.frames.size() << " keys from frame " << c.frames[0];
	}
}
