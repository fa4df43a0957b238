/*
 * Implements an action that runs stored script text. execute makes the triggering node the control
 * interface's current script node for one executeCode call, then clears it. The script text is the
 * only state. clone copies it, attributes store it as "JavaScript", and the binary form writes it
 * after a leading integer.
 */
#include "script/CHXActionExecuteJavaScript.h"

#include "actions/veskActionServices.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "services/IHXControlInterface.h"
#include "script/IScriptEngine.h"

#include <IAttributes.h>

using namespace irr;

s32 CHXActionExecuteJavaScript::getType() const
{
	return EHAT_EXECUTE_JAVASCRIPT;
}

IHXAction* CHXActionExecuteJavaScript::clone() const
{
	CHXActionExecuteJavaScript* copy = new CHXActionExecuteJavaScript();
	copy->Script = Script;
	return copy;
}

void CHXActionExecuteJavaScript::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	// Nothing runs without a node, a manager and non-empty script text.
	if (!currentNode || !sceneManager || Script.empty())
		return;
	IHXControlInterface* control = getActionControlInterface();
	if (!control)
		return;
	control->setScriptCurrentNode(currentNode);
	if (IScriptEngine* engine = control->getScriptEngine())
		engine->executeCode(Script.c_str());
	// Cleared even when there is no engine, so no later script sees this node as current.
	control->setScriptCurrentNode(0);
}

void CHXActionExecuteJavaScript::serializeAttributes(io::IAttributes* out, scene::ISceneManager* sceneManager) const
{
	out->addString("JavaScript", Script.c_str());
}

void CHXActionExecuteJavaScript::deserializeAttributes(io::IAttributes* in, scene::ISceneManager* sceneManager)
{
	if (in->existsAttribute("JavaScript"))
		Script = in->getAttributeAsString("JavaScript");
}

void CHXActionExecuteJavaScript::writeBinary(CVeskSerializer* writer)
{
	// A leading 0 precedes the text, and readBinary reads and discards that integer first. Writer
	// and reader must keep this order.
	writer->writeInt(0);
	writer->writeString(Script);
}

void CHXActionExecuteJavaScript::readBinary(CVeskDeserializer* reader)
{
	reader->readInt();
	reader->readString(Script);
}
