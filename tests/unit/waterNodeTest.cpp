// The water node: the size of its reflection, how often the reflection is redrawn, and its
// settings as attributes and payload.
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskWaterSceneNode.h"
#include "tests/support/eventBehaviourFixtures.h"
#include "tests/support/veskTestDocuments.h"

using namespace irr;

namespace
{

//! A real-time clock the test sets.
class CSetClock : public ITimer
{
public:
	// Both the real time and the scene time are Now, which the tests move by hand; the other timer
	// calls do nothing.
	u32 getRealTime() const override { return Now; }
	ITimer::RealTimeDate getRealTimeAndDate() const override { return ITimer::RealTimeDate(); }
	u32 getTime() const override { return Now; }
	void setTime(u32 time) override { Now = time; }
	void stop() override {}
	void start() override {}
	void setSpeed(f32) override {}
	f32 getSpeed() const override { return 1.f; }
	bool isStopped() const override { return false; }
	void tick() override {}

	// Starts at 1000, which is why the first refresh comes at 1000.
	u32 Now = 1000;
};

class WaterNode : public hxtest::EventScene
{
protected:
	void SetUp() override
	{
		hxtest::EventScene::SetUp();
		// The water node has id 5 and lives on under the root after its own reference is dropped.
		Water = new CVeskWaterSceneNode(SceneManager->getRootSceneNode(), SceneManager, 5);
		Water->drop();
		// A square whose box has a diagonal of 2.
		scene::SMesh* mesh = new scene::SMesh();
		scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
		// The box spans (-h, -h) to (h, h), sides of 2h = √2, so its diagonal is √(2 + 2) = 2.
		const f32 h = sqrtf(0.5f);
		buffer->Vertices.push_back(video::S3DVertex(-h, 0, -h, 0, 1, 0, video::SColor(0xFFFFFFFF), 0, 0));
		buffer->Vertices.push_back(video::S3DVertex(h, 0, h, 0, 1, 0, video::SColor(0xFFFFFFFF), 1, 1));
		buffer->Vertices.push_back(video::S3DVertex(h, 0, -h, 0, 1, 0, video::SColor(0xFFFFFFFF), 1, 0));
		for (u16 i : { 0, 1, 2 })
			buffer->Indices.push_back(i);
		buffer->recalculateBoundingBox();
		mesh->addMeshBuffer(buffer);
		buffer->drop();
		mesh->recalculateBoundingBox();
		Water->setOwnMesh(mesh);
		mesh->drop();
		// Culling is off so the node is drawn whatever the camera sees.
		Water->setAutomaticCulling(scene::EAC_OFF);
		Clock = new CSetClock();
		Water->setRealTimeClock(Clock);
		Clock->drop();
		placeCamera(core::vector3df(0, 10, 0));
	}

	void placeCamera(const core::vector3df& position)
	{
		Camera->setPosition(position);
		Camera->updateAbsolutePosition();
		// The target sits just off straight below, so the view direction is not parallel to the
		// usual (0, 1, 0) up vector.
		Camera->setTarget(core::vector3df(0, 0, 0.01f));
	}

	//! Frames every millisecond step up to until; answers the real times of the refreshes.
	std::vector<u32> refreshesUntil(u32 until, u32 step = 5)
	{
		std::vector<u32> refreshes;
		// Time moves forward by step after each frame, ending once Clock->Now passes until.
		for (; Clock->Now <= until; Clock->Now += step)
		{
			const u32 before = Water->getLastReflectionTime();
			frameAt(Clock->Now);
			// A change in the last reflection time marks a refresh.
			if (Water->getLastReflectionTime() != before)
				refreshes.push_back(Water->getLastReflectionTime());
		}
		return refreshes;
	}

	CVeskWaterSceneNode* Water = nullptr;
	CSetClock* Clock = nullptr;
};

} // end anonymous namespace

TEST(WaterReflection, TheImageSizeFollowsTheDetails)
{
	const core::dimension2du screen(800, 600);
	// On an 800 by 600 screen each lower detail level halves the image from 512.
	EXPECT_EQ(CVeskWaterSceneNode::getReflectionSize(SVeskWaterSettings::ED_HIGH, screen), core::dimension2du(512, 512));
	EXPECT_EQ(CVeskWaterSceneNode::getReflectionSize(SVeskWaterSettings::ED_MIDDLE, screen), core::dimension2du(256, 256));
	EXPECT_EQ(CVeskWaterSceneNode::getReflectionSize(SVeskWaterSettings::ED_LOW, screen), core::dimension2du(128, 128));
	// A detail value outside the named levels gets the high size.
	EXPECT_EQ(CVeskWaterSceneNode::getReflectionSize(5, screen), core::dimension2du(512, 512));
	// A small screen shrinks the image and makes it not square.
	EXPECT_EQ(CVeskWaterSceneNode::getReflectionSize(SVeskWaterSettings::ED_LOW, core::dimension2du(160, 120)),
		core::dimension2du(64, 16));
}

