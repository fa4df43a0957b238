#ifndef HX_C_VESK_ANIMATOR_TIMER_H
#define HX_C_VESK_ANIMATOR_TIMER_H

#include "actions/CHXActionListField.h"
#include "behaviours/CVeskStoredFieldsBehaviour.h"
#include "scene/IVeskAnimationDrawerSupport.h"

class IHXActionHandler;

namespace irr
{
namespace scene
{

//! Runs its list each time the interval of real time has passed, at most once a frame;
//! intervals missed while the node was hidden are not made up. The first interval starts when
//! the behaviour is made (loaded or copied).
class CVeskAnimatorTimer : public CVeskStoredFieldsBehaviour, public IVeskAnimationDrawerSupport
{
public:
	explicit CVeskAnimatorTimer(ISceneManager* sceneManager);

	void animateNode(ISceneNode* node, u32 timeMs) override;
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;

	//! The interval starts again now.
	void restart() override;
	IHXAction* getActionOfType(s32 actionType) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	void setActions(IHXActionHandler* actions) { Actions.set(actions); }
	IHXActionHandler* getActions() const { return Actions.get(); }

	s32 IntervalMs;

private:
	ISceneManager* SceneManager;
	CHXActionListField Actions;
	//! Real time of the last run, or of the making when it has not run yet.
	u32 LastTime;
};

} // end namespace scene
} // end namespace irr

#endif
