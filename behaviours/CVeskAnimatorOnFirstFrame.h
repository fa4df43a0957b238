#ifndef HX_C_VESK_ANIMATOR_ON_FIRST_FRAME_H
#define HX_C_VESK_ANIMATOR_ON_FIRST_FRAME_H

#include "actions/CHXActionListField.h"
#include "behaviours/CVeskStoredFieldsBehaviour.h"
#include "scene/IVeskAnimationDrawerSupport.h"

class IHXActionHandler;

namespace irr
{
namespace scene
{

//! Runs its list on the first frame its node is animated, once per instance; in a reloaded
//! scene only when asked to.
class CVeskAnimatorOnFirstFrame : public CVeskStoredFieldsBehaviour, public IVeskAnimationDrawerSupport
{
public:
	explicit CVeskAnimatorOnFirstFrame(ISceneManager* sceneManager);

	void animateNode(ISceneNode* node, u32 timeMs) override;
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;

	void visitStoredFields(IVeskFieldVisitor& fields) override;

	void setActions(IHXActionHandler* actions) { Actions.set(actions); }
	IHXActionHandler* getActions() const { return Actions.get(); }

	bool AlsoOnReload;

private:
	ISceneManager* SceneManager;
	CHXActionListField Actions;
	bool Done;
};

} // end namespace scene
} // end namespace irr

#endif
