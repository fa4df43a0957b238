/*
 * Makes the script-written action kind: a class name plus typed properties, stored and edited
 * through CExtensionScriptProperties. When it runs, it builds a fresh instance in the script
 * engine, assigns the properties to it, and calls the instance's execute with the current node.
 * The binary and attribute paths pass straight through to the properties, so this action and the
 * script behaviour share one payload format.
 */
#include "extension/CHXActionExtensionScript.h"

#include "actions/veskActionServices.h"
#include "extension/extensionScriptText.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "script/IScriptEngine.h"
#include "services/IHXControlInterface.h"

#include <ISceneNode.h>

using namespace irr;

s32 CHXActionExtensionScript::getType() const
{
	return EHAT_EXTENSION_SCRIPT;
}

// The properties are deep-copied, so the clone gets its own action lists while textures are
// shared.
IHXAction* CHXActionExtensionScript::clone() const
{
	CHXActionExtensionScript* copy = new CHXActionExtensionScript();
	copy->ClassName = ClassName;
	copy->Properties.copyFrom(Properties);
	return copy;
}

void CHXActionExtensionScript::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	// There is nothing to run without a node to pass in or a class to build.
	if (!currentNode || ClassName.empty())
		return;
	IHXControlInterface* control = getActionControlInterface();
	IScriptEngine* engine = control ? control->getScriptEngine() : 0;
	if (!engine)
		return;
	if (!acceptScriptClassName(engine, ClassName, "Extension script action"))
		return;
	// The class's execute may delete the node or replace the document that holds this action.
	grab();
	// The id is taken while the node is surely alive; the script gets the node back by looking up
	// this id.
	const s32 nodeId = currentNode->getID();
	// The temporary global is overwritten on each run. The assignments and the call run only when
	// construction succeeded.
	if (engine->executeCode((core::stringc("_hxpScriptTmp = new ") + ClassName + "();").c_str(), ClassName.c_str()))
	{
		engine->executeCode(Properties.makeAssignments("_hxpScriptTmp", control).c_str());
		engine->executeCode((core::stringc("_hxpScriptTmp.execute(hxpGetSceneNodeFromId(") + core::stringc(nodeId) + "));").c_str(),
			ClassName.c_str());
	}
	// Balances the grab above, and may free this action if the script let go of it.
	drop();
}

void CHXActionExtensionScript::replaceSceneNodeId(s32 oldId, s32 newId)
{
	Properties.replaceSceneNodeId(oldId, newId);
}

void CHXActionExtensionScript::writeBinary(CVeskSerializer* writer)
{
	Properties.writePayload(writer, ClassName);
}

// Replaces both the class name and every property with what the payload holds.
void CHXActionExtensionScript::readBinary(CVeskDeserializer* reader)
{
	Properties.readPayload(reader, ClassName);
}

void CHXActionExtensionScript::serializeAttributes(io::IAttributes* out, scene::ISceneManager* sceneManager) const
{
	Properties.serializeAttributes(out, sceneManager);
}

void CHXActionExtensionScript::deserializeAttributes(io::IAttributes* in, scene::ISceneManager* sceneManager)
{
	Properties.deserializeAttributes(in, sceneManager);
}
