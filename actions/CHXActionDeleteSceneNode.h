#ifndef HX_C_HX_ACTION_DELETE_SCENE_NODE_H
#define HX_C_HX_ACTION_DELETE_SCENE_NODE_H

#include "actions/IHXAction.h"
#include "actions/SHXNodeReference.h"

//! Removes a node from its scene after a delay. The node goes through the scene's deletion
//! queue, so it stays valid for the rest of the running list.
class CHXActionDeleteSceneNode : public IHXAction
{
public:
	CHXActionDeleteSceneNode() : DelayMs(0) {}

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void serializeAttributes(irr::io::IAttributes* out, irr::scene::ISceneManager* sceneManager) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::scene::ISceneManager* sceneManager) override;
	void replaceSceneNodeId(irr::s32 oldId, irr::s32 newId) override { Target.replaceSceneNodeId(oldId, newId); }
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	SHXNodeReference Target;
	irr::s32 DelayMs;
};

#endif
