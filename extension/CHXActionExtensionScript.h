#ifndef HX_C_HX_ACTION_EXTENSION_SCRIPT_H
#define HX_C_HX_ACTION_EXTENSION_SCRIPT_H

#include "actions/IHXAction.h"
#include "extension/CExtensionScriptProperties.h"

//! An action written in script: each run makes an instance of the script class named by the
//! document, hands it the property values and calls its execute with the triggering node.
class CHXActionExtensionScript : public IHXAction
{
public:
	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void serializeAttributes(irr::io::IAttributes* out, irr::scene::ISceneManager* sceneManager) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::scene::ISceneManager* sceneManager) override;
	void replaceSceneNodeId(irr::s32 oldId, irr::s32 newId) override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	//! The first action of actionType in the action-list properties, or null.
	IHXAction* getActionOfType(irr::s32 actionType) const { return Properties.getActionOfType(actionType); }

	irr::core::stringc ClassName;
	CExtensionScriptProperties Properties;
};

#endif
