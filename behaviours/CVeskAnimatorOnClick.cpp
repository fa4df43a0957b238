#include "behaviours/CVeskAnimatorOnClick.h"
#include "behaviours/veskNodePick.h"
#include "behaviours/veskTriggerSupport.h"
#include "format/IVeskFieldVisitor.h"
#include "format/veskStoredFields.h"
#include "format/veskTypeCodes.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVeskHotspotNode.h"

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
	  Registered(false)
{
}

CVeskAnimatorOnClick::~CVeskAnimatorOnClick()
{
	if (WorldSelector)
		WorldSelector->drop();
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
		runTriggeredActions(Actions.get(), Node, SceneManager);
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
	copyStoredFields(*this, *clone);
	// A copy in the same scene tests against the same world; another scene hands its own.
	if (!newManager || newManager == SceneManager)
		clone->setWorldSelector(WorldSelector);
}

ISceneNodeAnimator* CVeskAnimatorOnClick::createClone(ISceneNode* node, ISceneManager* newManager)
{
	CVeskAnimatorOnClick* clone = new CVeskAnimatorOnClick(newManager ? newManager : SceneManager);
	copyConfigurationTo(clone, newManager);
	// The copy listens from its first frame: listed at once, a copy made by its own list's
	// key or click would take the same event and copy itself again without end.
	clone->attach(node, false);
	return clone;
}

IHXAction* CVeskAnimatorOnClick::getActionOfType(s32 actionType)
{
	return getListActionOfType(Actions.get(), actionType);
}

void CVeskAnimatorOnClick::visitStoredFields(IVeskFieldVisitor& fields)
{
	// The list behind "Action" is edited as a list, not as a property.
	fields.flag(SVeskField("BoundingBoxTestOnly", "BoundingBoxTestOnly"), BoundingBoxTestOnly);
	fields.flag(SVeskField("NoClickWhenOccluded", "NoClickWhenOccluded"), NoClickWhenOccluded);
	fields.reserved("Reserved");
	fields.hook(SVeskField("Actions", 0), Actions);
}

} // end namespace scene
} // end namespace irr
