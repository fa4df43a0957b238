#ifndef HX_C_VESK_ANIMATOR_ON_MOUSE_MOVE_H
#define HX_C_VESK_ANIMATOR_ON_MOUSE_MOVE_H

#include "behaviours/CVeskAnimatorOnClick.h"

namespace irr
{
namespace gui
{
class ICursorControl;
}
namespace scene
{

//! Runs one list when the cursor comes over its node and another when it leaves, checking
//! at most five times a second of real time. The first check only learns where the cursor is.
class CVeskAnimatorOnMouseMove : public CVeskAnimatorOnClick
{
public:
	enum
	{
		//! Checks closer together than this are skipped.
		CHECK_INTERVAL_MS = 201
	};

	CVeskAnimatorOnMouseMove(ISceneManager* sceneManager, gui::ICursorControl* cursorControl);
	~CVeskAnimatorOnMouseMove() override;

	void animateNode(ISceneNode* node, u32 timeMs) override;
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;

	IHXAction* getActionOfType(s32 actionType) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	void setEnterActions(IHXActionHandler* actions) { EnterActions.set(actions); }
	void setLeaveActions(IHXActionHandler* actions) { LeaveActions.set(actions); }
	IHXActionHandler* getEnterActions() const { return EnterActions.get(); }
	IHXActionHandler* getLeaveActions() const { return LeaveActions.get(); }

private:
	gui::ICursorControl* CursorControl;
	//! Real time of the last check.
	u32 LastCheckTime;
	bool Checked;
	bool LastInside;
	CHXActionListField EnterActions;
	CHXActionListField LeaveActions;
};

} // end namespace scene
} // end namespace irr

#endif
