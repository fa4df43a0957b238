// Alt+Enter and the full-screen request without a window that could cover the screen: which key
// events the switch takes, and that a request it cannot carry out changes nothing and says so.
#include "player/CPlayerFullScreen.h"
#include "tests/support/behaviourFixtures.h"
#include "tests/support/testSupport.h"

#include <ILogger.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace irr;

namespace
{

class CWarningCollector : public IEventReceiver
{
public:
	bool OnEvent(const SEvent& event) override
	{
		if (event.EventType == EET_LOG_TEXT_EVENT && event.LogEvent.Level == ELL_WARNING)
			Warnings.push_back(event.LogEvent.Text);
		return event.EventType == EET_LOG_TEXT_EVENT;
	}
	std::vector<std::string> Warnings;
};

} // end anonymous namespace

TEST(PlayerFullScreen, AltEnterIsTakenOnlyWhileAltIsHeldAndTheApplicationLeavesKeysAlone)
{
	struct Case
	{
		const char* label;
		std::vector<std::pair<EKEY_CODE, bool>> keysBefore;
		SEvent::SKeyInput key;
		bool applicationReadsKeys;
		bool taken;
		size_t requests;
	};
	auto key = [](EKEY_CODE code, bool down) { return hxtest::keyEvent(code, down).KeyInput; };
	const Case cases[] = {
		{ "left Alt held, Return down", { { KEY_LMENU, true } }, key(KEY_RETURN, true), false, true, 1 },
		{ "right Alt held, Return down", { { KEY_RMENU, true } }, key(KEY_RETURN, true), false, true, 1 },
		{ "Alt held, Return up", { { KEY_MENU, true } }, key(KEY_RETURN, false), false, true, 0 },
		{ "Return alone", {}, key(KEY_RETURN, true), false, false, 0 },
		{ "Alt released before Return", { { KEY_LMENU, true }, { KEY_LMENU, false } }, key(KEY_RETURN, true), false, false, 0 },
		{ "Alt held, another key", { { KEY_LMENU, true } }, key(KEY_SPACE, true), false, false, 0 },
		{ "the application reads keys", { { KEY_LMENU, true } }, key(KEY_RETURN, true), true, false, 0 },
		{ "the Alt key itself", {}, key(KEY_LMENU, true), false, false, 0 },
	};
	IrrlichtDevice* device = hxtest::createNullDevice();
	device->getLogger()->setLogLevel(ELL_WARNING);
	CWarningCollector collector;
	device->setEventReceiver(&collector);
	for (const Case& c : cases)
	{
		collector.Warnings.clear();
		CPlayerFullScreen fullScreen(device);
		for (const auto& before : c.keysBefore)
			EXPECT_FALSE(fullScreen.takeKeyEvent(key(before.first, before.second), false)) << c.label;
		EXPECT_EQ(fullScreen.takeKeyEvent(c.key, c.applicationReadsKeys), c.taken) << c.label;
		// The null driver has no window: every request made is refused with one line.
		EXPECT_EQ(collector.Warnings.size(), c.requests) << c.label;
		EXPECT_FALSE(fullScreen.isFullScreen()) << c.label;
	}
	// Alt let go in another window: the next Return is a Return.
	CPlayerFullScreen fullScreen(device);
	fullScreen.takeKeyEvent(key(KEY_LMENU, true), false);
	fullScreen.forgetHeldKeys();
	EXPECT_FALSE(fullScreen.takeKeyEvent(key(KEY_RETURN, true), false));
	device->setEventReceiver(0);
	device->drop();
}

TEST(PlayerFullScreen, RequestWithoutAWindowKeepsTheStateAndSaysWhy)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	device->getLogger()->setLogLevel(ELL_WARNING);
	CWarningCollector collector;
	device->setEventReceiver(&collector);
	CPlayerFullScreen fullScreen(device);
	EXPECT_FALSE(fullScreen.request(true));
	EXPECT_FALSE(fullScreen.isFullScreen());
	ASSERT_EQ(collector.Warnings.size(), 1u);
	EXPECT_NE(collector.Warnings[0].find("full screen"), std::string::npos) << collector.Warnings[0];
	// Asking for the state the window already has needs nothing of the display.
	EXPECT_TRUE(fullScreen.request(false));
	EXPECT_EQ(collector.Warnings.size(), 1u);
	device->setEventReceiver(0);
	device->drop();
}
