#include "behaviours/CVeskAnimatorOnKeyPress.h"
#include "actions/CHXActionHandler.h"
#include "behaviours/veskTriggerSupport.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "scene/veskKeyNames.h"

#include <IAttributes.h>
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
	  Actions(0), Registered(false)
{
}

CVeskAnimatorOnKeyPress::~CVeskAnimatorOnKeyPress()
{
	dropActionList(Actions);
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

void CVeskAnimatorOnKeyPress::setActions(IHXActionHandler* actions)
{
	if (actions)
		actions->grab();
	dropActionList(Actions);
	Actions = actions;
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
		runTriggeredActions(Actions, Node, SceneManager);
	return false;
}

ISceneNodeAnimator* CVeskAnimatorOnKeyPress::createClone(ISceneNode* node, ISceneManager* newManager)
{
	CVeskAnimatorOnKeyPress* clone = new CVeskAnimatorOnKeyPress(newManager ? newManager : SceneManager);
	clone->KeyEvent = KeyEvent;
	clone->KeyCode = KeyCode;
	clone->OnlyIfCameraActive = OnlyIfCameraActive;
	clone->Actions = cloneActionList(Actions);
	// The copy listens from its first frame: listed at once, a copy made by this very key
	// would take the same key event and copy itself again without end.
	clone->Node = node;
	return clone;
}

IHXAction* CVeskAnimatorOnKeyPress::getActionOfType(s32 actionType)
{
	return getListActionOfType(Actions, actionType);
}

void CVeskAnimatorOnKeyPress::replaceSceneNodeId(s32 oldId, s32 newId)
{
	replaceListSceneNodeId(Actions, oldId, newId);
}

void CVeskAnimatorOnKeyPress::writeBinary(CVeskSerializer* writer)
{
	writer->writeInt(KeyEvent);
	writer->writeInt(KeyCode);
	writer->writeBool(OnlyIfCameraActive);
	writer->writeInt(0);
	CHXActionHandler::writeOptional(writer, Actions);
}

void CVeskAnimatorOnKeyPress::readBinary(CVeskDeserializer* reader)
{
	KeyEvent = reader->readInt();
	KeyCode = reader->readInt();
	OnlyIfCameraActive = reader->readBool();
	reader->readInt();
	readActionListInto(reader, Actions);
}

void CVeskAnimatorOnKeyPress::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	// The list behind "Action" is edited as a list, not as an attribute.
	out->addEnum("Key", getKeyName(KeyCode), getVeskKeyNames());
	out->addEnum("KeyEvent", KeyEvent == EKE_LEFT_UP ? 1 : 0, KEY_EVENT_NAMES);
	if (dynamic_cast<ICameraSceneNode*>(Node))
		out->addBool("OnlyIfCameraActive", OnlyIfCameraActive);
}

void CVeskAnimatorOnKeyPress::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	if (in->existsAttribute("Key"))
		KeyCode = getKeyCode(in->getAttributeAsEnumeration("Key"));
	if (in->existsAttribute("KeyEvent"))
		KeyEvent = in->getAttributeAsEnumeration("KeyEvent", KEY_EVENT_NAMES) == 1 ? EKE_LEFT_UP : EKE_PRESSED_DOWN;
	if (in->existsAttribute("OnlyIfCameraActive"))
		OnlyIfCameraActive = in->getAttributeAsBool("OnlyIfCameraActive");
}

} // end namespace scene
} // end namespace irr
