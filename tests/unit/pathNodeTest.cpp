// The path node: the curve through its points (open, closed, tightness), points in world space,
// its payload and attributes, cloning, and damaged payloads.
#include "document/veskSceneManagers.h"
#include "format/CVeskSerializer.h"
#include "format/veskChunkTags.h"
#include "format/veskTypeCodes.h"
#include "player/CEdrixServices.h"
#include "scene/CVeskPathSceneNode.h"
#include "scene/veskSceneNodeKinds.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace irr;

namespace
{

// Each test has a null device whose warnings are caught in Log, a scene manager, and a path node
// at (100, 0, 0) under the root with its default points. Positions the curve gives are in world
// space, so they include that offset.
class PathNode : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		// Log receives the device's log events; the level keeps warnings and above.
		Device->setEventReceiver(&Log);
		Device->getLogger()->setLogLevel(ELL_WARNING);
		SceneManager = createVeskSceneManager(Device);
		Path = new CVeskPathSceneNode(SceneManager->getRootSceneNode(), SceneManager, 5, core::vector3df(100, 0, 0));
		// The root keeps the node alive after this drop.
		Path->drop();
		// Without this, the absolute transformation would not yet hold the offset that the curve
		// results are compared with.
		Path->updateAbsolutePosition();
	}
	void TearDown() override
	{
		// The device stops sending events to Log before the device itself is dropped.
		Device->setEventReceiver(0);
		SceneManager->drop();
		Device->drop();
	}

	void setPoints(std::initializer_list<core::vector3df> points)
	{
		core::array<core::vector3df> list;
		for (const core::vector3df& point : points)
			list.push_back(point);
		Path->setPoints(list);
	}

	// Builds a separate node with no parent and ID 6, then fills it from the bytes. The caller
	// owns the node and must drop it; exact holds what readFramedPayload returns.
	CVeskPathSceneNode* readPayload(const std::vector<u8>& bytes, bool& exact)
	{
		CVeskPathSceneNode* read = new CVeskPathSceneNode(0, SceneManager, 6);
		exact = hxtest::readFramedPayload(Device, read, bytes);
		return read;
	}

	hxtest::CLogLines Log;
	IrrlichtDevice* Device = nullptr;
	scene::ISceneManager* SceneManager = nullptr;
	CVeskPathSceneNode* Path = nullptr;
};

// Compares axis by axis, so a failure names both the axis and the case.
void expectNear(const core::vector3df& actual, const core::vector3df& expected, const std::string& what, f32 tolerance = 1e-4f)
{
	EXPECT_NEAR(actual.X, expected.X, tolerance) << what;
	EXPECT_NEAR(actual.Y, expected.Y, tolerance) << what;
	EXPECT_NEAR(actual.Z, expected.Z, tolerance) << what;
}

//! The Hermite blend of the span b..c with neighbours a and d, as the curve defines it.
core::vector3df hermite(const core::vector3df& a, const core::vector3df& b, const core::vector3df& c,
	const core::vector3df& d, f32 s, f32 k)
{
	// Hermite basis for the fraction s within the span. h1 and h2 weight the span's ends, and h3
	// and h4 weight the tangents, which are k times the difference of the neighbours on either
	// side of each end.
	const f32 h1 = 2 * s * s * s - 3 * s * s + 1;
	const f32 h2 = -2 * s * s * s + 3 * s * s;
	const f32 h3 = s * s * s - 2 * s * s + s;
	const f32 h4 = s * s * s - s * s;
	// With k = 0 the tangents vanish, and the result is b + (c − b)·(3s² − 2s³), the smooth step
	// the tightness-0 cases expect.
	return b * h1 + c * h2 + (c - a) * k * h3 + (d - b) * k * h4;
}

} // end anonymous namespace

