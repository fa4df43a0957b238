/*
 * Polls the cursor from animateNode instead of taking events, and reuses the click behaviour's hit
 * test and occlusion flag to tell whether the cursor is over the node. Each check is spaced by
 * real time. The first check after attaching to a node only records whether the cursor is inside,
 * so a cursor already over the node runs nothing. A change of inside between two later checks runs
 * the enter or the leave list.
 */
#include "behaviours/CVeskAnimatorOnMouseMove.h"
#include "behaviours/veskTriggerSupport.h"
#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"

#include <ICursorControl.h>

namespace irr
{
namespace scene
{

CVeskAnimatorOnMouseMove::CVeskAnimatorOnMouseMove(ISceneManager* sceneManager, gui::ICursorControl* cursorControl)
	: CVeskAnimatorOnClick(sceneManager), CursorControl(cursorControl), LastCheckTime(0), Checked(false),
	  LastInside(false)
{
	// Grabbed here and dropped in the destructor, so the cursor control lives as long as the
	// behaviour; a copy grabs the same one.
	if (CursorControl)
		CursorControl->grab();
}

CVeskAnimatorOnMouseMove::~CVeskAnimatorOnMouseMove()
{
	if (CursorControl)
		CursorControl->drop();
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorOnMouseMove::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_ON_MOUSE_MOVE);
}

void CVeskAnimatorOnMouseMove::animateNode(ISceneNode* node, u32 timeMs)
{
	if (!node)
		return;
	// Moving to another node makes the next check a first check again.
	if (node != Node)
	{
		attach(node, false);
		Checked = false;
	}
	if (!CursorControl)
		return;
	const u32 now = getTriggerRealTime();
	// Unsigned difference, so it holds across the clock wrapping: with LastCheckTime 1000, a frame
	// at 1150 is skipped (150 < 201) and one at 1201 checks.
	if (Checked && now - LastCheckTime < u32(CHECK_INTERVAL_MS))
		return;
	const bool first = !Checked;
	Checked = true;
	LastCheckTime = now;
	// In the editor host the check time still advances, but no hit test or list runs.
	if (isSceneEditorHost(SceneManager))
		return;
	const bool inside = isHitAt(CursorControl->getPosition(), NoClickWhenOccluded);
	if (first || inside == LastInside)
	{
		LastInside = inside;
		return;
	}
	LastInside = inside;
	runTriggeredActions(inside ? EnterActions.get() : LeaveActions.get(), Node, SceneManager);
}

ISceneNodeAnimator* CVeskAnimatorOnMouseMove::createClone(ISceneNode* node, ISceneManager* newManager)
{
	// The copy starts unchecked, so its first check on node only learns where the cursor is.
	CVeskAnimatorOnMouseMove* clone = new CVeskAnimatorOnMouseMove(newManager ? newManager : SceneManager, CursorControl);
	copyConfigurationTo(clone, newManager);
	clone->attach(node, false);
	return clone;
}

IHXAction* CVeskAnimatorOnMouseMove::getActionOfType(s32 actionType)
{
	// The enter list is searched before the leave list.
	if (IHXAction* action = getListActionOfType(EnterActions.get(), actionType))
		return action;
	return getListActionOfType(LeaveActions.get(), actionType);
}

void CVeskAnimatorOnMouseMove::visitStoredFields(IVeskFieldVisitor& fields)
{
	// "ActionOnEnterMouse" and "ActionOnLeaveMouse" are edited as lists, not as properties.
	fields.flag(SVeskField("BoundingBoxTestOnly", "BoundingBoxTestOnly"), BoundingBoxTestOnly);
	fields.flag(SVeskField("NoClickWhenOccluded", "NoActionWhenOccluded"), NoClickWhenOccluded);
	fields.reserved("Reserved");
	fields.hook(SVeskField("LeaveActions", 0), LeaveActions);
	fields.hook(SVeskField("EnterActions", 0), EnterActions);
}

} // end namespace scene
} // end namespace irr
