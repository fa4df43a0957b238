#ifndef HX_SCRIPT_FIXTURES_H
#define HX_SCRIPT_FIXTURES_H

#include "script/CSpidermonkeyScriptEngine.h"
#include "script/scriptPlayerFunctions.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <string>
#include <vector>

namespace hxtest
{

//! Keeps the lines the device's logger writes.
class LogLines : public irr::IEventReceiver
{
public:
	bool OnEvent(const irr::SEvent& event) override
	{
		if (event.EventType != irr::EET_LOG_TEXT_EVENT)
			return false;
		Lines.push_back(event.LogEvent.Text ? event.LogEvent.Text : "");
		return true;
	}
	//! How many lines contain text.
	int countContaining(const std::string& text) const
	{
		int count = 0;
		for (const std::string& line : Lines)
			count += line.find(text) != std::string::npos;
		return count;
	}
	std::vector<std::string> Lines;
};

//! A script engine over a null device, set up as the player sets up its own, with the lines
//! it logs kept; run() evaluates a script and reads a global back as text.
class ScriptEngineFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = createNullDevice();
		Device->setEventReceiver(&Log);
		Device->getLogger()->setLogLevel(irr::ELL_INFORMATION);
		Engine = new irr::CSpidermonkeyScriptEngine(Device, 0, true, false);
		installPlayerScriptFunctions(Engine);
		Engine->registerFunction(&captureResult, "hxpTestCaptureResult");
		Log.Lines.clear();
	}
	void TearDown() override
	{
		Engine->drop();
		Device->setEventReceiver(0);
		Device->drop();
	}

	//! Runs code, then answers String(expression) as the script sees it.
	std::string evaluate(const std::string& code, const std::string& expression)
	{
		Engine->executeCode(code.c_str());
		Result.clear();
		Engine->executeCode(("hxpTestCaptureResult(String(" + expression + "));").c_str());
		return Result;
	}

	irr::IrrlichtDevice* Device = 0;
	irr::CSpidermonkeyScriptEngine* Engine = 0;
	LogLines Log;
	inline static std::string Result;

private:
	static irr::s32 captureResult(irr::IScriptEngine* engine)
	{
		irr::io::IAttributes* arguments = engine->getParameters();
		Result = arguments->getAttributeAsString(0).c_str();
		arguments->drop();
		return 0;
	}
};

} // end namespace hxtest

#endif
