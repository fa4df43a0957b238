/*
 * Runs the action list from animateNode once more than IntervalMs of real time has passed since
 * LastTime. LastTime is set by the constructor, by restart and by each run. A run resets LastTime
 * to now, so a call fires at most once however many intervals went by.
 */
#include "behaviours/CVeskAnimatorTimer.h"
#include "behaviours/veskTriggerSupport.h"
#include "format/IVeskFieldVisitor.h"
#include "format/veskStoredFields.h"
#include "format/veskTypeCodes.h"

#include <ISceneNode.h>

namespace irr
{
namespace scene
{

CVeskAnimatorTimer::CVeskAnimatorTimer(ISceneManager* sceneManager)
	: IntervalMs(5000), SceneManager(sceneManager), LastTime(getTriggerRealTime())
{
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorTimer::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_TIMER);
}

void CVeskAnimatorTimer::animateNode(ISceneNode* node, u32 timeMs)
{
	// An interval below 1 turns the timer off.
	if (!node || isSceneEditorHost(SceneManager) || IntervalMs < 1)
		return;
	const u32 now = getTriggerRealTime();
	// The comparison is strict: with IntervalMs 5000 and LastTime 1000, a frame at 6000 waits and
	// one at 6001 runs. The unsigned difference stays right across the clock wrapping.
	if (now - LastTime <= u32(IntervalMs))
		return;
	LastTime = now;
	// A timer made without a manager runs its list in the node's manager.
	runTriggeredActions(Actions.get(), node, SceneManager ? SceneManager : node->getSceneManager());
}

void CVeskAnimatorTimer::restart()
{
	LastTime = getTriggerRealTime();
}

ISceneNodeAnimator* CVeskAnimatorTimer::createClone(ISceneNode* node, ISceneManager* newManager)
{
	// The copy's first interval starts now, when it is made.
	CVeskAnimatorTimer* clone = new CVeskAnimatorTimer(newManager ? newManager : SceneManager);
	copyStoredFields(*this, *clone);
	return clone;
}

IHXAction* CVeskAnimatorTimer::getActionOfType(s32 actionType)
{
	return getListActionOfType(Actions.get(), actionType);
}

void CVeskAnimatorTimer::visitStoredFields(IVeskFieldVisitor& fields)
{
	// The list behind "Action" is edited as a list, not as a property.
	fields.integer(SVeskField("IntervalMs", "IntervalMS"), IntervalMs);
	fields.reserved("Reserved");
	fields.hook(SVeskField("Actions", 0), Actions);
}

} // end namespace scene
} // end namespace irr
