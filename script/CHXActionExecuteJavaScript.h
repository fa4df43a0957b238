/*
 * Declares the execute-JavaScript action, whose only state is the public Script text. It holds no
 * scene node id, so replaceSceneNodeId has nothing to update.
 */
#ifndef HX_C_HX_ACTION_EXECUTE_JAVA_SCRIPT_H
#define HX_C_HX_ACTION_EXECUTE_JAVA_SCRIPT_H

#include "actions/IHXAction.h"

#include <irrString.h>

//! Runs its script with the triggering node as the script functions' current node.
class CHXActionExecuteJavaScript : public IHXAction
{
public:
	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void serializeAttributes(irr::io::IAttributes* out, irr::scene::ISceneManager* sceneManager) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::scene::ISceneManager* sceneManager) override;
	void replaceSceneNodeId(irr::s32 oldId, irr::s32 newId) override {}
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	// Empty text makes execute do nothing.
	irr::core::stringc Script;
};

#endif
