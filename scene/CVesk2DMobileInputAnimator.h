#ifndef HX_C_VESK_2D_MOBILE_INPUT_ANIMATOR_H
#define HX_C_VESK_2D_MOBILE_INPUT_ANIMATOR_H

#include <ISceneNodeAnimator.h>

class CVesk2DMobileInputNode;
class IVeskEventBehaviourList;

//! Turns the mouse dragging over an on-screen control into key events. Mouse events reach it
//! through the scene's event list; the keys change only in animateNode, so a hidden control
//! holds its keys as they are. Emulated keys go to the scene's event list (the active camera
//! first), not to the player's own key handling.
class CVesk2DMobileInputAnimator : public irr::scene::ISceneNodeAnimator
{
public:
	//! Lists itself on the scene's event list; node is not grabbed.
	CVesk2DMobileInputAnimator(CVesk2DMobileInputNode* node, irr::scene::ISceneManager* sceneManager);

	void animateNode(irr::scene::ISceneNode* node, irr::u32 timeMs) override;
	bool OnEvent(const irr::SEvent& event) override;
	irr::scene::ISceneNodeAnimator* createClone(irr::scene::ISceneNode* node,
		irr::scene::ISceneManager* newManager = 0) override
	{
		return 0;
	}

	//! Its node goes: the keys it holds are released (posted as key ups) and it leaves the
	//! scene's event list.
	void letGoOfNode();

	//! Below this stick length a held joystick presses no arrow key.
	static const irr::f32 DEAD_ZONE;

private:
	enum
	{
		KEY_STATE_COUNT = 255
	};

	//! Keeps node and lists this behaviour while it has one; a null node takes it off the list.
	void attach(CVesk2DMobileInputNode* node);
	void emulateSingleKey(IVeskEventBehaviourList* list);
	void emulateArrowKeys(IVeskEventBehaviourList* list);
	//! Posts the key when its state changes to down.
	void setKey(IVeskEventBehaviourList* list, irr::s32 keyCode, bool down);

	//! Not held: the node holds this behaviour. Only looked at once the node is found in the
	//! scene still carrying this behaviour, so a node removed and deleted is never touched.
	CVesk2DMobileInputNode* Node;
	irr::scene::ISceneManager* SceneManager;
	bool Registered;
	bool Pressed;
	bool Inside;
	bool KeyState[KEY_STATE_COUNT];
};

#endif
