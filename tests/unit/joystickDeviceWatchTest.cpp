// Joystick devices appearing in and leaving a watched folder, as the kernel makes and removes
// their nodes, with other device nodes beside them.
#include "platform/CJoystickDeviceWatch.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

using hx::platform::CJoystickDeviceWatch;

TEST(JoystickDeviceWatch, TellsArrivalsAndDeparturesOfJoysticksOnly)
{
	hxtest::TempFolder folder;
	CJoystickDeviceWatch watch(folder.path().c_str());
	ASSERT_TRUE(watch.isWatching());
	EXPECT_EQ(watch.takeChanges(), 0);
	ASSERT_TRUE(hxtest::writeWholeFile(folder.file("event3"), { 1 }));
	EXPECT_EQ(watch.takeChanges(), 0);
	ASSERT_TRUE(hxtest::writeWholeFile(folder.file("js0"), { 1 }));
	EXPECT_EQ(watch.takeChanges(), CJoystickDeviceWatch::EC_ARRIVED);
	// Read once: the same arrival is not told again.
	EXPECT_EQ(watch.takeChanges(), 0);
	// Permissions given later make a node readable.
	ASSERT_EQ(chmod(folder.file("js0").c_str(), 0644), 0);
	EXPECT_EQ(watch.takeChanges(), CJoystickDeviceWatch::EC_ARRIVED);
	ASSERT_EQ(std::remove(folder.file("js0").c_str()), 0);
	ASSERT_EQ(std::remove(folder.file("event3").c_str()), 0);
	EXPECT_EQ(watch.takeChanges(), CJoystickDeviceWatch::EC_LEFT);
}

TEST(JoystickDeviceWatch, AFolderThatCannotBeWatchedTellsNothing)
{
	CJoystickDeviceWatch watch("/nonexistent/input");
	EXPECT_FALSE(watch.isWatching());
	EXPECT_EQ(watch.takeChanges(), 0);
}
