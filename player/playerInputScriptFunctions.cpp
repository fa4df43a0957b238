/*
 * Registers the script functions for input: four that store the names of script functions the
 * player calls on key and mouse events, getters for cursor position and screen size, cursor
 * setters, and emulateKey. emulateKey posts a synthetic key event through the device's normal
 * event path. That event can reach the registered key functions, which may call emulateKey again.
 * EmulatedKeyDepth, shared by every call in this file, counts how deep such nesting currently is
 * and bounds it.
 */
#include "player/playerInputScriptFunctions.h"

#include "player/CPlayer.h"
#include "script/CScriptArguments.h"

#include <IrrlichtDevice.h>
#include <ICursorControl.h>
#include <IVideoDriver.h>

using namespace irr;

namespace
{

//! Emulated keys reach the key functions, which may emulate keys again: deeper than this, a
//! chain of them is taken for one that would never end.
const s32 MAX_EMULATED_KEY_DEPTH = 8;
// Raised just before each post and lowered right after, so it is zero between top-level calls and
// counts only emulations still on the stack.
s32 EmulatedKeyDepth = 0;

// Shared by the four register functions: the first argument is stored as the script function name
// for event. With no argument or no player, the previously stored name stays.
void registerEventFunction(IScriptEngine* engine, CPlayer::EScriptEventFunction event)
{
	CScriptArguments arguments(engine);
	CPlayer* player = CPlayer::getInstance();
	if (arguments.count() < 1 || !player)
		return;
	player->setScriptEventFunction(event, arguments->getAttributeAsString(0).c_str());
}

s32 registerKeyDownEvent(IScriptEngine* engine)
{
	registerEventFunction(engine, CPlayer::ESEF_KEY_DOWN);
	return 0;
}

s32 registerKeyUpEvent(IScriptEngine* engine)
{
	registerEventFunction(engine, CPlayer::ESEF_KEY_UP);
	return 0;
}

s32 registerMouseDownEvent(IScriptEngine* engine)
{
	registerEventFunction(engine, CPlayer::ESEF_MOUSE_DOWN);
	return 0;
}

s32 registerMouseUpEvent(IScriptEngine* engine)
{
	registerEventFunction(engine, CPlayer::ESEF_MOUSE_UP);
	return 0;
}

s32 getMousePosX(IScriptEngine* engine)
{
	engine->setReturnValue(engine->getDevice()->getCursorControl()->getPosition().X);
	return 0;
}

s32 getMousePosY(IScriptEngine* engine)
{
	engine->setReturnValue(engine->getDevice()->getCursorControl()->getPosition().Y);
	return 0;
}

s32 getScreenWidth(IScriptEngine* engine)
{
	// The driver reports an unsigned size; it is converted to s32 for the script's return value.
	engine->setReturnValue(s32(engine->getDevice()->getVideoDriver()->getScreenSize().Width));
	return 0;
}

s32 getScreenHeight(IScriptEngine* engine)
{
	engine->setReturnValue(s32(engine->getDevice()->getVideoDriver()->getScreenSize().Height));
	return 0;
}

s32 setMousePos(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	// Exactly two arguments are needed; any other count is ignored without a log.
	if (arguments.count() != 2)
		return 0;
	const core::dimension2du screen = engine->getDevice()->getVideoDriver()->getScreenSize();
	// Coordinates beyond the screen are cut to its width and height, e.g. 5000 on an 800-wide
	// screen becomes 800.
	const s32 x = core::min_(arguments->getAttributeAsInt(0), s32(screen.Width));
	const s32 y = core::min_(arguments->getAttributeAsInt(1), s32(screen.Height));
	engine->getDevice()->getCursorControl()->setPosition(x, y);
	return 0;
}

s32 setCursorVisible(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	// Only a call with exactly one argument changes visibility.
	if (arguments.count() == 1)
		engine->getDevice()->getCursorControl()->setVisible(arguments->getAttributeAsBool(0));
	return 0;
}

s32 emulateKey(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() < 2)
		return 0;
	// Checked before any argument is used. A top-level call sees depth 0 and posts with depth 1,
	// so in a chain the calls seeing depths 0 to 7 post and the next one is refused.
	if (EmulatedKeyDepth >= MAX_EMULATED_KEY_DEPTH)
	{
		arguments.log("Could not emulate key, keys emulated while emulated keys are handled nest too deep.");
		return 0;
	}
	// Read as a number first: a huge one arrives as a float, and an integer cannot hold it.
	const f32 keyCode = arguments->getAttributeAsFloat(0);
	// The negated form also refuses NaN, since every comparison with NaN is false; values such as
	// -1 or 1e30 are logged and rejected.
	if (!(keyCode >= 0.f && keyCode < f32(KEY_KEY_CODES_COUNT)))
	{
		arguments.log("Could not emulate key, the key code is not one of the engine's.");
		return 0;
	}
	SEvent event;
	event.EventType = EET_KEY_INPUT_EVENT;
	// The range check keeps this conversion defined; a fractional code such as 3.7 truncates to
	// key 3.
	event.KeyInput.Key = EKEY_CODE(s32(keyCode));
	event.KeyInput.PressedDown = arguments->getAttributeAsBool(1);
	// No character and no modifiers: handlers see a bare press or release of the key.
	event.KeyInput.Char = 0;
	event.KeyInput.Shift = false;
	event.KeyInput.Control = false;
	++EmulatedKeyDepth;
	engine->getDevice()->postEventFromUser(event);
	--EmulatedKeyDepth;
	return 0;
}

} // end anonymous namespace

void registerInputScriptFunctions(IScriptEngine* engine)
{
	engine->registerFunction(&registerKeyDownEvent, "hxpRegisterKeyDownEvent");
	engine->registerFunction(&registerKeyUpEvent, "hxpRegisterKeyUpEvent");
	engine->registerFunction(&registerMouseDownEvent, "hxpRegisterMouseDownEvent");
	engine->registerFunction(&registerMouseUpEvent, "hxpRegisterMouseUpEvent");
	engine->registerFunction(&getMousePosX, "hxpGetMousePosX");
	engine->registerFunction(&getMousePosY, "hxpGetMousePosY");
	engine->registerFunction(&getScreenWidth, "hxpGetScreenWidth");
	engine->registerFunction(&getScreenHeight, "hxpGetScreenHeight");
	engine->registerFunction(&setMousePos, "hxpSetMousePos");
	engine->registerFunction(&setCursorVisible, "hxpSetCursorVisible");
	engine->registerFunction(&emulateKey, "hxpEmulateKey");
}
