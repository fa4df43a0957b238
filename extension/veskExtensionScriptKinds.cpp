/*
 * Registers the factory of script behaviours on a scene manager, and adds the script action kind
 * to the shared action-kind table only if it is not there yet, so several managers register it
 * once.
 */
#include "extension/veskExtensionScriptKinds.h"

#include "actions/veskActionKinds.h"
#include "extension/CExtensionScriptBehaviourFactory.h"
#include "extension/CHXActionExtensionScript.h"
#include "format/veskTypeCodes.h"

#include <ISceneManager.h>

using namespace irr;

namespace
{

IHXAction* createExtensionScriptAction(IrrlichtDevice*)
{
	return new CHXActionExtensionScript();
}

const SHXActionKind EXTENSION_SCRIPT_ACTION_KINDS[] = {
	{ EHAT_EXTENSION_SCRIPT, "CHXActionExtensionScript", &createExtensionScriptAction },
};

} // end anonymous namespace

void registerExtensionScriptKinds(scene::ISceneManager* sceneManager)
{
	CExtensionScriptBehaviourFactory* factory = new CExtensionScriptBehaviourFactory(sceneManager);
	sceneManager->registerSceneNodeAnimatorFactory(factory);
	// The scene manager keeps its own reference to the factory, so the one from new is given back
	// here.
	factory->drop();
	// Action lists are read with the scenes whose managers are made here.
	if (!findActionKind(EHAT_EXTENSION_SCRIPT))
		registerActionKinds(EXTENSION_SCRIPT_ACTION_KINDS,
			sizeof(EXTENSION_SCRIPT_ACTION_KINDS) / sizeof(EXTENSION_SCRIPT_ACTION_KINDS[0]));
}
