/*
 * Passes the stored SceneName to the control interface's switchToScene when the action runs.
 * Keeping the name as a scene-name field is what lets the base class serialize and copy it.
 */
#include "actions/CHXActionSwitchToScene.h"

#include "actions/veskActionServices.h"
#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"
#include "services/IHXControlInterface.h"

using namespace irr;

s32 CHXActionSwitchToScene::getType() const
{
	return EHAT_SWITCH_TO_SCENE;
}

IHXAction* CHXActionSwitchToScene::clone() const
{
	return copiedInto(new CHXActionSwitchToScene());
}

void CHXActionSwitchToScene::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager)
		return;
	IHXControlInterface* control = getActionControlInterface();
	// Without a control interface the action does nothing.
	if (control)
		control->switchToScene(SceneName.c_str());
}

void CHXActionSwitchToScene::visitStoredFields(IVeskFieldVisitor& fields)
{
	fields.sceneName(SVeskField("SceneName", "Scene"), SceneName);
	fields.reserved("Reserved");
}
