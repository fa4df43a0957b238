/*
 * Registers the single script function through which the extension script behaviour that the
 * player holds as current chooses the events it wants.
 */
#include "player/playerExtensionScriptFunctions.h"

#include "extension/CVeskAnimatorExtensionScript.h"
#include "format/veskTypeCodes.h"
#include "player/CPlayer.h"
#include "script/IScriptEngine.h"

#include <IAttributes.h>

using namespace irr;

namespace
{

s32 registerBehaviourEventReceiver(IScriptEngine* engine)
{
	CPlayer* player = CPlayer::getInstance();
	scene::ISceneNodeAnimator* behaviour = player ? player->getCurrentScriptBehaviour() : 0;
	// The parameters come back referenced and are dropped at the end on every path.
	io::IAttributes* arguments = engine->getParameters();
	// The player holds only behaviours of this type as the current one.
	if (behaviour && behaviour->getType() == scene::ESCENE_NODE_ANIMATOR_TYPE(EVBT_EXTENSION_SCRIPT)
		&& arguments->getAttributeCount() == 2)
		static_cast<scene::CVeskAnimatorExtensionScript*>(behaviour)->setWantedEvents(arguments->getAttributeAsBool(0),
			arguments->getAttributeAsBool(1));
	// Dropped also when the call was ignored.
	arguments->drop();
	return 0;
}

} // end anonymous namespace

void registerExtensionScriptFunctions(IScriptEngine* engine)
{
	engine->registerFunction(&registerBehaviourEventReceiver, "hxpRegisterBehaviorEventReceiver");
}
