#ifndef HX_C_HX_ACTION_HANDLER_H
#define HX_C_HX_ACTION_HANDLER_H

#include "actions/IHXActionHandler.h"

#include <IrrlichtDevice.h>
#include <irrArray.h>

//! The action list. Its document record is an action list chunk holding one action chunk per
//! action: the action's type as an i32, then the action's payload.
class CHXActionHandler : public IHXActionHandler
{
public:
	enum
	{
		//! Lists inside actions inside lists deeper than this are skipped whole, so that a
		//! damaged document cannot exhaust the stack.
		MAX_NESTING_DEPTH = 32
	};

	//! The device (may be null, not grabbed) is handed to the quit actions the list creates.
	explicit CHXActionHandler(irr::IrrlichtDevice* device = 0);
	~CHXActionHandler() override;

	IHXActionHandler* clone() const override;
	void runActions(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	irr::s32 getActionCount() const override { return irr::s32(Actions.size()); }
	IHXAction* getAction(irr::s32 index) const override;
	void addAction(IHXAction* action) override;
	void removeActionAt(irr::s32 index) override;
	void removeAction(IHXAction* action) override;
	IHXAction* getActionOfType(irr::s32 type) const override;
	void insertAction(IHXAction* action, irr::s32 index) override;
	IHXAction* createAction(irr::s32 type) const override;
	void replaceSceneNodeId(irr::s32 oldId, irr::s32 newId) override;

	void writeBinary(CVeskSerializer* writer) override;
	//! Reads a list record. A record that is not a list is skipped and leaves the list as it
	//! was; unknown action chunks inside it are skipped.
	void readBinary(CVeskDeserializer* reader) override;

	irr::IrrlichtDevice* getDevice() const { return Device; }

	//! How owners store a list: an i32 presence flag, then the record when the flag is not 0.
	//! Answers the list read (one reference for the caller), or null when none is present.
	static CHXActionHandler* readOptional(CVeskDeserializer* reader);
	static void writeOptional(CVeskSerializer* writer, IHXActionHandler* list);

private:
	CHXActionHandler(const CHXActionHandler&);
	CHXActionHandler& operator=(const CHXActionHandler&);

	void readActions(CVeskDeserializer* reader, long listEnd);

	irr::core::array<IHXAction*> Actions;
	irr::IrrlichtDevice* Device;
};

#endif
