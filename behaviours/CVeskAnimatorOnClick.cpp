#include "behaviours/CVeskAnimatorOnClick.h"
#include "actions/CHXActionHandler.h"
#include "behaviours/veskNodePick.h"
#include "behaviours/veskTriggerSupport.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVeskHotspotNode.h"

#include <IAttributes.h>
#include <ICameraSceneNode.h>
#include <IMeshSceneNode.h>
#include <ISceneCollisionManager.h>
#include <ISceneManager.h>
#include <ITriangleSelector.h>

namespace irr
{
namespace scene
{

CVeskAnimatorOnClick::CVeskAnimatorOnClick(ISceneManager* sceneManager)
	: BoundingBoxTestOnly(false), NoClickWhenOccluded(true), Node(0), SceneManager(sceneManager), WorldSelector(0),
	  Actions(0), Registered(false)
{
}

CVeskAnimatorOnClick::~CVeskAnimatorOnClick()
{
	if (WorldSelector)
		WorldSelector->drop();
	dropActionList(Actions);
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorOnClick::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_ON_CLICK);
}

void CVeskAnimatorOnClick::setWorldSelector(ITriangleSelector* selector)
{
	if (selector)
		selector->grab();
	if (WorldSelector)
		WorldSelector->drop();
	WorldSelector = selector;
}

void CVeskAnimatorOnClick::setActions(IHXActionHandler* actions)
{
	if (actions)
		actions->grab();
	dropActionList(Actions);
	Actions = actions;
}

void CVeskAnimatorOnClick::attach(ISceneNode* node, bool listen)
{
	Node = node;
	if (!SceneManager && node)
		SceneManager = node->getSceneManager();
	if (!listen)
		return;
	Registered = node != 0;
	listenForEvents(SceneManager, this, Registered);
}

void CVeskAnimatorOnClick::animateNode(ISceneNode* node, u32 timeMs)
{
	// Registering again after a lost node lets a node that was taken out and put back listen.
	if (node && (node != Node || !Registered))
		attach(node, true);
}

bool CVeskAnimatorOnClick::OnEvent(const SEvent& event)
{
	if (event.EventType != EET_MOUSE_INPUT_EVENT || event.MouseInput.Event != EMIE_LMOUSE_LEFT_UP || !Node)
		return false;
	if (isSceneEditorHost(SceneManager))
		return false;
	if (!isBehaviourInScene(SceneManager, Node, this))
	{
		// The node is gone (or dropped this behaviour): the event list holds the last
		// reference, and the walk that called this keeps it alive until it returns.
		attach(0, true);
		return false;
	}
	if (Node->isTrulyVisible() && isHitAt(core::position2di(event.MouseInput.X, event.MouseInput.Y), NoClickWhenOccluded))
		runTriggeredActions(Actions, Node, SceneManager);
	return false;
}

bool CVeskAnimatorOnClick::isHitAt(const core::position2di& pixel, bool occludable)
{
	// Overlays are drawn over the whole 3D scene: nothing in the world hides them, and their
	// place is where the 2D pass draws their rectangle, the same one their hover effect tests.
	if (const CVesk2DOverlayNode* overlay = dynamic_cast<const CVesk2DOverlayNode*>(Node))
		return overlay->getScreenRect(true).isPointInside(pixel);
	// A hotspot is its picture, drawn in 2D at the point's place; behind the camera it has none.
	if (const CVeskHotspotNode* hotspot = dynamic_cast<const CVeskHotspotNode*>(Node))
	{
		const core::recti picture = hotspot->getScreenRect();
		return picture.UpperLeftCorner != CVeskHotspotNode::OFF_SCREEN && picture.isPointInside(pixel);
	}
	ICameraSceneNode* camera = SceneManager ? SceneManager->getActiveCamera() : 0;
	ISceneCollisionManager* collision = SceneManager ? SceneManager->getSceneCollisionManager() : 0;
	if (!camera || !collision)
		return false;
	return pickNode(SceneManager, Node, collision->getRayFromScreenCoordinates(pixel, camera), BoundingBoxTestOnly,
		occludable ? WorldSelector : 0);
}

void CVeskAnimatorOnClick::copyConfigurationTo(CVeskAnimatorOnClick* clone, ISceneManager* newManager) const
{
	clone->BoundingBoxTestOnly = BoundingBoxTestOnly;
	clone->NoClickWhenOccluded = NoClickWhenOccluded;
	// A copy in the same scene tests against the same world; another scene hands its own.
	if (!newManager || newManager == SceneManager)
		clone->setWorldSelector(WorldSelector);
}

ISceneNodeAnimator* CVeskAnimatorOnClick::createClone(ISceneNode* node, ISceneManager* newManager)
{
	CVeskAnimatorOnClick* clone = new CVeskAnimatorOnClick(newManager ? newManager : SceneManager);
	copyConfigurationTo(clone, newManager);
	IHXActionHandler* actions = cloneActionList(Actions);
	clone->setActions(actions);
	if (actions)
		actions->drop();
	// The copy listens from its first frame: listed at once, a copy made by its own list's
	// key or click would take the same event and copy itself again without end.
	clone->attach(node, false);
	return clone;
}

IHXAction* CVeskAnimatorOnClick::getActionOfType(s32 actionType)
{
	return getListActionOfType(Actions, actionType);
}

void CVeskAnimatorOnClick::replaceSceneNodeId(s32 oldId, s32 newId)
{
	replaceListSceneNodeId(Actions, oldId, newId);
}

void CVeskAnimatorOnClick::writeBinary(CVeskSerializer* writer)
{
	writer->writeBool(BoundingBoxTestOnly);
	writer->writeBool(NoClickWhenOccluded);
	writer->writeInt(0);
	CHXActionHandler::writeOptional(writer, Actions);
}

void CVeskAnimatorOnClick::readBinary(CVeskDeserializer* reader)
{
	BoundingBoxTestOnly = reader->readBool();
	NoClickWhenOccluded = reader->readBool();
	reader->readInt();
	readActionListInto(reader, Actions);
}

void CVeskAnimatorOnClick::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	// The list behind "Action" is edited as a list, not as an attribute.
	out->addBool("BoundingBoxTestOnly", BoundingBoxTestOnly);
	out->addBool("NoClickWhenOccluded", NoClickWhenOccluded);
}

void CVeskAnimatorOnClick::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	if (in->existsAttribute("BoundingBoxTestOnly"))
		BoundingBoxTestOnly = in->getAttributeAsBool("BoundingBoxTestOnly");
	if (in->existsAttribute("NoClickWhenOccluded"))
		NoClickWhenOccluded = in->getAttributeAsBool("NoClickWhenOccluded");
}

} // end namespace scene
} // end namespace irr
