/*
 * Turns the stored CameraNodeId into a node reference, resolves it relative to the running node
 * and asks the action control interface to make the result the active camera. The single field in
 * visitStoredFields is what the base class serializes, copies and updates when node ids are
 * replaced.
 */
#include "actions/CHXActionSetActiveCamera.h"

#include "actions/SHXNodeReference.h"
#include "actions/veskActionServices.h"
#include "actions/veskCameraNode.h"
#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"
#include "services/IHXControlInterface.h"

#include <ICameraSceneNode.h>

using namespace irr;

s32 CHXActionSetActiveCamera::getType() const
{
	return EHAT_SET_ACTIVE_CAMERA;
}

IHXAction* CHXActionSetActiveCamera::clone() const
{
	return copiedInto(new CHXActionSetActiveCamera());
}

void CHXActionSetActiveCamera::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager)
		return;
	// A temporary reference built from the id lets SHXNodeReference do the resolving, so the id is
	// looked up the same way as in other actions.
	SHXNodeReference camera;
	camera.NodeId = CameraNodeId;
	scene::ICameraSceneNode* node = asCameraNode(camera.resolve(currentNode, sceneManager));
	IHXControlInterface* control = getActionControlInterface();
	// Nothing happens when asCameraNode gives null or no control interface is available.
	if (node && control)
		control->setActiveCamera(node);
}

void CHXActionSetActiveCamera::visitStoredFields(IVeskFieldVisitor& fields)
{
	fields.nodeId(SVeskField("CameraNodeId", "New active Camera"), CameraNodeId);
	fields.reserved("Reserved");
}
