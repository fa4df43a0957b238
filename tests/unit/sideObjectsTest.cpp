// Side objects kept beside a scene manager: held while the manager lives, told of frames and of
// the manager's end in the order they were set, and dropped with the manager.
#include "behaviours/CVeskEventBehaviourList.h"
#include "document/veskSceneManagers.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/CVeskSideObjects.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskSceneRuntime.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace irr;

namespace
{

class CRecordingSideObject : public IVeskSideObject
{
public:
	CRecordingSideObject(const char* name, std::vector<std::string>& log) : Name(name), Log(log) {}
	~CRecordingSideObject() override { Log.push_back(Name + " dropped"); }
	void onFrameDrawn(u32 timeMs) override { Log.push_back(Name + " frame " + std::to_string(timeMs)); }
	void onSceneManagerGone() override { Log.push_back(Name + " manager gone"); }

private:
	std::string Name;
	std::vector<std::string>& Log;
};

//! Empties its own key when told of a frame, as an object that ends its work would.
class CLeavingSideObject : public IVeskSideObject
{
public:
	CLeavingSideObject(CVeskSideObjects& table, const char* key) : Table(table), Key(key) {}
	void onFrameDrawn(u32) override { Table.set(Key, 0); }

private:
	CVeskSideObjects& Table;
	const char* Key;
};

} // end anonymous namespace

TEST(SideObjects, KeysHoldReplaceAndEmpty)
{
	std::vector<std::string> log;
	CVeskSideObjects table;
	CRecordingSideObject* first = new CRecordingSideObject("first", log);
	table.set("a", first);
	first->drop();
	EXPECT_EQ(table.get("a"), first);
	EXPECT_EQ(table.get("b"), nullptr);

	// Keys compare by their text, not by the address of the constant.
	const std::string sameKey = "a";
	CRecordingSideObject* second = new CRecordingSideObject("second", log);
	table.set(sameKey.c_str(), second);
	second->drop();
	EXPECT_EQ(log, std::vector<std::string>({ "first dropped" }));
	EXPECT_EQ(table.get("a"), second);

	table.set("a", 0);
	EXPECT_EQ(table.get("a"), nullptr);
	EXPECT_EQ(log, std::vector<std::string>({ "first dropped", "second dropped" }));
}

TEST(SideObjects, ManagerTellsFramesAndItsEndInOrderThenDropsThem)
{
	std::vector<std::string> log;
	IrrlichtDevice* device = hxtest::createNullDevice();
	ASSERT_NE(device, nullptr);
	{
		scene::ISceneManager* manager = createVeskSceneManager(device);
		ASSERT_NE(manager, nullptr);
		CVeskSideObjects& table = getSceneExtension(manager)->getSideObjects();
		// The scene's run-time state and the event list come with every manager.
		EXPECT_NE(getSceneRuntime(manager), nullptr);
		EXPECT_NE(getEventBehaviourList(manager), nullptr);
		for (const char* name : { "x", "y" })
		{
			CRecordingSideObject* object = new CRecordingSideObject(name, log);
			table.set(name, object);
			object->drop();
		}
		getSceneExtension(manager)->drawAll(40);
		manager->drop();
	}
	device->drop();
	EXPECT_EQ(log, std::vector<std::string>({ "x frame 40", "y frame 40", "x manager gone", "y manager gone",
		"x dropped", "y dropped" }));
}

TEST(SideObjects, AnObjectThatLeavesDuringAFrameIsKeptAliveForItsCall)
{
	CVeskSideObjects table;
	CLeavingSideObject* leaving = new CLeavingSideObject(table, "leaving");
	table.set("leaving", leaving);
	leaving->drop();
	table.frameDrawn(1);
	EXPECT_EQ(table.get("leaving"), nullptr);
}
