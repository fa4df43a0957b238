#ifndef HX_C_HX_ACTION_SET_SCENE_NODE_ANIMATION_H
#define HX_C_HX_ACTION_SET_SCENE_NODE_ANIMATION_H

#include "actions/IHXAction.h"
#include "actions/SHXNodeReference.h"

#include <irrString.h>

//! Plays a named animation of a skinned animated mesh node, all its frames ("All") or none
//! ("None").
class CHXActionSetSceneNodeAnimation : public IHXAction
{
public:
	CHXActionSetSceneNodeAnimation() : Loop(false), AnimationName("All") {}

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void serializeAttributes(irr::io::IAttributes* out, irr::scene::ISceneManager* sceneManager) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::scene::ISceneManager* sceneManager) override;
	void replaceSceneNodeId(irr::s32 oldId, irr::s32 newId) override { Target.replaceSceneNodeId(oldId, newId); }
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	SHXNodeReference Target;
	bool Loop;
	irr::core::stringc AnimationName;
};

#endif