TEST_F(PathNode, TheCurvePassesThePointsAndBlendsTheSpansBetweenThem)
{
	const core::vector3df offset(100, 0, 0);
	// The node's default points, used without calling setPoints.
	const core::vector3df p0(0, 0, 0), p1(10, 5, 5), p2(20, 0, 0);
	struct SCase
	{
		bool Closed;
		f32 Tightness;
		f32 T;
		core::vector3df Expected;
	};
	// Open, three points make two spans, so t is doubled: t = 0.2 is span 0 at s = 0.4, and t =
	// 0.8 is span 1 at s = 0.6. Closed, there are three spans: t = 5/6 is span 2 (p2 to p0) at s =
	// 0.5, and t = 0.1 is span 0 at s = 0.3. With tightness 0, t = 0.6 is span 1 at s = 0.2, a
	// weight of 0.104 from p1 towards p2.
	const SCase cases[] = {
		// The default open path.
		{ false, 0.5f, 0.f, p0 }, { false, 0.5f, 0.5f, p1 }, { false, 0.5f, 1.f, p2 },
		// An open path clamps t to its ends.
		{ false, 0.5f, -0.3f, p0 }, { false, 0.5f, 1.7f, p2 },
		// Inside the first span of the open path, the ends are clamped neighbours.
		{ false, 0.5f, 0.2f, hermite(p0, p0, p1, p2, 0.4f, 0.5f) },
		{ false, 0.5f, 0.8f, hermite(p0, p1, p2, p2, 0.6f, 0.5f) },
		// Closed with three points: each third is a point, t = 1 is the start again.
		{ true, 0.5f, 1.f / 3.f, p1 }, { true, 0.5f, 2.f / 3.f, p2 }, { true, 0.5f, 1.f, p0 },
		// The span from the last point back to the first wraps its neighbours.
		{ true, 0.5f, 5.f / 6.f, hermite(p1, p2, p0, p1, 0.5f, 0.5f) },
		{ true, 0.5f, 0.1f, hermite(p2, p0, p1, p2, 0.3f, 0.5f) },
		// Tightness 0: a smooth step between the points.
		{ false, 0.f, 0.25f, p0 + (p1 - p0) * 0.5f },
		{ false, 0.f, 0.6f, p1 + (p2 - p1) * (3 * 0.2f * 0.2f - 2 * 0.2f * 0.2f * 0.2f) },
	};
	for (const SCase& c : cases)
	{
		// Settings carry over between cases, so each case sets both.
		Path->setClosedCircle(c.Closed);
		Path->setTightness(c.Tightness);
		expectNear(Path->getPathPosition(c.T), c.Expected + offset,
			"t " + std::to_string(c.T) + (c.Closed ? " closed" : " open") + " k " + std::to_string(c.Tightness));
	}
}

TEST_F(PathNode, PointsAreTransformedAndFewerThanTwoGiveTheOrigin)
{
	// Turned 90 degrees about Y, a point's world position is the node's whole transformation
	// applied to it.
	Path->setRotation(core::vector3df(0, 90, 0));
	Path->updateAbsolutePosition();
	core::vector3df rotated(10, 5, 5);
	Path->getAbsoluteTransformation().transformVect(rotated);
	expectNear(Path->getPointWorldPosition(1), rotated, "point 1");
	// Indices below zero or past the last point give the zero vector, not the node's position.
	for (s32 index : { -1, 3, 1000 })
		EXPECT_EQ(Path->getPointWorldPosition(index), core::vector3df(0, 0, 0)) << index;

	setPoints({ core::vector3df(1, 2, 3) });
	// With one point the curve gives the zero vector, while the point itself still has a world
	// position.
	EXPECT_EQ(Path->getPathPosition(0.5f), core::vector3df(0, 0, 0));
	core::vector3df only(1, 2, 3);
	Path->getAbsoluteTransformation().transformVect(only);
	expectNear(Path->getPointWorldPosition(0), only, "the only point");
	setPoints({});
	EXPECT_EQ(Path->getPathPosition(0.f), core::vector3df(0, 0, 0));
	// An empty path gets a unit box around its origin.
	EXPECT_EQ(Path->getBoundingBox(), core::aabbox3df(-1, -1, -1, 1, 1, 1));
	// Values that are not finite must return without fault; the results are not checked.
	for (f32 t : { NAN, INFINITY, -1e30f })
		Path->getPathPosition(t);
}

TEST_F(PathNode, FactoryMakesItWithTheDefaultPointsAndTheirBox)
{
	// Made through the factory with no parent and ID 9, at (1, 2, 3).
	scene::ISceneNode* made = createVeskSceneNode(VESK_NODE_PATH, 0, SceneManager, 9, core::vector3df(1, 2, 3), 0);
	ASSERT_NE(made, nullptr);
	CVeskPathSceneNode* path = dynamic_cast<CVeskPathSceneNode*>(made);
	ASSERT_NE(path, nullptr);
	EXPECT_EQ(u32(path->getType()), VESK_NODE_PATH);
	EXPECT_EQ(path->getPointCount(), 3);
	EXPECT_FALSE(path->isClosedCircle());
	EXPECT_FLOAT_EQ(path->getTightness(), 0.5f);
	// The box spans the three default points.
	EXPECT_EQ(path->getBoundingBox(), core::aabbox3df(0, 0, 0, 20, 5, 5));
	EXPECT_EQ(path->getPosition(), core::vector3df(1, 2, 3));
	made->drop();
}

