/*
 * Registers script functions that act on the program as a whole: console printing, closing the
 * device, the Escape setting, full-screen requests, game timer speed, the player's named
 * variables, switching scenes or document files, and running registered action lists. Most of them
 * look up CPlayer::getInstance and do nothing without a player or with a wrong argument count.
 * print also forwards text to an optional listener that setPlayerPrintListener stores in a
 * file-level pointer. The two achievement functions take their arguments and do nothing.
 */
#include "player/playerProgramScriptFunctions.h"

#include "actions/IHXActionHandler.h"
#include "actions/IHXVariable.h"
#include "player/CPlayer.h"
#include "player/IPlayerPrintListener.h"
#include "script/CScriptArguments.h"

#include <IrrlichtDevice.h>
#include <ITimer.h>

#include <cmath>

using namespace irr;

namespace
{

// Not owned here. It is set only through setPlayerPrintListener, and null means no forwarding.
IPlayerPrintListener* PrintListener = 0;

s32 print(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	// With no argument, an empty line goes to the listener and to the console.
	const core::stringc text = arguments.count() ? arguments->getAttributeAsString(0) : core::stringc();
	if (PrintListener)
		PrintListener->onScriptPrint(text.c_str());
	if (CPlayer* player = CPlayer::getInstance())
		player->addConsoleLine(core::stringw(text.c_str()).c_str(), true);
	return 0;
}

s32 endProgram(IScriptEngine* engine)
{
	engine->getDevice()->closeDevice();
	return 0;
}

s32 setCloseOnEscapePressed(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	CPlayer* player = CPlayer::getInstance();
	if (arguments.count() != 1 || !player)
		return 0;
	player->setCloseOnEscape(arguments->getAttributeAsBool(0));
	player->updateWindowCaption(false);
	return 0;
}

s32 switchToFullscreen(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	CPlayer* player = CPlayer::getInstance();
	// Three arguments are required, though only the third, the full-screen flag, is read.
	if (arguments.count() < 3 || !player)
		return 0;
	player->getFullScreen().request(arguments->getAttributeAsBool(2));
	return 0;
}

s32 setGameTimerSpeed(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() < 1)
	{
		arguments.log("Can not set game timer speed, Wrong amount of parameters");
		return 0;
	}
	const f32 speed = arguments->getAttributeAsFloat(0);
	// Refuses NaN and infinities before the timer sees them; zero and negative speeds pass through
	// unchanged.
	if (!std::isfinite(speed))
	{
		arguments.log("Can not set game timer speed, the speed is not a number");
		return 0;
	}
	engine->getDevice()->getTimer()->setSpeed(speed);
	return 0;
}

s32 steamSetAchievement(IScriptEngine* engine)
{
	// This player has no achievement service.
	return 0;
}

s32 steamResetAchievements(IScriptEngine* engine)
{
	return 0;
}

s32 getHelixpaneVariable(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	CPlayer* player = CPlayer::getInstance();
	if (arguments.count() != 1 || !player)
		return 0;
	// The flag is false here and true in setHelixpaneVariable; a null result returns 0 to the
	// script.
	IHXVariable* variable = player->getVariable(arguments->getAttributeAsString(0).c_str(), false);
	if (!variable)
		engine->setReturnValue(s32(0));
	else if (variable->isString())
		engine->setReturnValue(variable->getValueAsString());
	else if (variable->isFloat())
		engine->setReturnValue(variable->getValueAsFloat());
	else
		engine->setReturnValue(variable->getValueAsInt());
	// Each non-null variable from getVariable is dropped once, after the return value has been
	// set.
	if (variable)
		variable->drop();
	return 0;
}

s32 setHelixpaneVariable(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	CPlayer* player = CPlayer::getInstance();
	if (arguments.count() != 2 || !player)
		return 0;
	IHXVariable* variable = player->getVariable(arguments->getAttributeAsString(0).c_str(), true);
	if (!variable)
		return 0;
	// The stored type follows the script value: ints and floats keep their type, and any other
	// type is stored in its string form.
	switch (arguments->getAttributeType(1))
	{
	case io::EAT_INT:
		variable->setValueAsInt(arguments->getAttributeAsInt(1));
		break;
	case io::EAT_FLOAT:
		variable->setValueAsFloat(arguments->getAttributeAsFloat(1));
		break;
	default:
		variable->setValueAsString(arguments->getAttributeAsString(1).c_str());
		break;
	}
	// The player is notified after the value is set and before the drop, while the variable is
	// still held.
	player->variableChanged(variable);
	variable->drop();
	return 0;
}

s32 switchToScene(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	CPlayer* player = CPlayer::getInstance();
	if (arguments.count() >= 1 && player)
		player->switchToScene(arguments->getAttributeAsString(0).c_str());
	return 0;
}

s32 switchToHXPFile(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	CPlayer* player = CPlayer::getInstance();
	if (arguments.count() < 1 || !player)
		return 0;
	const core::stringc path = arguments->getAttributeAsString(0);
	// An empty path is ignored without a log.
	if (path.size())
		player->switchToDocumentFile(path.c_str());
	return 0;
}

s32 invokeAction(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	CPlayer* player = CPlayer::getInstance();
	if (arguments.count() < 1 || !player)
		return 0;
	scene::ISceneManager* sceneManager = player->getCurrentSceneManager();
	// The first argument is read as an int id of a list registered with the player; an unknown id,
	// or no current scene manager, means nothing runs.
	IHXActionHandler* list = player->getRegisteredActionList(arguments->getAttributeAsInt(0));
	if (!list || !sceneManager)
		return 0;
	scene::ISceneNode* target = arguments.count() >= 2 ? arguments.getNode(1) : 0;
	// Without a second argument or a usable node there, the actions run on the scene's root node.
	if (!target)
		target = sceneManager->getRootSceneNode();
	// The list holds itself, the node and the manager while it runs.
	list->runActions(target, sceneManager);
	return 0;
}

} // end anonymous namespace

void setPlayerPrintListener(IPlayerPrintListener* listener)
{
	// Replaces any earlier listener; passing null stops the forwarding.
	PrintListener = listener;
}

void registerProgramScriptFunctions(IScriptEngine* engine)
{
	engine->registerFunction(&switchToScene, "hxpSwitchToScene");
	engine->registerFunction(&invokeAction, "hxpInvokeAction");
	engine->registerFunction(&endProgram, "hxpEndProgram");
	engine->registerFunction(&setCloseOnEscapePressed, "hxpSetCloseOnEscapePressed");
	engine->registerFunction(&getHelixpaneVariable, "hxpGetHelixpaneVariable");
	engine->registerFunction(&setHelixpaneVariable, "hxpSetHelixpaneVariable");
	engine->registerFunction(&steamSetAchievement, "hxpSteamSetAchievement");
	engine->registerFunction(&steamResetAchievements, "hxpSteamResetAchievements");
	engine->registerFunction(&switchToFullscreen, "hxpSwitchToFullscreen");
	engine->registerFunction(&switchToHXPFile, "hxpSwitchToHXPFile");
	engine->registerFunction(&print, "print");
	engine->registerFunction(&setGameTimerSpeed, "hxpSetGameTimerSpeed");
}
