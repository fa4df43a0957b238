#include "extension/CVeskAnimatorExtensionScript.h"

#include "actions/veskActionServices.h"
#include "behaviours/veskTriggerSupport.h"
#include "extension/extensionScriptText.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "script/IScriptEngine.h"
#include "services/IHXControlInterface.h"

#include <IAttributes.h>
#include <ISceneNode.h>

#include <cstdio>
#include <string>

namespace irr
{
namespace scene
{

namespace
{

//! The code onMouseEvent receives for an engine mouse event; −1 for those it never sees.
s32 mouseEventCode(EMOUSE_INPUT_EVENT event)
{
	switch (event)
	{
	case EMIE_MOUSE_MOVED:
		return 0;
	case EMIE_MOUSE_WHEEL:
		return 1;
	case EMIE_LMOUSE_LEFT_UP:
		return 2;
	case EMIE_LMOUSE_PRESSED_DOWN:
		return 3;
	case EMIE_RMOUSE_LEFT_UP:
		return 4;
	case EMIE_RMOUSE_PRESSED_DOWN:
		return 5;
	default:
		return -1;
	}
}

} // end anonymous namespace

CVeskAnimatorExtensionScript::CVeskAnimatorExtensionScript(ISceneManager* sceneManager) : SceneManager(sceneManager)
{
}

CVeskAnimatorExtensionScript::~CVeskAnimatorExtensionScript()
{
	IHXControlInterface* control = getActionControlInterface();
	if (control && InstanceIndex >= 0)
		control->releaseScriptInstance(InstanceIndex);
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorExtensionScript::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_EXTENSION_SCRIPT);
}

core::stringc CVeskAnimatorExtensionScript::getInstanceExpression() const
{
	return core::stringc("_hxpScriptCache[") + core::stringc(InstanceIndex) + "]";
}

core::stringc CVeskAnimatorExtensionScript::makeInstanceRelease(const core::array<s32>& indices)
{
	// Built where appending grows the text geometrically: a scene that goes releases every
	// instance it had at once.
	std::string code("try { ");
	for (u32 i = 0; i < indices.size(); ++i)
	{
		const std::string index = std::to_string(indices[i]);
		code += "delete _hxpScriptCache[" + index + "]; delete _hxpScriptErrors[" + index + "]; ";
	}
	code += "} catch (e) {}";
	return core::stringc(code.c_str(), u32(code.size()));
}

void CVeskAnimatorExtensionScript::animateNode(ISceneNode* node, u32 timeMs)
{
	if (!node || !SceneManager || isSceneEditorHost(SceneManager) || ClassName.empty() || InstanceFailed)
		return;
	IHXControlInterface* control = getActionControlInterface();
	if (!control)
		return;
	Node = node;
	// The script may take this behaviour off its node, or the node out of the scene.
	grab();
	node->grab();
	control->setCurrentScriptBehaviour(this);
	IScriptEngine* engine = control->getScriptEngine();
	if (engine && (InstanceIndex >= 0 || createInstance(engine, node)))
	{
		// An instance reports an error of onAnimate once; it is reported again only when the
		// error changes, so a class that throws every frame does not flood the log.
		const core::stringc instance = getInstanceExpression();
		const core::stringc code = core::stringc("try { ") + instance + ".onAnimate(hxpGetSceneNodeFromId(" + core::stringc(node->getID())
			+ "), " + core::stringc(timeMs) + "); } catch (e) { if (_hxpScriptErrors[" + core::stringc(InstanceIndex)
			+ "] !== String(e)) { _hxpScriptErrors[" + core::stringc(InstanceIndex) + "] = String(e); throw e; } }";
		engine->executeCode(code.c_str(), ClassName.c_str());
	}
	control->setCurrentScriptBehaviour(0);
	node->drop();
	drop();
}

bool CVeskAnimatorExtensionScript::createInstance(IScriptEngine* engine, ISceneNode* node)
{
	InstanceIndex = engine->getNextId();
	if (!acceptScriptClassName(engine, ClassName, "Extension script behaviour"))
	{
		InstanceFailed = true;
		return false;
	}
	const core::stringc instance = getInstanceExpression();
	const core::stringc creation = core::stringc("if (typeof _hxpScriptCache == 'undefined') _hxpScriptCache = new Array(); "
												 "if (typeof _hxpScriptErrors == 'undefined') _hxpScriptErrors = new Array(); ")
		+ instance + " = new " + ClassName + "();";
	// A class that is not defined is reported here, once; the behaviour does nothing after.
	if (!engine->executeCode(creation.c_str(), ClassName.c_str()))
	{
		InstanceFailed = true;
		return false;
	}
	engine->executeCode((core::stringc("try {") + Properties.makeAssignments(instance, getActionControlInterface()) + "} catch(e) {}").c_str());
	OnCamera = node->getType() == ESCENE_NODE_TYPE(VESK_NODE_CAMERA);
	const core::stringc registration = core::stringc("try { hxpRegisterBehaviorEventReceiver(typeof ") + instance
		+ ".onMouseEvent != 'undefined', typeof " + instance + ".onKeyEvent != 'undefined'); } catch(e) {}";
	engine->executeCode(registration.c_str());
	return true;
}

void CVeskAnimatorExtensionScript::setWantedEvents(bool mouse, bool keys)
{
	WantsMouseEvents = mouse;
	WantsKeyEvents = keys;
	// The list holds what it lists: one that hears nothing would only be kept alive by it, with
	// its action lists, long after its node is gone.
	if (!OnCamera)
		listenForEvents(SceneManager, this, mouse || keys);
}

bool CVeskAnimatorExtensionScript::OnEvent(const SEvent& event)
{
	if (InstanceIndex < 0 || InstanceFailed)
		return false;
	// Still listed after its node left the scene: it hears nothing more.
	if (!OnCamera && !isBehaviourInScene(SceneManager, Node, this))
	{
		listenForEvents(SceneManager, this, false);
		return false;
	}
	const core::stringc instance = getInstanceExpression();
	if (event.EventType == EET_MOUSE_INPUT_EVENT && WantsMouseEvents)
	{
		const s32 code = mouseEventCode(event.MouseInput.Event);
		if (code < 0)
			return false;
		const f32 wheel = event.MouseInput.Event == EMIE_MOUSE_WHEEL ? event.MouseInput.Wheel : 0.f;
		runForInstance(instance + ".onMouseEvent(" + core::stringc(code) + "," + scriptNumber(wheel) + ");");
	}
	else if (event.EventType == EET_KEY_INPUT_EVENT && WantsKeyEvents)
		runForInstance(instance + ".onKeyEvent(" + core::stringc(s32(event.KeyInput.Key)) + ", "
			+ (event.KeyInput.PressedDown ? "true);" : "false);"));
	return false;
}

void CVeskAnimatorExtensionScript::runForInstance(const core::stringc& code)
{
	IHXControlInterface* control = getActionControlInterface();
	IScriptEngine* engine = control ? control->getScriptEngine() : 0;
	if (!engine)
		return;
	grab();
	control->setCurrentScriptBehaviour(this);
	engine->executeCode(code.c_str(), ClassName.c_str());
	control->setCurrentScriptBehaviour(0);
	drop();
}

ISceneNodeAnimator* CVeskAnimatorExtensionScript::createClone(ISceneNode* node, ISceneManager* newManager)
{
	CVeskAnimatorExtensionScript* clone = new CVeskAnimatorExtensionScript(newManager ? newManager : SceneManager);
	clone->ClassName = ClassName;
	clone->Properties.copyFrom(Properties);
	return clone;
}

IHXAction* CVeskAnimatorExtensionScript::getActionOfType(s32 actionType)
{
	return Properties.getActionOfType(actionType);
}

void CVeskAnimatorExtensionScript::replaceSceneNodeId(s32 oldId, s32 newId)
{
	Properties.replaceSceneNodeId(oldId, newId);
}

void CVeskAnimatorExtensionScript::writeBinary(CVeskSerializer* writer)
{
	Properties.writePayload(writer, ClassName);
}

void CVeskAnimatorExtensionScript::readBinary(CVeskDeserializer* reader)
{
	Properties.readPayload(reader, ClassName);
}

void CVeskAnimatorExtensionScript::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	Properties.serializeAttributes(out, SceneManager);
}

void CVeskAnimatorExtensionScript::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	Properties.deserializeAttributes(in, SceneManager);
}

} // end namespace scene
} // end namespace irr