TEST_F(PathNode, PayloadIsWrittenBackExactlyAndAStoredBoxIsKept)
{
	setPoints({ core::vector3df(0, 0, 0), core::vector3df(10, 0, 0), core::vector3df(10, 0, 10), core::vector3df(0, 3, 10) });
	Path->setClosedCircle(true);
	Path->setTightness(0.25f);
	// Four points, closed, tightness 0.25: reading them back and writing them again must give the
	// same bytes.
	const std::vector<u8> once = hxtest::framedPayload(Path);
	bool exact = false;
	CVeskPathSceneNode* read = readPayload(once, exact);
	EXPECT_TRUE(exact);
	EXPECT_EQ(read->getPointCount(), 4);
	EXPECT_TRUE(read->isClosedCircle());
	EXPECT_FLOAT_EQ(read->getTightness(), 0.25f);
	EXPECT_EQ(read->getBoundingBox(), core::aabbox3df(0, 0, 0, 10, 3, 10));
	EXPECT_TRUE(hxtest::framedPayload(read) == once);
	read->drop();

	// A box stored apart from the points is taken as it is.
	const std::vector<u8> odd = hxtest::writtenBytes([](CVeskSerializer* writer) {
		writer->beginChunk(EVCT_NODE_PAYLOAD);
		writer->writeBox(core::aabbox3df(-7, -7, -7, 7, 7, 7));
		writer->writeFloat(0.5f);
		writer->writeBool(false);
		writer->writeInt(99);
		writer->writeInt(1);
		writer->writeVector(core::vector3df(1, 1, 1));
		writer->endChunk();
	});
	read = readPayload(odd, exact);
	EXPECT_TRUE(exact);
	EXPECT_EQ(read->getBoundingBox(), core::aabbox3df(-7, -7, -7, 7, 7, 7));
	EXPECT_EQ(read->getPointCount(), 1);
	read->drop();
}

TEST_F(PathNode, ACountBeyondTheRecordIsCutWithALogLine)
{
	struct SCase
	{
		s32 StoredCount;
		s32 WrittenPoints;
		s32 ReadPoints;
	};
	// A negative count with no points reads none, the largest s32 with two points written reads
	// two, and 5 with one written reads one. Each case logs a line about the point count.
	const SCase cases[] = { { -1, 0, 0 }, { 0x7FFFFFFF, 2, 2 }, { 5, 1, 1 } };
	for (const SCase& c : cases)
	{
		Log.Lines.clear();
		const std::vector<u8> bytes = hxtest::writtenBytes([&c](CVeskSerializer* writer) {
			writer->beginChunk(EVCT_NODE_PAYLOAD);
			writer->writeBox(core::aabbox3df(0, 0, 0, 1, 1, 1));
			writer->writeFloat(0.5f);
			writer->writeBool(true);
			writer->writeInt(0);
			writer->writeInt(c.StoredCount);
			for (s32 i = 0; i < c.WrittenPoints; ++i)
				writer->writeVector(core::vector3df(f32(i), 0, 0));
			writer->endChunk();
		});
		bool exact = false;
		CVeskPathSceneNode* read = readPayload(bytes, exact);
		EXPECT_EQ(read->getPointCount(), c.ReadPoints) << c.StoredCount;
		EXPECT_TRUE(Log.contains("point count")) << c.StoredCount;
		// The curve must still answer on a path cut this way.
		read->getPathPosition(0.5f);
		read->drop();
	}
}

