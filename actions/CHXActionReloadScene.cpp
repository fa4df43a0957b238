/*
 * Asks the action control interface to reload the named scene. Nothing happens when the name is
 * empty, when the node or scene manager is null, or when no interface is set.
 */
#include "actions/CHXActionReloadScene.h"

#include "actions/veskActionServices.h"
#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"
#include "services/IHXControlInterface.h"

using namespace irr;

s32 CHXActionReloadScene::getType() const
{
	return EHAT_RELOAD_SCENE;
}

IHXAction* CHXActionReloadScene::clone() const
{
	return copiedInto(new CHXActionReloadScene());
}

void CHXActionReloadScene::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager || SceneName.size() == 0)
		return;
	// The interface is looked up on every run, so a run made while none is set is skipped.
	IHXControlInterface* control = getActionControlInterface();
	if (control)
		control->reloadScene(SceneName.c_str());
}

void CHXActionReloadScene::visitStoredFields(IVeskFieldVisitor& fields)
{
	fields.reserved("Reserved");
	fields.sceneName(SVeskField("SceneName", "Scene"), SceneName);
}
