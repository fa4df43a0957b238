#ifndef HX_C_VESK_ANIMATOR_ON_CLICK_H
#define HX_C_VESK_ANIMATOR_ON_CLICK_H

#include "actions/CHXActionListField.h"
#include "behaviours/CVeskStoredFieldsBehaviour.h"
#include "scene/IVeskAnimationDrawerSupport.h"
#include "scene/IVeskWorldSelectorUser.h"

#include <line3d.h>
#include <position2d.h>

class IHXActionHandler;

namespace irr
{
namespace scene
{

//! Runs its list when the left button is released over its node: over a 2D overlay, inside
//! the rectangle it is drawn in; over any other node, a ray from the active camera through the
//! cursor must hit the node's triangles (or its box) with no world geometry in front. Takes
//! events through the scene's event list from its first frame.
class CVeskAnimatorOnClick : public CVeskStoredFieldsBehaviour, public IVeskAnimationDrawerSupport, public IVeskWorldSelectorUser
{
public:
	explicit CVeskAnimatorOnClick(ISceneManager* sceneManager);
	~CVeskAnimatorOnClick() override;

	void animateNode(ISceneNode* node, u32 timeMs) override;
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	bool OnEvent(const SEvent& event) override;
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;

	IHXAction* getActionOfType(s32 actionType) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	void setWorldSelector(ITriangleSelector* selector) override;
	ITriangleSelector* getWorldSelector() const { return WorldSelector; }

	//! The list the behaviour owns; replacing it grabs the new one (may be null).
	void setActions(IHXActionHandler* actions) { Actions.set(actions); }
	IHXActionHandler* getActions() const { return Actions.get(); }

	bool BoundingBoxTestOnly;
	bool NoClickWhenOccluded;

protected:
	//! Whether the node is under the pixel; occludable tests the world in front of 3D nodes.
	bool isHitAt(const core::position2di& pixel, bool occludable);
	//! Takes node as the one the behaviour acts for; listed for events when listen is set.
	void attach(ISceneNode* node, bool listen);
	void copyConfigurationTo(CVeskAnimatorOnClick* clone, ISceneManager* newManager) const;

	ISceneNode* Node;
	ISceneManager* SceneManager;

private:
	ITriangleSelector* WorldSelector;
	CHXActionListField Actions;
	bool Registered;
};

} // end namespace scene
} // end namespace irr

#endif
