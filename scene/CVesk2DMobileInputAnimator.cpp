#include "scene/CVesk2DMobileInputAnimator.h"
#include "scene/CVesk2DMobileInputNode.h"
#include "scene/IVeskEventBehaviourList.h"
#include "scene/veskBehaviours.h"

#include <IEventReceiver.h>
#include <ISceneManager.h>

using namespace irr;

namespace
{

struct SArrowKey
{
	f32 X, Y;
	s32 Code;
};

//! The joystick's directions, in the order their keys are posted.
const SArrowKey ARROW_KEYS[] = { { -1.f, 0.f, KEY_LEFT }, { 0.f, -1.f, KEY_UP }, { 1.f, 0.f, KEY_RIGHT },
	{ 0.f, 1.f, KEY_DOWN } };

} // end anonymous namespace

const f32 CVesk2DMobileInputAnimator::DEAD_ZONE = 0.3f;

CVesk2DMobileInputAnimator::CVesk2DMobileInputAnimator(CVesk2DMobileInputNode* node, scene::ISceneManager* sceneManager)
	: Node(0), SceneManager(sceneManager), Registered(false), Pressed(false), Inside(false)
{
	for (bool& down : KeyState)
		down = false;
	attach(node);
}

void CVesk2DMobileInputAnimator::attach(CVesk2DMobileInputNode* node)
{
	Node = node;
	IVeskEventBehaviourList* list = findEventBehaviourList(SceneManager);
	if (!list)
		return;
	Registered = node != 0;
	if (Registered)
		list->registerEventBehaviour(this);
	else
		list->unregisterEventBehaviour(this);
}

bool CVesk2DMobileInputAnimator::OnEvent(const SEvent& event)
{
	if (event.EventType != EET_MOUSE_INPUT_EVENT)
		return false;
	switch (event.MouseInput.Event)
	{
	case EMIE_LMOUSE_PRESSED_DOWN:
		Pressed = true;
		break;
	case EMIE_LMOUSE_LEFT_UP:
		Pressed = false;
		break;
	case EMIE_MOUSE_MOVED:
	{
		if (!Node)
			break;
		if (!isBehaviourInScene(SceneManager, Node, this))
		{
			// The node left the scene and may be gone: forget it. The walk that called this
			// holds this behaviour while the list lets go of it.
			attach(0);
			break;
		}
		const core::rect<s32> area = Node->getScreenRect(false);
		const core::position2di point(event.MouseInput.X, event.MouseInput.Y);
		Inside = Node->isVisible() && area.isPointInside(point);
		const s32 width = area.getWidth(), height = area.getHeight();
		if (Inside && Pressed && width > 0 && height > 0)
			Node->setStick(core::vector2df(f32(point.X - area.UpperLeftCorner.X) / f32(width) * 2.f - 1.f,
				f32(point.Y - area.UpperLeftCorner.Y) / f32(height) * 2.f - 1.f));
		break;
	}
	default:
		break;
	}
	return false;
}

void CVesk2DMobileInputAnimator::animateNode(scene::ISceneNode* node, u32 timeMs)
{
	CVesk2DMobileInputNode* inputNode = dynamic_cast<CVesk2DMobileInputNode*>(node);
	if (!inputNode)
		return;
	if (inputNode != Node || !Registered)
		attach(inputNode);
	IVeskEventBehaviourList* list = findEventBehaviourList(SceneManager);
	if (!list)
		return;
	// What the keys trigger may remove the node, this behaviour and the scene's list.
	inputNode->grab();
	grab();
	list->grab();
	if (inputNode->getInputMode() == CVesk2DMobileInputNode::EIM_SINGLE_KEY)
		emulateSingleKey(list);
	else
		emulateArrowKeys(list);
	list->drop();
	drop();
	inputNode->drop();
}

void CVesk2DMobileInputAnimator::letGoOfNode()
{
	Node = 0;
	Pressed = false;
	Inside = false;
	IVeskEventBehaviourList* list = findEventBehaviourList(SceneManager);
	if (!list)
		return;
	// What the released keys trigger may end the list's scene.
	grab();
	list->grab();
	for (s32 keyCode = 0; keyCode < KEY_STATE_COUNT; ++keyCode)
		setKey(list, keyCode, false);
	if (Registered)
	{
		Registered = false;
		list->unregisterEventBehaviour(this);
	}
	list->drop();
	drop();
}

void CVesk2DMobileInputAnimator::emulateSingleKey(IVeskEventBehaviourList* list)
{
	setKey(list, Node->getKeyCode(), Pressed && Inside);
}

void CVesk2DMobileInputAnimator::emulateArrowKeys(IVeskEventBehaviourList* list)
{
	const core::vector2df stick = Node->getStick();
	if (Pressed && stick.getLength() >= DEAD_ZONE)
	{
		for (const SArrowKey& arrow : ARROW_KEYS)
			setKey(list, arrow.Code, stick.getDistanceFrom(core::vector2df(arrow.X, arrow.Y)) < 1.f);
		return;
	}
	// A stick held in the middle keeps its place; one let go springs back.
	if (!Pressed)
		Node->setStick(core::vector2df(0.f, 0.f));
	for (const SArrowKey& arrow : ARROW_KEYS)
		setKey(list, arrow.Code, false);
}

void CVesk2DMobileInputAnimator::setKey(IVeskEventBehaviourList* list, s32 keyCode, bool down)
{
	// A key named in no list (code 255) has no state and is never posted.
	if (keyCode < 0 || keyCode >= KEY_STATE_COUNT || KeyState[keyCode] == down)
		return;
	KeyState[keyCode] = down;
	SEvent event;
	event.EventType = EET_KEY_INPUT_EVENT;
	event.KeyInput.Key = EKEY_CODE(keyCode);
	event.KeyInput.Char = 0;
	event.KeyInput.PressedDown = down;
	event.KeyInput.Shift = false;
	event.KeyInput.Control = false;
	list->postEventFromUser(event);
}
