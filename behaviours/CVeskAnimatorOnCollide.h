#ifndef HX_C_VESK_ANIMATOR_ON_COLLIDE_H
#define HX_C_VESK_ANIMATOR_ON_COLLIDE_H

#include "actions/CHXActionListField.h"
#include "behaviours/CVeskStoredFieldsBehaviour.h"
#include "scene/IVeskAnimationDrawerSupport.h"

class IHXActionHandler;

namespace irr
{
namespace scene
{

//! Runs its list when the active camera or a chosen node comes into (or leaves) a sphere or
//! a box around its node. The actions get the approaching node as their current node.
class CVeskAnimatorOnCollide : public CVeskStoredFieldsBehaviour, public IVeskAnimationDrawerSupport
{
public:
	enum E_TRIGGERED_WHEN
	{
		ETW_ENTERS = 0,
		ETW_LEAVES = 1
	};
	enum E_NEAR_TO
	{
		ENT_ACTIVE_CAMERA = 0,
		ENT_SCENE_NODE = 1
	};
	enum E_TEST_AREA
	{
		ETA_SPHERE = 0,
		ETA_BOX = 1
	};

	explicit CVeskAnimatorOnCollide(ISceneManager* sceneManager);

	void animateNode(ISceneNode* node, u32 timeMs) override;
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;

	IHXAction* getActionOfType(s32 actionType) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;
	//! The sphere as three circles, or the box, around the node.
	void drawAnimation(video::IVideoDriver* driver, ISceneNode* node, video::SColor colour) override;

	void setActions(IHXActionHandler* actions) { Actions.set(actions); }
	IHXActionHandler* getActions() const { return Actions.get(); }

	s32 TriggeredWhen;
	s32 NearTo;
	//! Bit 0 set: a box of Size, else a sphere of Distance.
	s32 TestArea;
	f32 Distance;
	core::vector3df Size;
	s32 NodeId;

protected:
	ISceneManager* getPropertyScene() const override { return SceneManager; }

private:
	ISceneNode* findOther(ISceneNode* node) const;
	bool isInside(ISceneNode* node, ISceneNode* other) const;

	ISceneManager* SceneManager;
	CHXActionListField Actions;
	bool WasInside;
};

} // end namespace scene
} // end namespace irr

#endif
