#include "behaviours/CVeskAnimatorOnKeyPress.h"
#include "behaviours/veskTriggerSupport.h"
#include "format/IVeskFieldVisitor.h"
#include "format/veskStoredFields.h"
#include "format/veskTypeCodes.h"
#include "scene/veskKeyNames.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <ISceneNode.h>

namespace irr
{
namespace scene
{

namespace
{

const c8* const KEY_EVENT_NAMES[] = { "Key Pressed Down", "Key Left Up", 0 };

//! The left and right variants of shift, control and menu stand for the key itself.
s32 withoutSide(s32 key)
{
	switch (key)
	{
	case KEY_LSHIFT:
	case KEY_RSHIFT:
		return KEY_SHIFT;
	case KEY_LCONTROL:
	case KEY_RCONTROL:
		return KEY_CONTROL;
	case KEY_LMENU:
	case KEY_RMENU:
		return KEY_MENU;
	default:
		return key;
	}
}

} // end anonymous namespace

CVeskAnimatorOnKeyPress::CVeskAnimatorOnKeyPress(ISceneManager* sceneManager)
	: KeyEvent(EKE_PRESSED_DOWN), KeyCode(KEY_KEY_A), OnlyIfCameraActive(true), SceneManager(sceneManager), Node(0),
	  Registered(false)
{
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorOnKeyPress::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_ON_KEY_PRESS);
}

const c8* CVeskAnimatorOnKeyPress::getKeyName(s32 keyCode)
{
	return getVeskKeyName(keyCode);
}

s32 CVeskAnimatorOnKeyPress::getKeyCode(const c8* name)
{
	return getVeskKeyCode(name);
}

void CVeskAnimatorOnKeyPress::attach(ISceneNode* node)
{
	Node = node;
	if (!SceneManager && node)
		SceneManager = node->getSceneManager();
	Registered = node != 0;
	listenForEvents(SceneManager, this, Registered);
}

void CVeskAnimatorOnKeyPress::animateNode(ISceneNode* node, u32 timeMs)
{
	if (node && (node != Node || !Registered))
		attach(node);
}

bool CVeskAnimatorOnKeyPress::matches(const SEvent& event) const
{
	if (event.EventType == EET_MOUSE_INPUT_EVENT)
	{
		const bool down = KeyEvent == EKE_PRESSED_DOWN;
		switch (event.MouseInput.Event)
		{
		case EMIE_LMOUSE_PRESSED_DOWN:
			return KeyCode == KEY_LBUTTON && down;
		case EMIE_LMOUSE_LEFT_UP:
			return KeyCode == KEY_LBUTTON && KeyEvent == EKE_LEFT_UP;
		case EMIE_RMOUSE_PRESSED_DOWN:
			return KeyCode == KEY_RBUTTON && down;
		case EMIE_RMOUSE_LEFT_UP:
			return KeyCode == KEY_RBUTTON && KeyEvent == EKE_LEFT_UP;
		default:
			return false;
		}
	}
	if (event.EventType != EET_KEY_INPUT_EVENT || event.KeyInput.PressedDown != (KeyEvent == EKE_PRESSED_DOWN))
		return false;
	const s32 key = s32(event.KeyInput.Key);
	return key == KeyCode || withoutSide(key) == KeyCode;
}

bool CVeskAnimatorOnKeyPress::OnEvent(const SEvent& event)
{
	if (!Node || !matches(event) || isSceneEditorHost(SceneManager))
		return false;
	if (!isBehaviourInScene(SceneManager, Node, this))
	{
		// The event list holds the last reference; the walk that called this keeps it alive.
		attach(0);
		return false;
	}
	if (Node->isTrulyVisible())
		runTriggeredActions(Actions.get(), Node, SceneManager);
	return false;
}

ISceneNodeAnimator* CVeskAnimatorOnKeyPress::createClone(ISceneNode* node, ISceneManager* newManager)
{
	CVeskAnimatorOnKeyPress* clone = new CVeskAnimatorOnKeyPress(newManager ? newManager : SceneManager);
	copyStoredFields(*this, *clone);
	// The copy listens from its first frame: listed at once, a copy made by this very key
	// would take the same key event and copy itself again without end.
	clone->Node = node;
	return clone;
}

IHXAction* CVeskAnimatorOnKeyPress::getActionOfType(s32 actionType)
{
	return getListActionOfType(Actions.get(), actionType);
}

void CVeskAnimatorOnKeyPress::visitStoredFields(IVeskFieldVisitor& fields)
{
	// The list behind "Action" is edited as a list, not as a property.
	fields.choiceOfTwo(SVeskField("KeyEvent", "KeyEvent", KEY_EVENT_NAMES).shownAt(1), KeyEvent);
	fields.enumeration(SVeskField("KeyCode", "Key", getVeskKeyNames()).shownAt(0).namedBy(&getKeyName, &getKeyCode), KeyCode);
	fields.flag(SVeskField("OnlyIfCameraActive", "OnlyIfCameraActive").shownWhen(dynamic_cast<ICameraSceneNode*>(Node) != 0),
		OnlyIfCameraActive);
	fields.reserved("Reserved");
	fields.hook(SVeskField("Actions", 0), Actions);
}

} // end namespace scene
} // end namespace irr