TEST_F(WaterNode, TheReflectionIsRedrawnByDistanceAndMovement)
{
	// The first registration always refreshes; a still camera 10 away from a box of diagonal 2
	// waits 100 × 5 ms.
	std::vector<u32> refreshes = refreshesUntil(2600);
	ASSERT_GE(refreshes.size(), 3u);
	EXPECT_EQ(refreshes[0], 1000u);
	// With frames every 5 ms and a 500 ms wait, the next refresh falls on the first frame after
	// the wait has passed, 505 ms later, not at 500.
	for (size_t i = 1; i < refreshes.size(); ++i)
		EXPECT_EQ(refreshes[i] - refreshes[i - 1], 505u) << i;

	// Far away the wait is capped at a second.
	placeCamera(core::vector3df(0, 1000, 0));
	// At 1000 away the ratio to the diagonal of 2 is 500, so uncapped the wait would be 50000 ms;
	// one frame at the new place comes before the gaps are measured.
	frameAt(Clock->Now);
	Clock->Now += 5;
	refreshes = refreshesUntil(Clock->Now + 3000);
	ASSERT_GE(refreshes.size(), 2u);
	for (size_t i = 1; i < refreshes.size(); ++i)
		EXPECT_EQ(refreshes[i] - refreshes[i - 1], 1005u) << i;

	// A moving camera: every 10 ms at most.
	std::vector<u32> moving;
	for (u32 i = 0; i < 40; ++i)
	{
		placeCamera(core::vector3df(f32(i), 10, 0));
		const u32 before = Water->getLastReflectionTime();
		frameAt(Clock->Now);
		if (Water->getLastReflectionTime() != before)
			moving.push_back(Water->getLastReflectionTime());
		// With 4 ms steps, gaps above 10 ms are at least 12.
		Clock->Now += 4;
	}
	ASSERT_GE(moving.size(), 10u);
	for (size_t i = 1; i < moving.size(); ++i)
		EXPECT_GT(moving[i] - moving[i - 1], 10u) << i;
}

TEST_F(WaterNode, ADistanceNoFloatHoldsWaitsTheCappedSecond)
{
	// The distance's square overflows: the distance is infinite, and so is its ratio to the box.
	placeCamera(core::vector3df(0, 3e38f, 0));
	// 3e38 squared is far past the float maximum of about 3.4e38.
	frameAt(Clock->Now);
	Clock->Now += 5;
	const std::vector<u32> refreshes = refreshesUntil(Clock->Now + 3000);
	ASSERT_GE(refreshes.size(), 2u);
	for (size_t i = 1; i < refreshes.size(); ++i)
		EXPECT_EQ(refreshes[i] - refreshes[i - 1], 1005u) << i;
}

TEST_F(WaterNode, AttributesAreClampedAndTheUnderwaterColourFollowsItsSwitch)
{
	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes();
	Water->serializeAttributes(attributes);
	EXPECT_FALSE(attributes->existsAttribute("Collision"));
	EXPECT_TRUE(attributes->existsAttribute("UnderWaterAlpha"));
	attributes->setAttribute("Alpha", 0.5f);
	attributes->setAttribute("WaveHeight", 25.f);
	attributes->setAttribute("WaveLength", -3.f);
	attributes->setAttribute("Details", "Low");
	attributes->setAttribute("ColorWhenUnderwater", false);
	attributes->setAttribute("UnderWaterColor", video::SColor(0xFF00FF00));
	Water->deserializeAttributes(attributes);
	attributes->drop();

	const SVeskWaterSettings& s = Water->getSettings();
	// Alpha 0.5 becomes 127 of 255.
	EXPECT_EQ(s.WaterColor.getAlpha(), 127u);
	// Wave height above 10 is held at 10, and a negative wave length at 0.
	EXPECT_EQ(s.WaveHeight, 10.f);
	EXPECT_EQ(s.WaveLength, 0.f);
	EXPECT_EQ(s.Details, s32(SVeskWaterSettings::ED_LOW));
	// With ColorWhenUnderwater off the given underwater colour is not taken, so the default
	// remains.
	EXPECT_EQ(s.UnderWaterColor, SVeskWaterSettings().UnderWaterColor);

	attributes = Device->getFileSystem()->createEmptyAttributes();
	Water->serializeAttributes(attributes);
	// With the switch off, neither underwater setting is written out.
	EXPECT_FALSE(attributes->existsAttribute("UnderWaterColor"));
	EXPECT_FALSE(attributes->existsAttribute("UnderWaterAlpha"));
	attributes->drop();
}

TEST_F(WaterNode, ThePayloadRoundTripsWithTheMesh)
{
	Water->getSettings().FlowX = 0.5f;
	// A detail of 7, outside the named levels, is written and read back unchanged.
	Water->getSettings().Details = 7;
	Water->getSettings().UnderWaterColor = video::SColor(0x11223344);
	// Created with parent 0, so the test's drop is its only release.
	CVeskWaterSceneNode* read = new CVeskWaterSceneNode(0, SceneManager, 6);
	EXPECT_TRUE(hxtest::readFramedPayload(Device, read, hxtest::framedPayload(Water)));
	EXPECT_EQ(read->getSettings().FlowX, 0.5f);
	EXPECT_EQ(read->getSettings().Details, 7);
	EXPECT_EQ(read->getSettings().UnderWaterColor, video::SColor(0x11223344));
	ASSERT_NE(read->getOwnMesh(), nullptr);
	EXPECT_EQ(read->getOwnMesh()->getMeshBufferCount(), 1u);
	read->drop();
}