TEST_F(PathNode, CloneAndAttributesCarryTheCurve)
{
	setPoints({ core::vector3df(0, 0, 0), core::vector3df(4, 0, 0) });
	Path->setClosedCircle(true);
	Path->setTightness(0.1f);
	Path->setName("route");
	// The clone sits under the same parent with the same ID 5, name, position and curve, and its
	// payload bytes equal the original's.
	CVeskPathSceneNode* copy = static_cast<CVeskPathSceneNode*>(Path->clone());
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(copy->getParent(), Path->getParent());
	EXPECT_EQ(copy->getID(), 5);
	EXPECT_STREQ(copy->getName(), "route");
	EXPECT_EQ(copy->getPosition(), Path->getPosition());
	EXPECT_TRUE(copy->isClosedCircle());
	EXPECT_FLOAT_EQ(copy->getTightness(), 0.1f);
	EXPECT_EQ(copy->getPointCount(), 2);
	EXPECT_EQ(copy->getBoundingBox(), Path->getBoundingBox());
	EXPECT_TRUE(hxtest::framedPayload(copy) == hxtest::framedPayload(Path));

	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes();
	Path->serializeAttributes(attributes);
	EXPECT_TRUE(attributes->getAttributeAsBool("IsClosedCircle"));
	EXPECT_FLOAT_EQ(attributes->getAttributeAsFloat("Tightness"), 0.1f);
	EXPECT_EQ(attributes->getAttributeAsString("Name"), core::stringc("route"));
	attributes->setAttribute("IsClosedCircle", false);
	attributes->setAttribute("Tightness", 0.75f);
	// The changed attributes are read into the copy.
	copy->deserializeAttributes(attributes);
	EXPECT_FALSE(copy->isClosedCircle());
	EXPECT_FLOAT_EQ(copy->getTightness(), 0.75f);
	attributes->drop();
}

TEST_F(PathNode, ValuesThatAreNotUsableNumbersNeverReachTheCurve)
{
	// The warnings go to the log of the services' device.
	CEdrixServices* services = new CEdrixServices(Device);
	// A NaN tightness, a NaN point and a point at 1e30 on Y are written into the payload.
	const f32 notANumber = std::numeric_limits<f32>::quiet_NaN();
	const std::vector<u8> bytes = hxtest::writtenBytes([notANumber](CVeskSerializer* writer) {
		writer->beginChunk(EVCT_NODE_PAYLOAD);
		writer->writeBox(core::aabbox3df(0, 0, 0, 1, 1, 1));
		writer->writeFloat(notANumber);
		writer->writeBool(false);
		writer->writeInt(0);
		writer->writeInt(4);
		for (const core::vector3df& point : { core::vector3df(0, 0, 0), core::vector3df(notANumber, 0, 0),
				 core::vector3df(10, 0, 0), core::vector3df(0, 1e30f, 0) })
			writer->writeVector(point);
		writer->endChunk();
	});
	bool exact = false;
	CVeskPathSceneNode* read = readPayload(bytes, exact);
	// The unusable tightness leaves the default 0.5.
	EXPECT_FLOAT_EQ(read->getTightness(), 0.5f);
	// Each unusable point takes the place of the one before: the walkers' indices still hold.
	ASSERT_EQ(read->getPointCount(), 4);
	// Point 1 (NaN) takes point 0's value, the origin, and point 3 (1e30) takes point 2's, (10, 0,
	// 0); the log names the count of two.
	EXPECT_EQ(read->getPoints()[1], core::vector3df(0, 0, 0));
	EXPECT_EQ(read->getPoints()[3], core::vector3df(10, 0, 0));
	read->updateAbsolutePosition();
	// All points now lie on the X axis between 0 and 10. The band from −5 to 15 allows the
	// tangents to overshoot, while Y and Z must stay exactly 0.
	for (f32 t = 0.f; t <= 1.f; t += 0.125f)
	{
		const core::vector3df position = read->getPathPosition(t);
		EXPECT_TRUE(position.X >= -5.f && position.X <= 15.f && position.Y == 0.f && position.Z == 0.f)
			<< "t " << t << ": " << position.X << ", " << position.Y << ", " << position.Z;
	}
	EXPECT_TRUE(Log.contains("Ignoring a value that is not a usable number: path tightness"));
	EXPECT_TRUE(Log.contains("Ignoring a value that is not a usable number: path points: 2"));

	Log.Lines.clear();
	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes();
	read->serializeAttributes(attributes);
	// An infinite tightness through attributes and −1e30 through the setter are both refused: the
	// tightness stays 0.5, and each refusal writes one log line.
	attributes->setAttribute("Tightness", std::numeric_limits<f32>::infinity());
	read->deserializeAttributes(attributes);
	attributes->drop();
	read->setTightness(-1e30f);
	EXPECT_FLOAT_EQ(read->getTightness(), 0.5f);
	EXPECT_EQ(Log.Lines.size(), 2u);
	// The node is dropped before the services object made at the start of the test.
	read->drop();
	services->drop();
}
