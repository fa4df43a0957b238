#ifndef HX_C_HX_ACTION_CLONE_SCENE_NODE_H
#define HX_C_HX_ACTION_CLONE_SCENE_NODE_H

#include "actions/IHXAction.h"
#include "actions/SHXNodeReference.h"

class IHXActionHandler;

//! Copies a node with its subtree beside it, gives the copies fresh ids, references to each
//! other and triangle selectors of their own, and runs its own list with the copy as the
//! current node.
class CHXActionCloneSceneNode : public IHXAction
{
public:
	CHXActionCloneSceneNode() : Actions(0) {}
	~CHXActionCloneSceneNode() override;

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void serializeAttributes(irr::io::IAttributes* out, irr::scene::ISceneManager* sceneManager) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::scene::ISceneManager* sceneManager) override;
	//! Also for the list run on the copy, which belongs to the same owner.
	void replaceSceneNodeId(irr::s32 oldId, irr::s32 newId) override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	//! Grabs the list (null for none).
	void setActions(IHXActionHandler* actions);
	IHXActionHandler* getActions() const { return Actions; }

	SHXNodeReference Target;

private:
	IHXActionHandler* Actions;
};

#endif
